// SPDX-License-Identifier: GPL-3.0-or-later
// Save file operations on the POSIX file interface.
#include "app/save/save_file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <random>

namespace hedgeloom {

namespace {

// The marker and the length below are shared by temporaryNameFor, which builds names, and
// isStaleTemporaryName, which recognises them. If either value changes, leftovers that carry the
// old form no longer match and stay in the folder.
constexpr std::string_view kTemporaryMarker = ".~saving~";
constexpr size_t kTemporaryRandomLength = 6;
constexpr std::string_view kNameCharacters =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// Closes a descriptor when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  bool ok() const { return fd_ >= 0; }
  // Closes now, reporting a failed close (a late write error on some file systems).
  bool close() {
    // The member is cleared before the close, so the destructor cannot close the same number again
    // after another thread's open may have reused it.
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

// A bare "save.json" gives ".", "/save.json" gives "/", and "/a/b/save.json" gives "/a/b".
std::string folderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // A write may take fewer bytes than offered, so the view shrinks by what was taken and the
    // loop offers the rest; a signal before anything was written just repeats the call.
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// Makes a finished rename durable: the new directory entry reaches the disk too.
void syncFolder(const std::string& folder) {
  // A failure here is ignored: the rename has already happened, so replaceFile still reports
  // success.
  Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.ok()) ::fsync(fd.get());
}

FileStamp stampOf(const struct stat& info) {
  // Times become whole nanoseconds, so 2 s and 5 ns give 2000000005. The inode shows a file
  // swapped in by rename, and the status time shows an edit whose modification time was set back.
  return {.device = static_cast<uint64_t>(info.st_dev),
          .inode = static_cast<uint64_t>(info.st_ino),
          .size = static_cast<int64_t>(info.st_size),
          .modifiedNs = static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 +
                        static_cast<int64_t>(info.st_mtim.tv_nsec),
          .changedNs = static_cast<int64_t>(info.st_ctim.tv_sec) * 1000000000 +
                       static_cast<int64_t>(info.st_ctim.tv_nsec)};
}

}  // namespace

SaveFileTarget inspectSaveFile(const std::string& path) {
  using Kind = SaveFileTarget::Kind;
  struct stat own {};
  if (::lstat(path.c_str(), &own) != 0) {
    // Only ENOENT counts as missing. With any other error, such as a folder that may not be
    // searched, a file may well be there, and the store treats a missing one as free to create.
    return {errno == ENOENT ? Kind::missing : Kind::refused, path, false, {}, false};
  }
  if (S_ISREG(own.st_mode)) {
    // A file of exactly the limit is still accepted. The flag lets the store tell this refusal
    // from the others and move the file aside.
    const bool tooLarge = own.st_size > kSaveFileLimitBytes;
    return {tooLarge ? Kind::refused : Kind::regular, path, false, stampOf(own), tooLarge};
  }
  if (!S_ISLNK(own.st_mode)) return {Kind::refused, path, false, {}, false};
  // A link: the player's own way of keeping the save elsewhere, or somebody else's trap.
  struct stat end {};
  // Both the link and the file it ends at must belong to the effective user. A dangling link fails
  // the stat and is therefore refused, not reported as missing.
  if (own.st_uid != ::geteuid() || ::stat(path.c_str(), &end) != 0 || !S_ISREG(end.st_mode) ||
      end.st_uid != ::geteuid()) {
    return {Kind::refused, path, true, {}, false};
  }
  if (end.st_size > kSaveFileLimitBytes) return {Kind::refused, path, true, {}, true};
  char resolved[PATH_MAX];
  // The resolved path is handed back because readRegularFile and replaceFile both turn down a link
  // as the last part of a path; working on the end file also leaves the link in place.
  if (::realpath(path.c_str(), resolved) == nullptr) return {Kind::refused, path, true, {}, false};
  return {Kind::regular, resolved, true, stampOf(end), false};
}

std::optional<std::string> readRegularFile(const std::string& path) {
  // Non-blocking, so a pipe swapped in after the check cannot hold the open.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!fd.ok()) return std::nullopt;
  struct stat info {};
  // Checked on the open descriptor, so the answer holds for the very file being read even if the
  // path has been given to another since.
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) ||
      info.st_size > kSaveFileLimitBytes) {
    return std::nullopt;
  }
  std::string bytes;
  bytes.reserve(static_cast<size_t>(info.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (got == 0) break;
    // The file may grow after the size check above, so the limit is applied again before each
    // chunk is added.
    if (static_cast<int64_t>(bytes.size()) + got > kSaveFileLimitBytes) return std::nullopt;
    bytes.append(buffer, static_cast<size_t>(got));
  }
  return bytes;
}

