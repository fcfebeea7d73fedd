// SPDX-License-Identifier: GPL-3.0-or-later
// Reading commands from standard input and echoing the game's log to standard output.
#include "frontends/tty/tty_session.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "app/platform/system_machine.h"
#include "core/l10n/l10n.h"
#include "core/util/display_width.h"
#include "core/util/text.h"
#include "frontends/tty/terminal_size.h"
#include "present/ready_notice.h"
#include "present/tab_text.h"

namespace hedgeloom {

namespace {

bool isLeavingWord(const std::string& line) {
  const std::string word = toLower(trim(line));
  return word == "exit" || word == "quit";
}

// The byte offset after the first `count` characters of `text`, or none when it has fewer.
std::optional<std::size_t> offsetAfterCharacters(std::string_view text, std::size_t count) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (characters == count) return i;
    ++characters;
  }
  return std::nullopt;
}

}  // namespace

TtySession::TtySession(GameController& controller, OutputChannel& output, Options options,
                       QObject* parent)
    : QObject(parent),
      controller_(controller),
      output_(output),
      options_(options),
      follower_(controller.ctx().log) {
  connect(&controller_, &GameController::changed, this, &TtySession::_printNew);
  // Both come from inside a write: acted on once that write is done.
  connect(&output_, &OutputChannel::drained, this, &TtySession::_onDrained, Qt::QueuedConnection);
  // Nobody reads what the game answers: the game is saved and the program leaves.
  connect(&output_, &OutputChannel::readerLeft, this, &TtySession::_finish, Qt::QueuedConnection);
}

TtySession::~TtySession() = default;

void TtySession::start() {
  // What is ready at the start is told by the game itself (the summary of the time away).
  readyShown_ = readyCounts(controller_.ctx());
  _printNew();
  // Ctrl-C abandons a typed line; a terminal closed or a request to stop ends the game with its
  // save written and the terminal restored.
  signals_ = std::make_unique<SignalPipe>(
      std::initializer_list<int>{SIGINT, SIGTERM, SIGHUP, SIGWINCH, SIGTSTP}, this);
  connect(signals_.get(), &SignalPipe::received, this, &TtySession::_onSignal);
  input_ = std::make_unique<QSocketNotifier>(STDIN_FILENO, QSocketNotifier::Read);
  if (options_.input == Input::lineEditor) {
    LineEditor::Hooks hooks{
        .complete = [this](const std::string& line) { return controller_.autocomplete(line); },
        .previous = [this] { return controller_.historyUp(); },
        .next = [this] { return controller_.historyDown(); },
    };
    // The title reads like the prompt's monitor while the game runs, where the terminal keeps a
    // stack of titles to give the old one back.
    if (HiddenScreen::takesTitle(std::getenv("TERM"))) {
      output_.write(HiddenScreen::titleStart());
      titleSet_ = true;
    }
    const char* user = std::getenv("USER");
    hidden_ = std::make_unique<HiddenScreen>(
        options_.style.colour != ColourDepth::none,
        ProcessMonitor(static_cast<uint64_t>(std::time(nullptr)), user && *user ? user : "user",
                       systemMachine()),
        [this](std::string_view bytes) { output_.write(bytes); });
    editor_ = std::make_unique<LineEditor>(promptText(options_.style.colour), kMaxLineLength,
                                           std::move(hooks), output_);
    connect(input_.get(), &QSocketNotifier::activated, this, &TtySession::_readKey);
  } else {
    if (options_.input == Input::plainLines) _print(promptText(ColourDepth::none));
    connect(input_.get(), &QSocketNotifier::activated, this, &TtySession::_readLines);
  }
  if (output_.readerGone()) _finish();
}

