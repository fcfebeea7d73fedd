// SPDX-License-Identifier: GPL-3.0-or-later
// The save file's advisory lock (flock on a file beside it).
#include "app/save/save_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

namespace hedgeloom {

namespace {

// Rounds of the lock dance: another copy of the game may replace the file between our open and
// our lock; a few rounds settle it.
constexpr int kRounds = 4;

bool samePlace(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether `path` still names the file open as `fd`.
bool stillNamed(const std::string& path, int fd) {
  struct stat named {};
  struct stat opened {};
  return ::lstat(path.c_str(), &named) == 0 && ::fstat(fd, &opened) == 0 &&
         samePlace(named, opened);
}

// Whether every process holding a lock on the file `file` belongs to another user: then it is
// not a copy of this game (which always runs as the player) but somebody keeping the player out.
bool heldOnlyByOthers(const struct stat& file) {
  std::ifstream locks("/proc/locks");
  bool found = false;
  for (std::string line; std::getline(locks, line);) {
    // "1: FLOCK  ADVISORY  WRITE 1301 fe:00:10953006 0 EOF"; waiting locks have a "->".
    if (line.find("->") != std::string::npos) continue;
    std::istringstream fields(line);
    std::string number, kind, mode, access, where;
    long pid = 0;
    if (!(fields >> number >> kind >> mode >> access >> pid >> where)) continue;
    unsigned major = 0;
    unsigned minor = 0;
    unsigned long long inode = 0;
    if (std::sscanf(where.c_str(), "%x:%x:%llu", &major, &minor, &inode) != 3) continue;
    if (inode != file.st_ino || major != ::major(file.st_dev) || minor != ::minor(file.st_dev)) {
      continue;
    }
    struct stat holder {};
    const std::string process = "/proc/" + std::to_string(pid);
    if (pid <= 0 || ::stat(process.c_str(), &holder) != 0 || holder.st_uid == ::geteuid()) {
      return false;
    }
    found = true;
  }
  return found;
}

// A new lock file of ours, locked, put in place of whatever `path` names: only this user can open
// it. The descriptor, or -1 when it cannot be made.
int replaceLockFile(const std::string& path) {
  thread_local std::mt19937 draw{std::random_device{}()};
  for (int attempt = 0; attempt < 16; ++attempt) {
    const std::string temporary = path + ".~" + std::to_string(draw());
    const int fd =
        ::open(temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return -1;
    }
    if (::fchmod(fd, 0600) == 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::rename(temporary.c_str(), path.c_str()) == 0) {
      return fd;
    }
    ::unlink(temporary.c_str());
    ::close(fd);
    return -1;
  }
  return -1;
}

}  // namespace

SaveLock::~SaveLock() {
  if (fd_ >= 0) ::close(fd_);
}

SaveLock::Outcome SaveLock::acquire(const std::string& saveFile) {
  const std::string path = saveFile + ".lock";
  for (int round = 0; round < kRounds; ++round) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    struct stat opened {};
    if (fd < 0 || ::fstat(fd, &opened) != 0) {
      if (fd >= 0) ::close(fd);
      // Somebody else's file we may not even open: ours takes its place.
      if (errno == EACCES) {
        const int replaced = replaceLockFile(path);
        if (replaced >= 0) return {false, SaveLock(replaced)};
      }
      return {};
    }
    const bool ours = S_ISREG(opened.st_mode) && opened.st_uid == ::geteuid();
    // Anybody who can open the lock file can hold its lock: one that others may open (an older
    // version's 0644 file, or another user's) is replaced by one only we can open, once we hold
    // it, so a copy of the game that already runs on it is still seen.
    const bool openToOthers = !ours || (opened.st_mode & 077) != 0;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const bool held = errno == EWOULDBLOCK;
      const bool squatted = held && openToOthers && heldOnlyByOthers(opened);
      ::close(fd);
      if (!squatted) return {held, std::nullopt};
      const int replaced = replaceLockFile(path);
      if (replaced >= 0) return {false, SaveLock(replaced)};
      return {};
    }
    if (!stillNamed(path, fd)) {
      ::close(fd);
      continue;
    }
    if (openToOthers) {
      const int replaced = replaceLockFile(path);
      ::close(fd);
      if (replaced >= 0) return {false, SaveLock(replaced)};
      return {};
    }
    return {false, SaveLock(fd)};
  }
  return {};
}

bool SaveLock::noteHolder(std::string_view holder) {
  if (fd_ < 0 || ::ftruncate(fd_, 0) != 0) return false;
  const std::string line = std::string(holder) + '\n';
  return ::pwrite(fd_, line.data(), line.size(), 0) == static_cast<ssize_t>(line.size());
}

std::string lockHolder(const std::string& saveFile) {
  const int fd = ::open((saveFile + ".lock").c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return {};
  char text[32];
  const ssize_t got = ::read(fd, text, sizeof text);
  ::close(fd);
  if (got <= 0) return {};
  const std::string_view read(text, static_cast<size_t>(got));
  const size_t end = read.find('\n');
  return end == std::string_view::npos ? std::string() : std::string(read.substr(0, end));
}

SaveLock::Outcome lockSaveFile(const SaveLocation& location) {
  return prepareSaveDirectory(location) ? SaveLock::acquire(location.file) : SaveLock::Outcome{};
}

}  // namespace hedgeloom
