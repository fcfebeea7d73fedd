// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal program's standard output: text is queued and written without ever blocking the
// event loop, so a slow, stopped or vanished reader cannot stop the game's tick or its answer to
// signals.
#pragma once

#include <QObject>
#include <QSocketNotifier>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace hedgeloom {

class OutputChannel : public QObject {
  Q_OBJECT

 public:
  // Past this much unwritten text the producer should wait (congested() is true) until the
  // reader has taken most of it.
  static constexpr std::size_t kCongestedBytes = std::size_t{64} << 10;
  static constexpr std::size_t kDrainedBytes = std::size_t{16} << 10;
  // Text that still comes while this much waits (the world's tick goes on while nobody reads) is
  // dropped whole; droppedLines() counts it.
  static constexpr std::size_t kMostWaitingBytes = std::size_t{4} << 20;

  // Writes to `fd`. A regular file is written directly (it never waits for a reader); anything
  // else gets a non-blocking description of its own, so the terminal or pipe other programs share
  // keeps its flags.
  explicit OutputChannel(int fd, QObject* parent = nullptr);
  ~OutputChannel() override;
  OutputChannel(const OutputChannel&) = delete;
  OutputChannel& operator=(const OutputChannel&) = delete;

  // Queues `text` and writes what the reader takes now; the rest goes out from the event loop.
  void write(std::string_view text);
  // Whether more than kCongestedBytes wait; false again once drained() was emitted.
  bool congested() const { return congested_; }
  // Bytes written by nobody yet.
  std::size_t waiting() const { return waiting_.size() - sent_; }
  // Whether the reader has gone (a closed pipe, a terminal hung up): nothing more is written.
  bool readerGone() const { return gone_; }
  // Lines dropped because too much was waiting, since the last call.
  int64_t takeDroppedLines();
  // Tries to write what waits for at most `limit`, then drops the rest (used when leaving).
  void flush(std::chrono::milliseconds limit);

  // A stdio stream whose writes join the queue (for a library that prints through a FILE*);
  // owned by the channel, valid while it lives.
  FILE* stream();

 Q_SIGNALS:
  // The waiting text fell to kDrainedBytes after congestion.
  void drained();
  // The reader has gone; emitted once.
  void readerLeft();

 private:
  void _writeSome();
  void _markGone();

  int fd_ = -1;
  bool ownFd_ = false;     // fd_ is a description of our own, closed with the channel
  int restoreFlags_ = -1;  // flags of a shared description to put back, when they were changed
  std::unique_ptr<QSocketNotifier> writable_;
  std::string waiting_;
  std::size_t sent_ = 0;  // bytes at the front of waiting_ already written
  bool congested_ = false;
  bool gone_ = false;
  int64_t dropped_ = 0;
  FILE* stream_ = nullptr;
};

}  // namespace hedgeloom