void TtySession::_submit(const std::string& line) {
  if (finished_) return;
  if (isLeavingWord(line)) {
    _finish();
    return;
  }
  if (editor_ && !trim(line).empty()) editor_->remember(trim(line));
  // At the editor's prompt the typed line stays on the screen: its echo would say it again.
  if (editor_) echoShown_ = "$ " + trim(line);
  linesPrinted_ = 0;
  const CommandOutcome outcome = controller_.runCommand(line, true);
  echoShown_.reset();
  if (outcome.openedView) {
    // A listing taller than the terminal would scroll its head out of sight (and out of what a
    // screen reader reads): what the command printed, the rows and the prompt fit the height.
    const int columns = terminalColumns();
    // The typed line above them and the next prompt below take a row each.
    const int height = editor_ ? terminalSize().rows - linesPrinted_ - 2 : 0;
    std::string rows;
    for (const std::string& row : fitTextRows(tabTextRows(controller_.ctx(), columns), height,
                                              columns, controller_.messages())) {
      if (options_.style.kinds) rows += "tab\t";
      rows += row;
      rows += '\n';
    }
    _print(rows);
  }
  // The log was emptied: so is the screen above the prompt.
  if (outcome.command == "clear" && editor_) editor_->clearScreen();
  // A word that changes only the window (the zoom): the terminal says so after the command's own
  // line. Not a log line, so the window never shows it and the save does not keep it.
  if (outcome.windowOnly) {
    _print(
        formatLogLine(LogLine{controller_.messages()("tty_zoom_window_only"), "note", std::nullopt},
                      options_.style) +
        "\n");
  }
  if (options_.input == Input::plainLines && !finished_) _print(promptText(ColourDepth::none));
}

void TtySession::_printNew() {
  // While hidden the lines wait in the log; they are printed when the game comes back.
  if (hidden_ && hidden_->shown()) {
    hidden_->refresh(controller_.now());
    return;
  }
  std::string text;
  for (const LogLine& line : follower_.takeNew()) {
    if (echoShown_ && line.kind == LogKind::cmd && line.text == *echoShown_) {
      echoShown_.reset();
      continue;
    }
    text += formatLogLine(line, options_.style);
    text += '\n';
    // A line wider than the terminal takes several rows.
    const int width = std::max(1, displayWidth(line.text));
    const int columns = std::max(1, terminalColumns());
    linesPrinted_ += (width + columns - 1) / columns;
  }
  // What the window's title bar shows at a glance: said once each time more are ready.
  const ReadyCounts ready = readyCounts(controller_.ctx());
  if (std::optional<std::string> notice = readyNotice(readyShown_, ready, controller_.lang())) {
    text += formatLogLine(LogLine{*notice, LogKind::dim, std::nullopt}, options_.style);
    text += '\n';
  }
  readyShown_ = ready;
  if (!text.empty()) _print(text);
}

void TtySession::_print(const std::string& text) {
  // Once the session has finished the editor is closed: what the game still says (the saves
  // being finished) is written as it is.
  if (editor_ && !finished_) {
    editor_->printAbove(text);
    return;
  }
  output_.write(text);
}

void TtySession::_onDrained() {
  if (finished_) return;
  // What could not be shown while the reader lagged is still in the game's log; it is counted.
  if (const int64_t dropped = output_.takeDroppedLines(); dropped > 0) {
    controller_.logLine(controller_.messages()("tty_output_dropped", {{"count", dropped}}),
                        LogKind::warning);
  }
  if (editor_) {
    input_->setEnabled(true);
    if (editor_->keysWaiting()) _readKey();
  } else {
    _runReadLines();
  }
}

namespace {

// The next byte of standard input when one has arrived already; never waits.
std::optional<unsigned char> byteWaiting() {
  pollfd in{STDIN_FILENO, POLLIN, 0};
  unsigned char byte = 0;
  if (::poll(&in, 1, 0) != 1 || !(in.revents & POLLIN)) return std::nullopt;
  if (::read(STDIN_FILENO, &byte, 1) != 1) return std::nullopt;
  return byte;
}

// Reads the rest of the key whose first byte is `first`: an escape sequence (ESC [ … final,
// ESC O x, ESC x) or the continuation bytes of a UTF-8 letter, as far as they have arrived.
void dropRestOfKey(unsigned char first) {
  constexpr int kLongestKey = 32;
  if (first == 0x1b) {
    const std::optional<unsigned char> second = byteWaiting();
    if (!second || (*second != '[' && *second != 'O')) return;
    for (int i = 0; i < kLongestKey; ++i) {
      const std::optional<unsigned char> next = byteWaiting();
      // SS3 ends with its one letter; CSI with its final byte (@ to ~).
      if (!next || *second == 'O' || (*next >= 0x40 && *next <= 0x7e)) return;
    }
    return;
  }
  const int continuation = first >= 0xf0 ? 3 : first >= 0xe0 ? 2 : first >= 0xc0 ? 1 : 0;
  for (int i = 0; i < continuation; ++i) {
    if (!byteWaiting()) return;
  }
}

}  // namespace

