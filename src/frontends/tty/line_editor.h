// SPDX-License-Identifier: GPL-3.0-or-later
// Line editing at an interactive terminal: the prompt, editing keys, completion and history,
// driven one key at a time from the event loop, with other output printed above the line being
// edited.
#pragma once

#include <termios.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using EditLine = struct editline;
using History = struct history;

namespace hedgeloom {

class OutputChannel;

class LineEditor {
 public:
  struct Hooks {
    // Tab: the completed line, or none to leave the line as it is.
    std::function<std::optional<std::string>(const std::string& line)> complete;
    // Up and Down: the line to show instead, or none to keep the current one.
    std::function<std::optional<std::string>()> previous;
    std::function<std::optional<std::string>()> next;
  };

  struct Input {
    enum class Kind {
      editing,     // a key was handled; the line is not finished
      line,        // Enter: `line` holds the text, and a fresh prompt is on screen
      cancelled,   // Ctrl-C: the line was abandoned, and a fresh prompt is on screen
      tooLong,     // text typed past `maxLength` characters was dropped (once per line)
      endOfInput,  // Ctrl-D on an empty line, or the terminal went away
      hide,        // Ctrl-G: the game should hide; the line is kept as it is
    };
    Kind kind = Kind::editing;
    std::string line;
    bool cut = false;  // a finished line lost text typed past `maxLength` (not yet said)
  };

  // Takes over the terminal on standard input and output and draws `prompt`, whose colour codes
  // are enclosed in \1 characters; everything it draws goes out through `output`, which must
  // outlive it. REQUIRES: both are a terminal; one editor at a time.
  LineEditor(std::string prompt, std::size_t maxLength, Hooks hooks, OutputChannel& output);
  // Leaves the terminal as it was found.
  ~LineEditor();
  LineEditor(const LineEditor&) = delete;
  LineEditor& operator=(const LineEditor&) = delete;

  // Handles typed keys up to the first that is not plain editing: those left from the last
  // call, or else what standard input has (call when it is readable). Keys after it are kept for
  // the next call.
  Input readKey();
  // Whether typed keys are waiting for the next call of readKey().
  bool keysWaiting() const { return !typed_.empty(); }

  // Prints `text` (whole lines, each ending with '\n') above the prompt, then draws the prompt
  // again with the half-typed line and the cursor where they were.
  void printAbove(std::string_view text);
  // Shows "^C" after the line, abandons it and draws a fresh prompt.
  void cancelLine();
  // Redraws for the terminal's new size.
  void resize();
  // Clears the screen and draws the prompt with the half-typed line at its top, as Ctrl-L does;
  // the terminal's scroll-back is left alone.
  void clearScreen();
  // Gives the terminal back (before the program is stopped) and takes it again afterwards.
  void suspend();
  void resume();
  // Leaves the edited line on screen when it holds text (with a line end after it) or removes
  // the empty prompt, and gives the terminal back. The editor reads nothing afterwards.
  void close();

  // Adds a submitted line to what Ctrl-R searches.
  void remember(const std::string& line);

 private:
  // A Ctrl-R search of the remembered lines, newest first, as the line is being typed: the query
  // so far and the line it found. Its keys are handled here, one at a time like all others, so
  // keys that arrive one by one (as a multiplexer such as tmux sends them) work as well as keys
  // that arrive together.
  struct Search {
    std::string query;
    std::string original;  // the line before the search, shown again when it is left
    int match = -1;        // index of the found line among the remembered ones, newest first
    bool failed = false;   // nothing holds the query; the line is the last one found
  };
  // Handles the typed keys while a search runs, up to the key that ends it (left for the editor
  // when it does more than end the search) or the last key typed. False when out of keys.
  bool handleSearchKeys();
  // Looks for the query from the remembered line `from` on (newest first) and shows what it found.
  void searchFrom(int from);
  // Ends the search; `keepMatch` leaves the found line to edit or run, else the original is back.
  void endSearch(bool keepMatch);
  // The remembered lines, newest first.
  std::vector<std::string> remembered() const;
  // The prompt as it is on screen now, without colour codes.
  const std::string& drawnPrompt() const;

  // Inserts a long run of plain text at the start of the typed keys in one go.
  void insertPastedText();
  // One command of the editor from the keys read so far.
  Input handleNextKey();

  static char* promptOf(EditLine* el);
  // The editor's source of characters: the keys read by readKey().
  static int nextCharacter(EditLine* el, wchar_t* out);
  static unsigned char onComplete(EditLine* el, int key);
  static unsigned char onPrevious(EditLine* el, int key);
  static unsigned char onNext(EditLine* el, int key);
  static unsigned char onEndOfInput(EditLine* el, int key);
  static unsigned char onCancel(EditLine* el, int key);
  static unsigned char onHide(EditLine* el, int key);
  static unsigned char onSearch(EditLine* el, int key);
  static unsigned char onClearScreen(EditLine* el, int key);
  static LineEditor& of(EditLine* el);

  // The line being edited, and the part before the cursor.
  std::string text() const;
  std::string textBeforeCursor() const;
  // Replaces the whole line, with the cursor at its end.
  void replaceLine(const std::string& line);
  // Rows of the edit area above the cursor, and in all, at `columns` wide.
  int rowsAboveCursor(int columns) const;
  int rowsInAll(int columns) const;
  // Moves to the first column of the edit area's first row and clears from there down.
  void clearEditArea(int columns);
  // Starts a new empty line: the terminal in cooked mode for a moment, then a fresh prompt.
  void startNewLine();
  void write(std::string_view bytes);
  // Hands what the editor drew to the output channel.
  void flushDrawing();

  OutputChannel& output_;
  std::string prompt_;
  std::string plainPrompt_;  // without the colour codes
  std::string shownPrompt_;  // with them, as written to the terminal
  std::size_t maxLength_;
  Hooks hooks_;
  EditLine* el_ = nullptr;
  History* history_ = nullptr;
  termios saved_{};
  bool savedValid_ = false;
  int columns_ = 80;  // the width the edit area was last drawn at
  bool closed_ = false;
  std::string typed_;  // bytes read from the terminal and not yet handled
  int keysThisCall_ = 0;
  bool outOfKeys_ = false;
  bool tooLong_ = false;          // text was typed past the longest line
  bool tooLongReported_ = false;  // for this line
  // Set by key handlers, acted on once the key is done.
  bool endRequested_ = false;
  bool cancelRequested_ = false;
  bool hideRequested_ = false;
  bool clearRequested_ = false;
  // The last two keys handed to the editor, and the line as the last Tab found it: a second Tab
  // on a line the first one left as it was lists nothing again.
  wchar_t lastKey_ = 0;
  wchar_t keyBefore_ = 0;
  std::string lineAtTab_;
  std::optional<Search> search_;
  std::string searchPrompt_;  // "(reverse-i-search)`query': " while a search runs
};

}  // namespace hedgeloom
