// SPDX-License-Identifier: GPL-3.0-or-later
// Signal handlers that write to a pipe read by the event loop.
#include "app/platform/signal_pipe.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace hedgeloom {

namespace {

int pipeEnds[2] = {-1, -1};

void onSignal(int signal) {
  const int saved = errno;
  const unsigned char number = static_cast<unsigned char>(signal);
  // A full pipe drops the signal: the loop is already behind on the same events.
  [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &number, 1);
  errno = saved;
}

void catchSignal(int signal) {
  struct sigaction action {};
  action.sa_handler = &onSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(signal, &action, nullptr);
}

}  // namespace

SignalPipe::SignalPipe(std::initializer_list<int> signals, QObject* parent)
    : QObject(parent), signals_(signals) {
  if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) return;
  notifier_ = std::make_unique<QSocketNotifier>(pipeEnds[0], QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, &SignalPipe::_drain);
  for (int signal : signals_) catchSignal(signal);
}

SignalPipe::~SignalPipe() {
  for (int signal : signals_) std::signal(signal, SIG_DFL);
  notifier_.reset();
  for (int& end : pipeEnds) {
    if (end >= 0) ::close(end);
    end = -1;
  }
}

void SignalPipe::raiseDefault(int signal) {
  std::signal(signal, SIG_DFL);
  std::raise(signal);
  catchSignal(signal);
}

void SignalPipe::_drain() {
  unsigned char numbers[64];
  ssize_t n;
  while ((n = ::read(pipeEnds[0], numbers, sizeof numbers)) > 0) {
    for (ssize_t i = 0; i < n; ++i) Q_EMIT received(numbers[i]);
  }
}

}  // namespace hedgeloom
