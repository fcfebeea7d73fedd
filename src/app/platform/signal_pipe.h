// SPDX-License-Identifier: GPL-3.0-or-later
// Signals turned into events of the event loop: a handler only writes the signal's number to a
// pipe, and the loop reads it and tells the session.
#pragma once

#include <QObject>
#include <QSocketNotifier>

#include <initializer_list>
#include <memory>

namespace hedgeloom {

class SignalPipe : public QObject {
  Q_OBJECT

 public:
  // Catches `signals` from now on, until the pipe is destroyed. REQUIRES: one pipe at a time.
  SignalPipe(std::initializer_list<int> signals, QObject* parent = nullptr);
  ~SignalPipe() override;

  // Sends `signal` to this process with its default action (to stop it after Ctrl-Z), then
  // catches it again once the process goes on.
  static void raiseDefault(int signal);

 Q_SIGNALS:
  void received(int signal);

 private:
  void _drain();

  std::unique_ptr<QSocketNotifier> notifier_;
  std::vector<int> signals_;
};

}  // namespace hedgeloom
