// SPDX-License-Identifier: GPL-3.0-or-later
// The save file's advisory lock (flock on a file beside it).
#include "app/save/save_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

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

// The lock file's text: the holder's line ("window", "terminal"), then "quitting" on a line of its
// own while that copy finishes its saves. Part of what one version tells another: do not change
// it.
constexpr std::string_view kQuittingLine = "quitting";
constexpr std::size_t kLockTextLimit = 64;
// How often a start waiting for a quitting copy tries the lock again.
constexpr std::chrono::milliseconds kQuitPollMs{100};

SaveLock::~SaveLock() {
  if (fd_ >= 0) ::close(fd_);
}

std::string lockFileFor(const std::string& saveFile) {
  struct stat own {};
  if (::lstat(saveFile.c_str(), &own) == 0 && S_ISLNK(own.st_mode)) {
    char resolved[PATH_MAX];
    if (::realpath(saveFile.c_str(), resolved) != nullptr) return std::string(resolved) + ".lock";
  }
  return saveFile + ".lock";
}

namespace {

std::string folderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// No lock could be made at `path`: nothing to guard when its folder cannot be written (the save
// cannot be written either), else the lock file is in the way.
SaveLock::Outcome withoutLock(const std::string& path) {
  SaveLock::Outcome outcome;
  if (::access(folderOf(path).c_str(), W_OK) == 0) outcome.cannotLock = path;
  return outcome;
}

}  // namespace

SaveLock::Outcome SaveLock::acquire(const std::string& saveFile) {
  const std::string path = lockFileFor(saveFile);
  for (int round = 0; round < kRounds; ++round) {
    // Non-blocking, so a pipe or a device at the path cannot hold the start.
    const int fd =
        ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    struct stat opened {};
    if (fd < 0 || ::fstat(fd, &opened) != 0) {
      const int error = errno;
      if (fd >= 0) ::close(fd);
      // Somebody else's file we may not even open, or a link (dangling or not) where the lock
      // file should be: ours takes its place. A folder cannot be replaced.
      if (error == EACCES || error == ELOOP || error == ENXIO || error == EISDIR) {
        const int replaced = replaceLockFile(path);
        if (replaced >= 0) return {false, SaveLock(replaced), std::nullopt};
      }
      if (error == ENOENT || error == EROFS || error == EACCES) return withoutLock(path);
      SaveLock::Outcome outcome = withoutLock(path);
      if (!outcome.cannotLock) outcome.cannotLock = path;
      return outcome;
    }
    if (!S_ISREG(opened.st_mode)) {
      // A pipe, device or socket: nobody holds a lock through it. Ours takes its place.
      ::close(fd);
      const int replaced = replaceLockFile(path);
      if (replaced >= 0) return {false, SaveLock(replaced), std::nullopt};
      return withoutLock(path);
    }
    const bool ours = opened.st_uid == ::geteuid();
    // Anybody who can open the lock file can hold its lock: one that others may open (an older
    // version's 0644 file, or another user's) is replaced by one only we can open, once we hold
    // it, so a copy of the game that already runs on it is still seen.
    const bool openToOthers = !ours || (opened.st_mode & 077) != 0;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const bool held = errno == EWOULDBLOCK;
      const bool squatted = held && openToOthers && heldOnlyByOthers(opened);
      ::close(fd);
      if (!squatted) {
        if (held) return {true, std::nullopt, std::nullopt};
        return withoutLock(path);
      }
      const int replaced = replaceLockFile(path);
      if (replaced >= 0) return {false, SaveLock(replaced), std::nullopt};
      return withoutLock(path);
    }
    if (!stillNamed(path, fd)) {
      ::close(fd);
      continue;
    }
    if (openToOthers) {
      const int replaced = replaceLockFile(path);
      ::close(fd);
      if (replaced >= 0) return {false, SaveLock(replaced), std::nullopt};
      return withoutLock(path);
    }
    return {false, SaveLock(fd), std::nullopt};
  }
  return withoutLock(path);
}

SaveLock& SaveLock::operator=(SaveLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    holder_ = std::move(other.holder_);
  }
  return *this;
}

bool SaveLock::_writeNote(bool quitting) {
  const std::string text = holder_ + '\n' + (quitting ? std::string(kQuittingLine) + '\n' : "");
  if (fd_ < 0 || text.size() > kLockTextLimit || ::ftruncate(fd_, 0) != 0) return false;
  return ::pwrite(fd_, text.data(), text.size(), 0) == static_cast<ssize_t>(text.size());
}

bool SaveLock::noteHolder(std::string_view holder) {
  holder_ = std::string(holder);
  return _writeNote(false);
}

void SaveLock::noteQuitting(bool quitting) {
  _writeNote(quitting);
}

namespace {

// The lines of the lock file of `saveFile`, read without waiting from a regular file only.
std::vector<std::string> lockFileLines(const std::string& saveFile) {
  const int fd =
      ::open(lockFileFor(saveFile).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {};
  struct stat info {};
  char text[kLockTextLimit];
  ssize_t got = -1;
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) got = ::read(fd, text, sizeof text);
  ::close(fd);
  std::vector<std::string> lines;
  std::string_view read(text, got > 0 ? static_cast<size_t>(got) : 0);
  // Only whole lines: a holder still writing its note says nothing yet.
  for (size_t end = read.find('\n'); end != std::string_view::npos; end = read.find('\n')) {
    lines.emplace_back(read.substr(0, end));
    read.remove_prefix(end + 1);
  }
  return lines;
}

}  // namespace

std::string lockHolder(const std::string& saveFile) {
  const std::vector<std::string> lines = lockFileLines(saveFile);
  return lines.empty() ? std::string() : lines.front();
}

bool lockHolderIsQuitting(const std::string& saveFile) {
  const std::vector<std::string> lines = lockFileLines(saveFile);
  return lines.size() >= 2 && lines[1] == kQuittingLine;
}

SaveLock::Outcome lockSaveFile(const SaveLocation& location) {
  return prepareSaveDirectory(location) ? SaveLock::acquire(location.file) : SaveLock::Outcome{};
}

SaveLock::Outcome lockSaveFileAfterQuittingCopy(const SaveLocation& location,
                                                std::chrono::milliseconds longest,
                                                const std::function<void()>& onWait) {
  SaveLock::Outcome outcome = lockSaveFile(location);
  const auto until = std::chrono::steady_clock::now() + longest;
  bool told = false;
  while (outcome.heldElsewhere && std::chrono::steady_clock::now() < until) {
    if (!lockHolderIsQuitting(location.file)) break;
    if (!std::exchange(told, true) && onWait) onWait();
    std::this_thread::sleep_for(kQuitPollMs);
    outcome = lockSaveFile(location);
  }
  return outcome;
}

}  // namespace hedgeloom
