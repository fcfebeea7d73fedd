// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps a second running copy of the game from writing the same save file: an advisory lock on a
// file beside it, held for as long as the game runs.
#pragma once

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
  SaveLock(SaveLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  SaveLock& operator=(SaveLock&&) = delete;
  SaveLock(const SaveLock&) = delete;
  // Releases the lock (the system also releases it when the process ends in any way).
  ~SaveLock();

  struct Outcome;
  // Takes the lock on `saveFile` + ".lock" without waiting. When another process holds it the
  // result has `heldElsewhere`; when the lock file cannot be made at all (no such directory, no
  // permission) there is nothing to protect against and the game goes on without a lock. The lock
  // file is this user's with mode 0600, so no other user can open it to hold the lock. One that
  // others could open (an older version's, another user's) is replaced by such a file: once its
  // lock is ours, or at once when only other users' processes hold it.
  static Outcome acquire(const std::string& saveFile);

  // Writes which program holds the lock ("window", "terminal") into the lock file, so that a
  // later start can tell without asking it. False when it could not be written.
  bool noteHolder(std::string_view holder);

 private:
  explicit SaveLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

struct SaveLock::Outcome {
  bool heldElsewhere = false;
  std::optional<SaveLock> lock;
};

// What each front end does before it opens the save file: prepares the directory of `location`
// and takes the lock on its save file. When the directory cannot be prepared there is no file for
// another copy to overwrite, and the game goes on without a lock.
SaveLock::Outcome lockSaveFile(const SaveLocation& location);

// The holder noted in the lock file beside `saveFile` by the process that holds it; empty when
// nothing is noted (an older version, a holder still starting) or the file cannot be read.
std::string lockHolder(const std::string& saveFile);

}  // namespace hedgeloom
