// SPDX-License-Identifier: GPL-3.0-or-later
// Non-blocking standard output for the terminal program.
#include "frontends/tty/output_channel.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

namespace hedgeloom {

namespace {

// Gives back written text's room once this much of it has gone out.
constexpr std::size_t kCompactBytes = std::size_t{64} << 10;

ssize_t writeToChannel(void* cookie, const char* bytes, std::size_t size) {
  static_cast<OutputChannel*>(cookie)->write(std::string_view(bytes, size));
  return static_cast<ssize_t>(size);
}

}  // namespace

OutputChannel::OutputChannel(int fd, QObject* parent) : QObject(parent), fd_(fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    gone_ = true;  // no output at all: nothing is written
    return;
  }
  if (S_ISREG(info.st_mode)) return;  // a file never waits for a reader: written directly
  // A description of our own, so the terminal's or the pipe's flags stay as the programs that
  // share it expect them, also when this one is killed.
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  const int own = ::open(self.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
  if (own >= 0) {
    fd_ = own;
    ownFd_ = true;
  } else if (S_ISFIFO(info.st_mode) && errno == ENXIO) {
    gone_ = true;  // a pipe nobody reads any more
    return;
  } else {
    // A socket cannot be opened again: its own description is made non-blocking for as long as
    // the channel lives.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0 && (flags & O_NONBLOCK) == 0 && ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0) {
      restoreFlags_ = flags;
    }
  }
  writable_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Write);
  writable_->setEnabled(false);
  connect(writable_.get(), &QSocketNotifier::activated, this, [this] {
    _writeSome();
    if (congested_ && waiting() <= kDrainedBytes) {
      congested_ = false;
      Q_EMIT drained();
    }
  });
}

OutputChannel::~OutputChannel() {
  if (stream_) std::fclose(stream_);
  writable_.reset();
  if (restoreFlags_ >= 0) ::fcntl(fd_, F_SETFL, restoreFlags_);
  if (ownFd_) ::close(fd_);
}

void OutputChannel::write(std::string_view text) {
  if (gone_ || text.empty()) return;
  if (waiting() + text.size() > kMostWaitingBytes) {
    dropped_ += std::max<int64_t>(1, std::count(text.begin(), text.end(), '\n'));
    return;
  }
  waiting_.append(text);
  _writeSome();
  if (waiting() > kCongestedBytes) congested_ = true;
}

int64_t OutputChannel::takeDroppedLines() {
  const int64_t dropped = dropped_;
  dropped_ = 0;
  return dropped;
}

void OutputChannel::flush(std::chrono::milliseconds limit) {
  if (stream_) std::fflush(stream_);
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!gone_ && waiting() > 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd ready{fd_, POLLOUT, 0};
    if (::poll(&ready, 1, static_cast<int>(left.count())) <= 0) break;
    _writeSome();
  }
  waiting_.clear();
  sent_ = 0;
}

FILE* OutputChannel::stream() {
  if (!stream_) {
    stream_ =
        ::fopencookie(this, "w", cookie_io_functions_t{nullptr, &writeToChannel, nullptr, nullptr});
  }
  return stream_;
}

void OutputChannel::_writeSome() {
  while (!gone_ && sent_ < waiting_.size()) {
    const ssize_t n = ::write(fd_, waiting_.data() + sent_, waiting_.size() - sent_);
    if (n > 0) {
      sent_ += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    if (n < 0 && (errno == EPIPE || errno == EIO || errno == ECONNRESET)) {
      _markGone();
      return;
    }
    // Any other failure (a full disk under a redirected output): that text is lost, the game goes
    // on.
    sent_ = waiting_.size();
  }
  if (sent_ == waiting_.size()) {
    waiting_.clear();
    sent_ = 0;
  } else if (sent_ >= kCompactBytes) {
    waiting_.erase(0, sent_);
    sent_ = 0;
  }
  if (writable_) writable_->setEnabled(waiting() > 0);
}

void OutputChannel::_markGone() {
  gone_ = true;
  waiting_.clear();
  sent_ = 0;
  congested_ = false;
  if (writable_) writable_->setEnabled(false);
  Q_EMIT readerLeft();
}

}  // namespace hedgeloom
