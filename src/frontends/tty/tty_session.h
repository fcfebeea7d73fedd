// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal front end's input and output around a booted controller: lines typed or piped on
// standard input become commands, new log lines are printed as they are logged.
#pragma once

#include <QObject>
#include <QSocketNotifier>

#include <memory>
#include <optional>
#include <string>

#include "app/controller/game_controller.h"
#include "app/platform/signal_pipe.h"
#include "frontends/tty/hidden_screen.h"
#include "frontends/tty/line_editor.h"
#include "frontends/tty/log_echo.h"
#include "frontends/tty/output_channel.h"
#include "present/ready_counts.h"

namespace hedgeloom {

// The longest command line taken, in characters (the window's command field takes as many).
inline constexpr std::size_t kMaxLineLength = 32767;

class TtySession : public QObject {
  Q_OBJECT

 public:
  enum class Input {
    script,      // lines from a pipe or a file: no prompt
    plainLines,  // a terminal that cannot be redrawn (TERM=dumb): a prompt, lines as typed
    lineEditor,  // a terminal: line editing, completion, history
  };
  struct Options {
    Input input = Input::script;
    EchoStyle style;
  };

  // Prints through `output`. REQUIRES: `controller` and `output` outlive the session; at most one
  // session with a line editor.
  TtySession(GameController& controller, OutputChannel& output, Options options,
             QObject* parent = nullptr);
  ~TtySession() override;

  // Prints the log so far and starts reading standard input.
  void start();

 Q_SIGNALS:
  // Standard input ended, "exit" or "quit" was entered, the program was asked to stop, or
  // nobody reads its output any more.
  void finished();

 private:
  // One submitted line: ends the session on the leaving words, else runs it as a typed command.
  void _submit(const std::string& line);
  void _printNew();
  void _readLines();
  // Runs the complete lines read so far, until the output backs up.
  void _runReadLines();
  void _readKey();
  // The output has room again: reading goes on.
  void _onDrained();
  // While hidden: any key brings the main screen back as it was.
  void _comeBack();
  void _onSignal(int signal);
  void _reportTooLong();
  void _finish();
  // Writes `text` (whole lines) to standard output, above the prompt while a line is edited.
  void _print(const std::string& text);

  GameController& controller_;
  OutputChannel& output_;
  Options options_;
  LogFollower follower_;
  // While a line typed at the editor's prompt runs: its echo, left out, and the lines printed.
  std::optional<std::string> echoShown_;
  int linesPrinted_ = 0;
  std::unique_ptr<SignalPipe> signals_;
  std::unique_ptr<LineEditor> editor_;
  // With the line editor: where Ctrl-G hides the game, and whether the title was set.
  std::unique_ptr<HiddenScreen> hidden_;
  bool titleSet_ = false;
  std::unique_ptr<QSocketNotifier> input_;
  std::string unread_;       // bytes read from a pipe and not yet run
  bool inputEnded_ = false;  // the pipe or file has no more
  std::string pending_;      // bytes of a piped line not yet ended by a newline
  bool dropping_ = false;    // the rest of an over-long piped line is being skipped
  bool finished_ = false;
  ReadyCounts readyShown_{};  // ready plots and dishes as last told
};

}  // namespace hedgeloom
