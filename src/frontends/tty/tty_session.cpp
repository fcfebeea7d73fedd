// Reading commands from standard input and echoing the game's log to standard output.
#include "frontends/tty/tty_session.h"

#include <editline/readline.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "core/util/text.h"

namespace hedgeloom {

namespace {

bool isLeavingWord(const std::string& line) {
  const std::string word = toLower(trim(line));
  return word == "exit" || word == "quit";
}

}  // namespace

TtySession::TtySession(GameController& controller, Options options, QObject* parent)
    : QObject(parent), controller_(controller), options_(options), follower_(controller.ctx().log) {
  connect(&controller_, &GameController::changed, this, &TtySession::_printNew);
}

TtySession::~TtySession() {
  if (active_ == this) {
    rl_callback_handler_remove();
    active_ = nullptr;
  }
}

void TtySession::start() {
  _printNew();
  input_ = std::make_unique<QSocketNotifier>(STDIN_FILENO, QSocketNotifier::Read);
  if (options_.interactive) {
    active_ = this;
    rl_readline_name = "hedgeloom";
    rl_add_defun("hedgeloom-complete", &TtySession::_onTab, '\t');
    const std::string prompt = promptText(options_.style.colour);
    rl_callback_handler_install(prompt.c_str(), &TtySession::_onEditedLine);
    editing_ = true;
    connect(input_.get(), &QSocketNotifier::activated, this, [] { rl_callback_read_char(); });
  } else {
    connect(input_.get(), &QSocketNotifier::activated, this, &TtySession::_readScript);
  }
}

void TtySession::_submit(const std::string& line) {
  if (finished_) return;
  if (isLeavingWord(line)) {
    _finish();
    return;
  }
  controller_.runCommand(line, true);
}

void TtySession::_printNew() {
  const std::vector<LogLine> lines = follower_.takeNew();
  if (lines.empty()) return;
  if (editing_) std::fputs("\r\x1b[2K", stdout);  // the prompt line is drawn again below
  for (const LogLine& line : lines) {
    const std::string text = formatLogLine(line, options_.style);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
  }
  std::fflush(stdout);
  if (editing_) rl_forced_update_display();
}

void TtySession::_readScript() {
  char buffer[4096];
  const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
  if (n <= 0) {
    if (!pending_.empty()) _submit(std::exchange(pending_, {}));
    _finish();
    return;
  }
  pending_.append(buffer, static_cast<size_t>(n));
  size_t start = 0;
  for (size_t end; !finished_ && (end = pending_.find('\n', start)) != std::string::npos;
       start = end + 1) {
    _submit(pending_.substr(start, end - start));
  }
  pending_.erase(0, start);
}

void TtySession::_finish() {
  if (finished_) return;
  finished_ = true;
  if (input_) input_->setEnabled(false);
  if (active_ == this) {
    rl_callback_handler_remove();
    active_ = nullptr;
    editing_ = false;
  }
  Q_EMIT finished();
}

void TtySession::_onEditedLine(char* line) {
  TtySession* self = active_;
  if (!self) {
    std::free(line);
    return;
  }
  if (!line) {  // Ctrl-D on an empty line
    std::fputc('\n', stdout);
    self->_finish();
    return;
  }
  const std::string text(line);
  std::free(line);
  // The line editor keeps its own list for Up and Down; it gets the same entries as the game's
  // history: every submitted line, an immediate repeat once.
  const std::string trimmed = trim(text);
  if (!trimmed.empty()) {
    const auto& entries = self->controller_.history().entries();
    if (entries.empty() || entries.back() != trimmed) add_history(trimmed.c_str());
  }
  self->editing_ = false;
  self->_submit(text);
  if (self->finished_) return;
  self->editing_ = true;
  rl_forced_update_display();
}

int TtySession::_onTab(int, int) {
  TtySession* self = active_;
  if (!self) return 0;
  const std::string line(rl_line_buffer, static_cast<size_t>(rl_end));
  if (std::optional<std::string> completed = self->controller_.autocomplete(line)) {
    rl_replace_line(completed->c_str(), 0);
    rl_point = rl_end;
    rl_forced_update_display();
  }
  return 0;
}

}  // namespace hedgeloom