std::string temporaryNameFor(const std::string& fileName) {
  // Each thread has its own generator, seeded once, so concurrent calls need no lock.
  thread_local std::mt19937 draw{std::random_device{}()};
  std::uniform_int_distribution<size_t> pick(0, kNameCharacters.size() - 1);
  std::string name = "." + fileName + std::string(kTemporaryMarker);
  for (size_t i = 0; i < kTemporaryRandomLength; ++i) name += kNameCharacters[pick(draw)];
  return name;
}

bool isStaleTemporaryName(const std::string& name, const std::string& fileName) {
  const std::string prefix = "." + fileName + std::string(kTemporaryMarker);
  // For "save.json", ".save.json.~saving~a1B2c3" passes, while the same name with five or seven
  // characters at the end does not. The exact length keeps other files that merely begin alike
  // from being removed.
  if (name.size() != prefix.size() + kTemporaryRandomLength || name.rfind(prefix, 0) != 0) {
    return false;
  }
  return name.find_first_not_of(kNameCharacters, prefix.size()) == std::string::npos;
}

std::optional<FileStamp> replaceFile(const std::string& path, std::string_view bytes) {
  const std::string folder = folderOf(path);
  struct stat existing {};
  const bool exists = ::lstat(path.c_str(), &existing) == 0;
  if (exists && !S_ISREG(existing.st_mode)) return std::nullopt;
  // A save its owner made read-only is not replaced: the write fails, and the player is told as
  // for any save that could not be written.
  if (exists && (existing.st_mode & S_IWUSR) == 0) return std::nullopt;

  std::string temporary;
  int raw = -1;
  for (int attempt = 0; attempt < 16 && raw < 0; ++attempt) {
    temporary = folder + "/" + temporaryNameFor(nameOf(path));
    // O_EXCL makes a taken name fail with EEXIST, the one error that draws another name, up to 16
    // times.
    raw = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (raw < 0 && errno != EEXIST) return std::nullopt;
  }
  Descriptor fd(raw);
  if (!fd.ok()) return std::nullopt;
  // The order matters: the bytes are synced and the close has succeeded before the rename, so the
  // path never names a half-written file. An existing file's permission bits carry over, for
  // instance 0640; a new file keeps 0600.
  const bool done = (!exists || ::fchmod(fd.get(), existing.st_mode & 07777) == 0) &&
                    writeAll(fd.get(), bytes) && ::fsync(fd.get()) == 0 && fd.close() &&
                    ::rename(temporary.c_str(), path.c_str()) == 0;
  if (!done) {
    ::unlink(temporary.c_str());
    return std::nullopt;
  }
  syncFolder(folder);
  // Looked at after the rename, which changes the file's status time.
  struct stat written {};
  // The replacement already stands at this point, so the caller gets a default stamp and not the
  // empty result that means failure.
  if (::lstat(path.c_str(), &written) != 0) return FileStamp{};
  return stampOf(written);
}

bool writeNewFile(const std::string& path, std::string_view bytes) {
  // Anything already at the path, even a link, makes the open fail, so the unlink below only runs
  // for a file this call created.
  Descriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!fd.ok()) return false;
  if (writeAll(fd.get(), bytes) && ::fsync(fd.get()) == 0 && fd.close()) return true;
  ::unlink(path.c_str());
  return false;
}

bool makeFolders(const std::string& folder) {
  struct stat info {};
  if (::stat(folder.c_str(), &info) == 0) return S_ISDIR(info.st_mode);
  // Each missing part from the top down; one made meanwhile by another copy of the game is fine.
  for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    // For "/a/b" the search starts past the leading slash and gives "/a", then the whole "/a/b"
    // once no slash is left.
    const std::string part = folder.substr(0, slash);
    if (!part.empty() && ::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) break;
  }
  // EEXIST is also what mkdir reports when a plain file has the name, so the result is checked to
  // be a folder.
  return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool preparePrivateFolder(const std::string& folder) {
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat info {};
  // A folder that was already there must pass too: a real directory and not a link, owned by the
  // effective user, and writable by nobody else through its mode bits. So 0755 passes and 0775
  // fails.
  return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
         info.st_uid == ::geteuid() && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

}  // namespace hedgeloom
