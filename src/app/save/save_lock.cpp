// SPDX-License-Identifier: GPL-3.0-or-later
// The save file's advisory lock (flock on a file beside it).
#include "app/save/save_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace hedgeloom {

namespace {

// Whether the lock file open as `fd` is one only this user can open: anybody who can open a file
// can take a lock on it.
bool onlyOurs(const struct stat& info) {
  return S_ISREG(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

bool samePlace(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

SaveLock::~SaveLock() {
  if (fd_ >= 0) ::close(fd_);
}

SaveLock::Outcome SaveLock::acquire(const std::string& saveFile) {
  const std::string path = saveFile + ".lock";
  // A lock file others can open (one an older version made 0644, or another user's) is replaced
  // by a new one of ours, so nobody else can hold the game's lock; a few rounds cover another copy
  // of the game doing the same at the same moment.
  for (int round = 0; round < 4; ++round) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return {};
    struct stat opened {};
    if (::fstat(fd, &opened) != 0) {
      ::close(fd);
      return {};
    }
    if (!onlyOurs(opened)) {
      struct stat named {};
      // Removed only while the name still is the file looked at.
      const bool removed = ::lstat(path.c_str(), &named) == 0 && samePlace(named, opened) &&
                           ::unlink(path.c_str()) == 0;
      ::close(fd);
      if (!removed) return {};  // not ours to replace: the game goes on without a lock
      continue;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const bool held = errno == EWOULDBLOCK;
      ::close(fd);
      return {held, std::nullopt};
    }
    // Another copy may have replaced the file between our open and our lock.
    struct stat named {};
    if (::lstat(path.c_str(), &named) == 0 && samePlace(named, opened))
      return {false, SaveLock(fd)};
    ::close(fd);
  }
  return {};
}

SaveLock::Outcome lockSaveFile(const SaveLocation& location) {
  return prepareSaveDirectory(location) ? SaveLock::acquire(location.file) : SaveLock::Outcome{};
}

}  // namespace hedgeloom
