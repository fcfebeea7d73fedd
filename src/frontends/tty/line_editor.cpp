// SPDX-License-Identifier: GPL-3.0-or-later
// Line editing on libedit's own interface, one key per call, so the event loop keeps running.
#include "frontends/tty/line_editor.h"

#include <histedit.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cwchar>
#include <utility>

#include "frontends/tty/output_channel.h"
#include "frontends/tty/terminal_size.h"

namespace hedgeloom {

namespace {

// The key sequences terminals send for the keys bound below, in the normal and the application
// cursor mode and the common variants of Home and End.
constexpr const char* kUpKeys[] = {"\033[A", "\033OA", "^P"};
constexpr const char* kDownKeys[] = {"\033[B", "\033OB", "^N"};
constexpr const char* kHomeKeys[] = {"\033[H", "\033OH", "\033[1~", "\033[7~"};
constexpr const char* kEndKeys[] = {"\033[F", "\033OF", "\033[4~", "\033[8~"};

// Plain text arriving in one piece at least this long is a paste.
constexpr std::size_t kPasteLength = 64;

// Lines longer than this (in bytes) are not kept for Ctrl-R.
constexpr std::size_t kLongestSearchedLine = 4096;

// Terminal cells taken by `text` (UTF-8) as the line editor lays it out: by the C library's
// character widths, which may differ from the game's own measure for some emoji.
int editorWidth(const std::string& text) {
  std::mbstate_t state{};
  const char* at = text.data();
  const char* end = at + text.size();
  int width = 0;
  while (at < end) {
    wchar_t c = 0;
    const std::size_t n = std::mbrtowc(&c, at, static_cast<std::size_t>(end - at), &state);
    if (n == 0 || n == static_cast<std::size_t>(-1) || n == static_cast<std::size_t>(-2)) {
      state = {};
      ++at;
      ++width;
      continue;
    }
    const int w = ::wcwidth(c);
    width += w < 0 ? 1 : w;
    at += n;
  }
  return width;
}

// The prompt as the terminal shows it: with the colour codes (`keepCodes`) or without.
std::string promptAsShown(const std::string& prompt, bool keepCodes) {
  std::string shown;
  bool code = false;
  for (char c : prompt) {
    if (c == '\1') {
      code = !code;
    } else if (!code || keepCodes) {
      shown += c;
    }
  }
  return shown;
}

// Line ends as the terminal needs them while it is in the editor's mode.
std::string withReturns(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 16);
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

}  // namespace

LineEditor::LineEditor(std::string prompt, std::size_t maxLength, Hooks hooks,
                       OutputChannel& output)
    : output_(output),
      prompt_(std::move(prompt)),
      plainPrompt_(promptAsShown(prompt_, false)),
      shownPrompt_(promptAsShown(prompt_, true)),
      maxLength_(maxLength),
      hooks_(std::move(hooks)) {
  savedValid_ = ::tcgetattr(STDIN_FILENO, &saved_) == 0;
  // The editor draws into the output channel, so a terminal that stops taking output (Ctrl-S)
  // never holds the program up; its terminal settings and size still come from the descriptors.
  el_ = el_init_fd("hedgeloom", stdin, output_.stream(), stderr, STDIN_FILENO, STDOUT_FILENO,
                   STDERR_FILENO);
  history_ = history_init();
  HistEvent event;
  history(history_, &event, H_SETSIZE, 1000);
  history(history_, &event, H_SETUNIQUE, 1);
  el_set(el_, EL_HIST, history, history_);
  el_set(el_, EL_EDITOR, "emacs");
  el_set(el_, EL_CLIENTDATA, this);
  el_set(el_, EL_PROMPT_ESC, &LineEditor::promptOf, '\1');
  el_set(el_, EL_GETCFN, &LineEditor::nextCharacter);

  // The wide form: the narrow one copies the names and never frees them.
  el_wset(el_, EL_ADDFN, L"hedgeloom-complete", L"complete the command", &LineEditor::onComplete);
  el_wset(el_, EL_ADDFN, L"hedgeloom-previous", L"previous command", &LineEditor::onPrevious);
  el_wset(el_, EL_ADDFN, L"hedgeloom-next", L"next command", &LineEditor::onNext);
  el_wset(el_, EL_ADDFN, L"hedgeloom-eof", L"leave on an empty line", &LineEditor::onEndOfInput);
  el_wset(el_, EL_ADDFN, L"hedgeloom-cancel", L"abandon the line", &LineEditor::onCancel);
  el_wset(el_, EL_ADDFN, L"hedgeloom-search", L"search the commands run", &LineEditor::onSearch);
  el_set(el_, EL_BIND, "^I", "hedgeloom-complete", nullptr);
  for (const char* key : kUpKeys) el_set(el_, EL_BIND, key, "hedgeloom-previous", nullptr);
  for (const char* key : kDownKeys) el_set(el_, EL_BIND, key, "hedgeloom-next", nullptr);
  for (const char* key : kHomeKeys) el_set(el_, EL_BIND, key, "ed-move-to-beg", nullptr);
  for (const char* key : kEndKeys) el_set(el_, EL_BIND, key, "ed-move-to-end", nullptr);
  el_set(el_, EL_BIND, "\033[3~", "ed-delete-next-char", nullptr);
  el_set(el_, EL_BIND, "\033[1;5D", "ed-prev-word", nullptr);
  el_set(el_, EL_BIND, "\033[1;5C", "em-next-word", nullptr);
  el_set(el_, EL_BIND, "^D", "hedgeloom-eof", nullptr);
  // Ctrl-C reaches the editor as a key where the terminal does not turn it into a signal.
  el_set(el_, EL_BIND, "^C", "hedgeloom-cancel", nullptr);
  // libedit's own search reads its keys in one go: keys that arrive one at a time end up in the
  // line (with its "bck:" prompt) instead.
  el_set(el_, EL_BIND, "^R", "hedgeloom-search", nullptr);
  // Ctrl-G hides the game: the emacs keys of libedit leave it unbound, and terminals and tmux
  // pass it on untouched.
  el_wset(el_, EL_ADDFN, L"hedgeloom-hide", L"hide the game", &LineEditor::onHide);
  el_set(el_, EL_BIND, "^G", "hedgeloom-hide", nullptr);
  el_set(el_, EL_BIND, "^W", "ed-delete-prev-word", nullptr);
  // libedit's own clearing leaves the screen as this editor does not expect it; the editor clears
  // and redraws itself.
  el_wset(el_, EL_ADDFN, L"hedgeloom-clear", L"clear the screen", &LineEditor::onClearScreen);
  el_set(el_, EL_BIND, "^L", "hedgeloom-clear", nullptr);

  columns_ = terminalColumns();
  // One key per read from here on: the terminal goes into the editor's mode, the prompt is drawn.
  el_set(el_, EL_UNBUFFERED, 1);
  flushDrawing();
}

LineEditor::~LineEditor() {
  close();
  history_end(history_);
}

LineEditor::Input LineEditor::readKey() {
  if (closed_) return {Input::Kind::endOfInput, {}};
  if (typed_.empty()) {
    char bytes[4096];
    const ssize_t n = ::read(STDIN_FILENO, bytes, sizeof bytes);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return {};
    // Nothing to read from a readable terminal: it is gone (end of input or a hang-up).
    if (n <= 0) return {Input::Kind::endOfInput, {}};
    typed_.append(bytes, static_cast<std::size_t>(n));
  }
  // One command per call, or the keys of a running search; keys the editor pushes back for
  // itself are handled once the typed ones are.
  Input input;
  while (!closed_) {
    if (search_ && !handleSearchKeys()) break;
    insertPastedText();
    input = handleNextKey();
    if (input.kind != Input::Kind::editing) break;
    if (outOfKeys_) break;
  }
  flushDrawing();
  return input;
}

void LineEditor::insertPastedText() {
  // Plain text typed faster than a person types is pasted: inserted at once and drawn once, where
  // key by key would redraw the growing line for every character.
  std::size_t run = 0;
  while (run < typed_.size()) {
    const auto byte = static_cast<unsigned char>(typed_[run]);
    if (byte < 0x20 || byte == 0x7F) break;
    ++run;
  }
  if (run < kPasteLength) return;
  // Whole characters only; a character begun at the end waits for its other bytes.
  std::size_t end = 0;
  while (end < run) {
    const auto lead = static_cast<unsigned char>(typed_[end]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (end + length > run) break;
    end += length;
  }
  std::string text = typed_.substr(0, end);
  typed_.erase(0, end);
  const LineInfoW* line = el_wline(el_);
  const auto room =
      maxLength_ -
      std::min<std::size_t>(maxLength_, static_cast<std::size_t>(line->lastchar - line->buffer));
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (characters == room) {
      text.resize(i);
      tooLong_ = true;
      break;
    }
    ++characters;
  }
  if (text.empty()) return;
  clearEditArea(columns_);
  el_insertstr(el_, text.c_str());
  el_set(el_, EL_REFRESH);
}

LineEditor::Input LineEditor::handleNextKey() {
  outOfKeys_ = false;
  keysThisCall_ = 0;
  int count = 0;
  const char* read = el_gets(el_, &count);
  if (std::exchange(endRequested_, false)) return {Input::Kind::endOfInput, {}};
  if (std::exchange(cancelRequested_, false)) {
    cancelLine();
    return {Input::Kind::cancelled, {}};
  }
  if (std::exchange(hideRequested_, false)) return {Input::Kind::hide, {}};
  if (std::exchange(clearRequested_, false)) clearScreen();
  if (!read) return {};  // the line is empty, or no key was waiting
  // Text typed past the longest line was dropped: said once per line.
  const bool cut = std::exchange(tooLong_, false) && !std::exchange(tooLongReported_, true);
  std::string line(read, static_cast<std::size_t>(count));
  if (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
    line.pop_back();
    startNewLine();
    return {Input::Kind::line, std::move(line), cut};
  }
  return {cut ? Input::Kind::tooLong : Input::Kind::editing, {}};
}

void LineEditor::printAbove(std::string_view text) {
  if (closed_ || text.empty()) return;
  clearEditArea(columns_);
  std::string out = withReturns(text);
  if (out.back() != '\n') out += "\r\n";
  write(out);
  // Draws the prompt and the line from the start of the cleared area.
  el_set(el_, EL_REFRESH);
  flushDrawing();
}

void LineEditor::cancelLine() {
  if (closed_) return;
  clearEditArea(columns_);
  search_.reset();
  write(shownPrompt_ + text() + "^C\r\n");
  startNewLine();
  flushDrawing();
}

void LineEditor::resize() {
  if (closed_) return;
  clearEditArea(columns_);
  el_resize(el_);
  columns_ = terminalColumns();
  el_set(el_, EL_REFRESH);
  flushDrawing();
}

void LineEditor::clearScreen() {
  if (closed_) return;
  // Home and erase the screen; the scroll-back (erased only by \033[3J) stays.
  write("\033[H\033[2J");
  // The editor's refresh starts from the home position, where the cursor now is.
  el_set(el_, EL_REFRESH);
  flushDrawing();
}

void LineEditor::suspend() {
  if (closed_) return;
  clearEditArea(columns_);
  el_set(el_, EL_PREP_TERM, 0);
  flushDrawing();
}

void LineEditor::resume() {
  if (closed_) return;
  el_set(el_, EL_PREP_TERM, 1);
  el_resize(el_);
  columns_ = terminalColumns();
  el_set(el_, EL_REFRESH);
  flushDrawing();
}

void LineEditor::close() {
  if (closed_) return;
  closed_ = true;
  const std::string line = text();
  if (line.empty()) {
    clearEditArea(columns_);
  } else {
    // Below the last row of the line.
    const int down = rowsInAll(columns_) - rowsAboveCursor(columns_);
    if (down > 0) write("\033[" + std::to_string(down) + "B");
    write("\r\n");
  }
  search_.reset();
  el_set(el_, EL_UNBUFFERED, 0);
  el_end(el_);
  el_ = nullptr;
  flushDrawing();
  if (savedValid_) ::tcsetattr(STDIN_FILENO, TCSADRAIN, &saved_);
}

void LineEditor::remember(const std::string& line) {
  // The search keeps 1000 lines, each as wide characters: long ones would make that hundreds of
  // megabytes. Up and Down still reach them through the game's own history.
  if (line.size() > kLongestSearchedLine) return;
  HistEvent event;
  history(history_, &event, H_ENTER, line.c_str());
}

char* LineEditor::promptOf(EditLine* el) {
  LineEditor& self = of(el);
  return self.search_ ? self.searchPrompt_.data() : self.prompt_.data();
}

const std::string& LineEditor::drawnPrompt() const {
  return search_ ? searchPrompt_ : plainPrompt_;
}

std::vector<std::string> LineEditor::remembered() const {
  std::vector<std::string> lines;
  HistEvent event;
  for (int found = history(history_, &event, H_FIRST); found != -1;
       found = history(history_, &event, H_NEXT)) {
    lines.emplace_back(event.str);
  }
  return lines;
}

bool LineEditor::handleSearchKeys() {
  // Each key changes the query or the line found: the edit area is cleared as drawn, changed,
  // and drawn again.
  const auto redraw = [this](auto change) {
    clearEditArea(columns_);
    change();
    if (search_) {
      searchPrompt_ =
          std::string(search_->failed ? "(failed reverse-i-search)`" : "(reverse-i-search)`") +
          search_->query + "': ";
    }
    el_set(el_, EL_REFRESH);
  };
  while (search_) {
    if (typed_.empty()) return false;
    std::mbstate_t state{};
    wchar_t c = 0;
    const std::size_t n = std::mbrtowc(&c, typed_.data(), typed_.size(), &state);
    if (n == static_cast<std::size_t>(-2)) {
      // The rest of a character comes in a moment; without it the bytes are dropped.
      pollfd waiting{STDIN_FILENO, POLLIN, 0};
      char bytes[64];
      const ssize_t more =
          ::poll(&waiting, 1, 50) > 0 ? ::read(STDIN_FILENO, bytes, sizeof bytes) : 0;
      if (more <= 0) {
        typed_.clear();
        return false;
      }
      typed_.append(bytes, static_cast<std::size_t>(more));
      continue;
    }
    if (n == static_cast<std::size_t>(-1) || n == 0) {
      typed_.erase(0, 1);  // a byte that starts no character
      continue;
    }
    const std::string key = typed_.substr(0, n);
    if (c == 0x12) {  // Ctrl-R again: the next older line that holds the query
      typed_.erase(0, n);
      if (!search_->query.empty()) redraw([this] { searchFrom(search_->match + 1); });
    } else if (c == 0x7F || c == 0x08) {  // Backspace: a shorter query, searched from the newest
      typed_.erase(0, n);
      redraw([this] {
        std::string& query = search_->query;
        while (!query.empty() && (static_cast<unsigned char>(query.back()) & 0xC0) == 0x80) {
          query.pop_back();
        }
        if (!query.empty()) query.pop_back();
        search_->match = -1;
        search_->failed = false;
        if (query.empty()) {
          replaceLine(search_->original);
        } else {
          searchFrom(0);
        }
      });
    } else if (c == 0x07) {  // Ctrl-G: back to the line as it was
      typed_.erase(0, n);
      endSearch(false);
    } else if (c >= 0x20) {  // typed text extends the query, and the line found may still hold it
      typed_.erase(0, n);
      redraw([this, &key] {
        search_->query += key;
        searchFrom(std::max(search_->match, 0));
      });
    } else {
      // Enter, Ctrl-C, an arrow and other keys end the search with the line found, then do what
      // they do.
      endSearch(true);
    }
  }
  return true;
}

void LineEditor::searchFrom(int from) {
  const std::vector<std::string> lines = remembered();
  const std::string current = text();
  for (int i = std::max(from, 0); i < static_cast<int>(lines.size()); ++i) {
    const std::string& line = lines[static_cast<std::size_t>(i)];
    if (line.find(search_->query) == std::string::npos) continue;
    // An older copy of the line already found is skipped.
    if (search_->match >= 0 && i != search_->match && line == current) continue;
    search_->match = i;
    search_->failed = false;
    replaceLine(line);
    return;
  }
  search_->failed = true;
}

void LineEditor::endSearch(bool keepMatch) {
  clearEditArea(columns_);
  if (!keepMatch) replaceLine(search_->original);
  search_.reset();
  el_set(el_, EL_REFRESH);
}

int LineEditor::nextCharacter(EditLine* el, wchar_t* out) {
  LineEditor& self = of(el);
  for (;;) {
    if (!self.typed_.empty()) {
      std::mbstate_t state{};
      wchar_t c = 0;
      const std::size_t n = std::mbrtowc(&c, self.typed_.data(), self.typed_.size(), &state);
      if (n == static_cast<std::size_t>(-1) || n == 0) {
        self.typed_.erase(0, 1);  // a byte that starts no character
        continue;
      }
      if (n != static_cast<std::size_t>(-2)) {
        self.typed_.erase(0, n);
        // A full line takes no more text; keys that edit it still work.
        const LineInfoW* line = el_wline(el);
        if (self.keysThisCall_ == 0 && c >= 0x20 && c != 0x7F &&
            static_cast<std::size_t>(line->lastchar - line->buffer) >= self.maxLength_) {
          self.tooLong_ = true;
          continue;
        }
        *out = c;
        ++self.keysThisCall_;
        self.keyBefore_ = std::exchange(self.lastKey_, c);
        return 1;
      }
    }
    // The rest of a key sequence or a character already begun comes in a moment; a new key is
    // for a later call.
    if (self.keysThisCall_ == 0 && self.typed_.empty()) break;
    pollfd waiting{STDIN_FILENO, POLLIN, 0};
    if (::poll(&waiting, 1, 50) <= 0) break;
    char bytes[64];
    const ssize_t n = ::read(STDIN_FILENO, bytes, sizeof bytes);
    if (n <= 0) break;
    self.typed_.append(bytes, static_cast<std::size_t>(n));
  }
  self.outOfKeys_ = true;
  *out = 0;
  errno = EAGAIN;
  return -1;
}

unsigned char LineEditor::onComplete(EditLine* el, int) {
  LineEditor& self = of(el);
  if (!self.hooks_.complete) return CC_NORM;
  // Tab again on a line the last Tab left as it was: its candidates are on screen already.
  const std::string line = self.text();
  if (self.keyBefore_ == L'\t' && line == self.lineAtTab_) return CC_NORM;
  self.lineAtTab_ = line;
  // Completion works on the whole line; it may also print candidates above the prompt.
  if (std::optional<std::string> completed = self.hooks_.complete(line)) {
    self.replaceLine(*completed);
  }
  return CC_REFRESH;
}

unsigned char LineEditor::onPrevious(EditLine* el, int) {
  LineEditor& self = of(el);
  if (!self.hooks_.previous) return CC_NORM;
  if (std::optional<std::string> line = self.hooks_.previous()) self.replaceLine(*line);
  return CC_REFRESH;
}

unsigned char LineEditor::onNext(EditLine* el, int) {
  LineEditor& self = of(el);
  if (!self.hooks_.next) return CC_NORM;
  if (std::optional<std::string> line = self.hooks_.next()) self.replaceLine(*line);
  return CC_REFRESH;
}

unsigned char LineEditor::onEndOfInput(EditLine* el, int) {
  LineEditor& self = of(el);
  const LineInfo* info = el_line(el);
  if (info->buffer == info->lastchar) {
    self.endRequested_ = true;
    return CC_NORM;
  }
  // Elsewhere Ctrl-D deletes the character under the cursor, as in a shell.
  if (info->cursor == info->lastchar) return CC_ERROR;
  el_cursor(el, 1);
  el_deletestr(el, 1);
  return CC_REFRESH;
}

unsigned char LineEditor::onCancel(EditLine* el, int) {
  of(el).cancelRequested_ = true;
  return CC_NORM;
}

unsigned char LineEditor::onSearch(EditLine* el, int) {
  LineEditor& self = of(el);
  self.search_ = Search{.query = {}, .original = self.text()};
  self.searchPrompt_ = "(reverse-i-search)`': ";
  // The editor draws the new prompt in place of the old one.
  return CC_REFRESH;
}

unsigned char LineEditor::onClearScreen(EditLine* el, int) {
  of(el).clearRequested_ = true;
  return CC_NORM;
}

unsigned char LineEditor::onHide(EditLine* el, int) {
  of(el).hideRequested_ = true;
  return CC_NORM;
}

LineEditor& LineEditor::of(EditLine* el) {
  void* self = nullptr;
  el_get(el, EL_CLIENTDATA, &self);
  return *static_cast<LineEditor*>(self);
}

std::string LineEditor::text() const {
  if (!el_) return {};
  const LineInfo* info = el_line(el_);
  return {info->buffer, info->lastchar};
}

std::string LineEditor::textBeforeCursor() const {
  if (!el_) return {};
  const LineInfo* info = el_line(el_);
  return {info->buffer, info->cursor};
}

void LineEditor::replaceLine(const std::string& line) {
  const LineInfo* info = el_line(el_);
  el_cursor(el_, static_cast<int>(info->lastchar - info->cursor));
  info = el_line(el_);
  // Deleting counts characters, not bytes.
  int characters = 0;
  for (const char* c = info->buffer; c < info->lastchar; ++c) {
    characters += (static_cast<unsigned char>(*c) & 0xC0) != 0x80;
  }
  el_deletestr(el_, characters);
  if (!line.empty()) el_insertstr(el_, line.c_str());
}

int LineEditor::rowsAboveCursor(int columns) const {
  return (editorWidth(drawnPrompt()) + editorWidth(textBeforeCursor())) / columns;
}

int LineEditor::rowsInAll(int columns) const {
  return (editorWidth(drawnPrompt()) + editorWidth(text())) / columns;
}

void LineEditor::clearEditArea(int columns) {
  std::string out = "\r";
  if (const int up = rowsAboveCursor(columns); up > 0) out += "\033[" + std::to_string(up) + "A";
  out += "\033[J";
  write(out);
}

void LineEditor::startNewLine() {
  // Leaving unbuffered mode ends the line (the terminal back in its own mode); entering it again
  // empties the line, puts the terminal into the editor's mode and draws the prompt.
  el_set(el_, EL_UNBUFFERED, 0);
  el_set(el_, EL_UNBUFFERED, 1);
  columns_ = terminalColumns();
  tooLongReported_ = false;
}

void LineEditor::write(std::string_view bytes) {
  // After what the editor drew before, in order.
  flushDrawing();
  output_.write(bytes);
}

void LineEditor::flushDrawing() {
  std::fflush(output_.stream());
}

}  // namespace hedgeloom
