// SPDX-License-Identifier: GPL-3.0-or-later
// The save file's advisory lock (flock on a file beside it).
#include "app/save/save_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace hedgeloom {

SaveLock::~SaveLock() {
  if (fd_ >= 0) ::close(fd_);
}

SaveLock::Outcome SaveLock::acquire(const std::string& saveFile) {
  const std::string path = saveFile + ".lock";
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return {};
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const bool held = errno == EWOULDBLOCK;
    ::close(fd);
    return {held, std::nullopt};
  }
  return {false, SaveLock(fd)};
}

SaveLock::Outcome lockSaveFile(const SaveLocation& location) {
  return prepareSaveDirectory(location) ? SaveLock::acquire(location.file) : SaveLock::Outcome{};
}

}  // namespace hedgeloom
