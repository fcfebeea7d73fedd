// SPDX-License-Identifier: GPL-3.0-or-later
// The file operations of the save store, done so that nothing at the save path can make the game
// hang, read without end, or write or copy through a link it does not own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hedgeloom {

// A save file larger than this is not read (it cannot be one the game wrote).
inline constexpr int64_t kSaveFileLimitBytes = int64_t{64} << 20;

// Which version of a file a path named when it was looked at: a file replaced, written or given
// other permissions since has another stamp (changes within one step of the file system's clock
// that keep the size are not told apart).
struct FileStamp {
  uint64_t device = 0;
  uint64_t inode = 0;
  int64_t size = 0;
  int64_t modifiedNs = 0;
  int64_t changedNs = 0;
  bool operator==(const FileStamp&) const = default;
};

// What is found at a save path.
struct SaveFileTarget {
  enum class Kind {
    missing,  // nothing there: a write creates a regular file
    regular,  // a regular file, reached directly or through links owned by this user
    refused,  // anything else: never read, never written over, never removed
  };
  Kind kind = Kind::missing;
  // The regular file's own path with every link resolved (the path itself when missing).
  std::string path;
  bool throughLink = false;  // the save path itself is a link
  FileStamp stamp;           // the regular file's
  bool tooLarge = false;     // refused: a regular file of this user's, but over the size limit
};

// Looks at `path` without opening it. A link is followed only when it and the regular file it ends
// in belong to this user; a regular file reached directly may belong to anyone (the folder holding
// it is the user's). Folders, pipes, devices, sockets, dangling links and files over the size limit
// are refused.
SaveFileTarget inspectSaveFile(const std::string& path);

// The whole content of a regular file of at most kSaveFileLimitBytes; none when it cannot be
// opened or read, is no longer a regular file when opened, or is larger. Never waits on a pipe.
std::optional<std::string> readRegularFile(const std::string& path);

// Replaces the file at `path` (no link) with `bytes`: written to a new temporary file beside it,
// synced, renamed over it, and the folder synced. A file already there keeps its permissions; a
// new one gets 0600 (the player's only). The new file's stamp; none, with nothing changed, when
// any step fails or the file there is read-only for its owner.
std::optional<FileStamp> replaceFile(const std::string& path, std::string_view bytes);

// Writes `bytes` to a new file at `path` with mode 0600, never through a link and never over an
// existing file; synced before it returns. False when it cannot.
bool writeNewFile(const std::string& path, std::string_view bytes);

// The name of the temporary a replacement of `fileName` writes first: hidden, with a marker no
// person would type and six random characters. "hedgeloom-state-v11.json" gives
// ".hedgeloom-state-v11.json.~saving~Xy3kQ9".
std::string temporaryNameFor(const std::string& fileName);

// True when `name` is such a temporary of `fileName`, left behind by a process that died mid-save.
bool isStaleTemporaryName(const std::string& name, const std::string& fileName);

// Creates `folder` and whichever of its parents are missing with mode 0700; folders that already
// exist keep their modes. False when `folder` is not a folder afterwards.
bool makeFolders(const std::string& folder);

// Makes sure `folder` is a folder only this user can change: created with mode 0700 when missing;
// false when it is anything else (a link, a file, another user's folder, or one that others may
// write to).
bool preparePrivateFolder(const std::string& folder);

}  // namespace hedgeloom
