// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps a second running copy of the game from writing the same save file: an advisory lock on a
// file beside it, held for as long as the game runs.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/save/save_location.h"

namespace hedgeloom {

// What each front end notes as the lock's holder.
inline constexpr std::string_view kWindowHolder = "window";
inline constexpr std::string_view kTerminalHolder = "terminal";

class SaveLock {
 public:
  SaveLock(SaveLock&& other) noexcept
      : fd_(std::exchange(other.fd_, -1)), holder_(std::move(other.holder_)) {}
  // Releases the lock held before, if any.
  SaveLock& operator=(SaveLock&& other) noexcept;
  SaveLock(const SaveLock&) = delete;
  // Releases the lock (the system also releases it when the process ends in any way).
  ~SaveLock();

  struct Outcome;
  // Takes the lock on lockFileFor(`saveFile`) without waiting. When another process holds it the
  // result has `heldElsewhere`. When the lock file cannot be made because the folder cannot be
  // written (nor then the save) there is nothing to protect against and the game goes on without
  // a lock; when it cannot be made although the folder is writable (a folder or something else
  // that cannot be replaced in its place) the result names it in `cannotLock`, and the game must
  // not run unguarded. The lock file is this user's with mode 0600, so no other user can open it
  // to hold the lock. One that others could open (an older version's, another user's), a link or
  // a special file in its place is replaced by such a file: once its lock is ours, or at once when
  // only other users' processes hold it (or it is no regular file, which nobody can lock).
  static Outcome acquire(const std::string& saveFile);

  // Writes which program holds the lock ("window", "terminal") into the lock file, so that a
  // later start can tell without asking it. False when it could not be written.
  bool noteHolder(std::string_view holder);
  // Notes besides the holder whether this copy is quitting (finishing its saves before it lets
  // go), so that a start meanwhile waits for it instead of turning away. Best effort.
  void noteQuitting(bool quitting);

 private:
  explicit SaveLock(int fd) : fd_(fd) {}
  // Writes the lock file's text: the holder's line, then "quitting" while it quits.
  bool _writeNote(bool quitting);
  int fd_ = -1;
  std::string holder_;  // as noted
};

struct SaveLock::Outcome {
  bool heldElsewhere = false;
  std::optional<SaveLock> lock;
  std::optional<std::string> cannotLock;  // the lock file's path, when it is in the way
};

// Where the lock of `saveFile` is kept: beside the file the save path resolves to, so that save
// paths in two data folders that are links to one file share one lock.
std::string lockFileFor(const std::string& saveFile);

// What each front end does before it opens the save file: prepares the directory of `location`
// and takes the lock on its save file. When the directory cannot be prepared there is no file for
// another copy to overwrite, and the game goes on without a lock.
SaveLock::Outcome lockSaveFile(const SaveLocation& location);

// As lockSaveFile, but when the copy holding the lock says it is quitting (it is finishing its
// saves), calls `onWait` once and tries again until that copy has let go, for up to `longest`.
SaveLock::Outcome lockSaveFileAfterQuittingCopy(const SaveLocation& location,
                                                std::chrono::milliseconds longest,
                                                const std::function<void()>& onWait);

// The holder noted in the lock file of `saveFile` by the process that holds it; empty when
// nothing is noted (an older version, a holder still starting) or the file cannot be read. Never
// waits: a lock file that is no regular file is not read.
std::string lockHolder(const std::string& saveFile);

// Whether the holder noted that it is quitting.
bool lockHolderIsQuitting(const std::string& saveFile);

}  // namespace hedgeloom
