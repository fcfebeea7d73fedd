// SPDX-License-Identifier: GPL-3.0-or-later
// The "STDOUT" scroll-back pane: shows the terminal log and keeps following its newest line while
// the reader stays at the bottom.
#pragma once

#include <QFont>
#include <QRect>
#include <QWidget>
#include <functional>
#include <string>

#include "core/commands/terminal_log.h"

namespace hedgeloom {

class TerminalRows;

// Shows a TerminalLog. The pane keeps its scroll state (pinned to the end or not, and the offset)
// in the log itself, so a pane created later resumes where the previous one stopped.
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

  // The widget the rows are drawn on, and the rectangle of row `index` in its coordinates.
  QWidget* rowsViewport() const;
  QRect rowRect(int index) const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  const TerminalLog& log_;
  TerminalRows* rows_;  // owned as a child widget
  QFont headerFont_;
};

}  // namespace hedgeloom
