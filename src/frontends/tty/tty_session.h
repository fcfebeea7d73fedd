// The terminal front end's input and output around a booted controller: lines typed or piped on
// standard input become commands, new log lines are printed as they are logged.
#pragma once

#include <QObject>
#include <QSocketNotifier>

#include <memory>
#include <string>

#include "app/controller/game_controller.h"
#include "frontends/tty/log_echo.h"

namespace hedgeloom {

class TtySession : public QObject {
  Q_OBJECT

 public:
  struct Options {
    // Line editing with the prompt, Tab completion and history; otherwise plain lines (a script).
    bool interactive = false;
    EchoStyle style;
  };

  // REQUIRES: `controller` outlives the session; at most one interactive session at a time.
  TtySession(GameController& controller, Options options, QObject* parent = nullptr);
  ~TtySession() override;

  // Prints the log so far and starts reading standard input.
  void start();

 Q_SIGNALS:
  // Standard input ended, or "exit" or "quit" was entered.
  void finished();

 private:
  // One submitted line: ends the session on the leaving words, else runs it as a typed command.
  void _submit(const std::string& line);
  void _printNew();
  void _readScript();
  void _finish();

  // Line editing callbacks (the library calls plain functions).
  static void _onEditedLine(char* line);
  static int _onTab(int count, int key);

  GameController& controller_;
  Options options_;
  LogFollower follower_;
  std::unique_ptr<QSocketNotifier> input_;
  std::string pending_;   // bytes of a script line not yet ended by a newline
  bool editing_ = false;  // the prompt and an edited line are on screen
  bool finished_ = false;
  static inline TtySession* active_ = nullptr;
};

}  // namespace hedgeloom
