// SPDX-License-Identifier: GPL-3.0-or-later
// The "STDOUT" scroll-back pane: shows the terminal log and keeps following its newest line while
// the reader stays at the bottom.
#pragma once

#include <QFont>
#include <QRect>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/commands/terminal_log.h"
#include "core/l10n/app_lang.h"

namespace hedgeloom {

class TerminalRows;

// Shows a TerminalLog. The pane keeps its scroll state (pinned to the end or not, and the offset)
// itself, also while it is hidden; a pane created later starts at the end of the log.
class TerminalPane : public QWidget {
 public:
  using LinkOpener = std::function<void(const std::string&)>;

  // Within this distance of the end the view counts as at the end and keeps following.
  static constexpr int kFollowMargin = 48;

  explicit TerminalPane(const TerminalLog& log, QWidget* parent = nullptr);
  ~TerminalPane() override;

  // Called whenever the game notifies (at least once a second): lays out lines added since the
  // last call and follows the tail. Does nothing visible when the log has not changed.
  void refresh();

  // The log shown.
  const TerminalLog& log() const { return log_; }

  // Replaces what a click on a linked line does (the browser by default).
  void setLinkOpener(LinkOpener opener);

  // Rows laid out since the pane was made: a line added to the log lays out one row however full
  // the log is (for the tests and benchmarks).
  int rowsLaidOut() const;
  // The scroll position of the rows, in logical pixels.
  int scrollOffset() const;
  int maxScrollOffset() const;
  // Scrolls the rows as the reader would.
  void scrollTo(int offset);
  // Scrolls by `pages` screens (negative: back towards older lines), keeping one line of the
  // previous screen in view, as a terminal's PageUp/PageDown do.
  void scrollByPages(int pages);
  // Whether the view is pinned to the newest line.
  bool isFollowing() const;
  // Pins the view to the newest line again, as a terminal jumps to the bottom when the player
  // types: the answer to a command is in view even after the reader scrolled back.
  void followTail();

  // The widget the rows are drawn on, and the rectangle of row `index` in its coordinates.
  QWidget* rowsViewport() const;
  QRect rowRect(int index) const;

  // The log as screen readers get it: each line without its emoji, the lines joined by '\n'.
  QString readerText() const;
  // Line `index` of that text.
  QString readerLine(int index) const;

  // Reading the log from the keyboard, for screen readers: the pane takes the keys, and a caret
  // moves through the log's text (its lines joined by '\n') with the arrows, Home, End and the
  // page keys. Esc or F6 gives the keys back through `onLeave`.
  void startReview(std::function<void()> onLeave);
  bool reviewing() const { return hasFocus(); }
  // The caret's offset in the reader's text; its end while the pane is not read.
  int reviewCaret() const;
  void setReviewCaret(int offset);
  // Where character `offset` of the reader's text is drawn, on the screen; empty when not laid out.
  QRect characterRect(int offset) const;
  // The offset of the character drawn at `screenPoint`, or -1.
  int offsetAt(QPoint screenPoint) const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  // The caret as a line of the log and a position in it.
  struct Caret {
    int line = 0;
    int column = 0;
  };
  void moveCaret(Caret caret);
  // Keeps the caret on the same line when lines come or drop out at the top.
  void followLog();
  // A line without its emoji, and for each of its characters (and its end) the position in the
  // line as drawn.
  struct ReaderLine {
    QString text;
    std::vector<int> drawnAt;
  };
  const std::vector<ReaderLine>& readerLines() const;
  int lineLength(int index) const;
  const TerminalLog& log_;
  TerminalRows* rows_;  // owned as a child widget
  QFont headerFont_;
  std::function<void()> onLeave_;
  Caret caret_;
  uint64_t caretRevision_ = 0;                   // the log's revision when the caret was placed
  size_t caretLogSize_ = 0;                      // and its number of lines
  mutable std::vector<ReaderLine> readerLines_;  // as of the log's revision below
  mutable std::optional<uint64_t> readerRevision_;
  mutable AppLang readerLang_ = AppLang::en;  // the names behind the emoji are in this language
};

}  // namespace hedgeloom