void TtySession::_comeBack() {
  // The key that brings the game back is not typed into it; keys typed after it are, so a
  // player who goes on typing at once loses nothing.
  unsigned char first = 0;
  const ssize_t n = ::read(STDIN_FILENO, &first, 1);
  if (n == 0) {
    _finish();
    return;
  }
  if (n < 0) return;
  dropRestOfKey(first);
  // The main screen comes back as it was, the cursor in the half-typed line.
  hidden_->leave();
  _printNew();
}

void TtySession::_readKey() {
  if (hidden_ && hidden_->shown()) {
    _comeBack();
    return;
  }
  // Keys typed ahead of a finished line are handled once its command has run.
  do {
    const LineEditor::Input input = editor_->readKey();
    switch (input.kind) {
      case LineEditor::Input::Kind::editing:
      case LineEditor::Input::Kind::cancelled:
        break;
      case LineEditor::Input::Kind::line:
        if (input.cut) _reportTooLong();
        _submit(input.line);
        break;
      case LineEditor::Input::Kind::tooLong:
        _reportTooLong();
        break;
      case LineEditor::Input::Kind::endOfInput:
        _finish();
        break;
      case LineEditor::Input::Kind::hide:
        hidden_->show(controller_.now());
        return;
    }
  } while (!finished_ && editor_->keysWaiting() && !output_.congested());
  // Keys typed meanwhile wait in the terminal until the output has room again.
  if (!finished_ && output_.congested()) input_->setEnabled(false);
}

void TtySession::_readLines() {
  char buffer[4096];
  const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
  if (n <= 0) {
    inputEnded_ = true;
  } else {
    unread_.append(buffer, static_cast<std::size_t>(n));
  }
  _runReadLines();
}

void TtySession::_runReadLines() {
  // Lines are run only while the reader keeps up with the answers: a blocked output stops the
  // reading, never the event loop (the world's tick, signals).
  std::size_t used = 0;
  while (used < unread_.size() && !finished_ && !output_.congested()) {
    const std::string_view rest = std::string_view(unread_).substr(used);
    const std::size_t end = rest.find('\n');
    if (dropping_) {
      // The rest of an over-long line is skipped up to its end.
      if (end == std::string_view::npos) {
        used = unread_.size();
        break;
      }
      dropping_ = false;
      used += end + 1;
      continue;
    }
    pending_.append(rest.substr(0, end));
    used += end == std::string_view::npos ? rest.size() : end + 1;
    if (const auto cut = offsetAfterCharacters(pending_, kMaxLineLength)) {
      pending_.resize(*cut);
      _reportTooLong();
      dropping_ = end == std::string_view::npos;
      _submit(std::exchange(pending_, {}));
      continue;
    }
    if (end != std::string_view::npos) _submit(std::exchange(pending_, {}));
  }
  unread_.erase(0, used);
  if (finished_) return;
  if (output_.congested()) {
    input_->setEnabled(false);  // until the output drains
    return;
  }
  if (inputEnded_) {
    if (!pending_.empty()) _submit(std::exchange(pending_, {}));
    _finish();
    return;
  }
  input_->setEnabled(true);
}

void TtySession::_onSignal(int signal) {
  switch (signal) {
    case SIGINT:
      if (editor_) {
        editor_->cancelLine();
      } else {
        _finish();
      }
      break;
    case SIGWINCH:
      if (hidden_ && hidden_->shown()) {
        hidden_->refresh(controller_.now());
      } else if (editor_) {
        editor_->resize();
      }
      break;
    case SIGTSTP:
      if (hidden_) hidden_->leave();
      if (editor_) editor_->suspend();
      SignalPipe::raiseDefault(SIGTSTP);
      if (editor_) editor_->resume();
      break;
    default:  // SIGTERM, SIGHUP
      _finish();
      break;
  }
}

void TtySession::_reportTooLong() {
  controller_.logLine(controller_.messages()("tty_line_too_long", {{"max", kMaxLineLength}}),
                      LogKind::error);
}

void TtySession::_finish() {
  if (finished_) return;
  finished_ = true;
  if (input_) input_->setEnabled(false);
  if (hidden_) hidden_->leave();
  if (editor_) editor_->close();
  if (titleSet_) output_.write(HiddenScreen::titleEnd());
  Q_EMIT finished();
}

}  // namespace hedgeloom
