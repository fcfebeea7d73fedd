// SPDX-License-Identifier: GPL-3.0-or-later
// The window's own title bar: traffic-light dots, the "proc-monitor" title, the status line and
// the expand/collapse button; dragging it moves the window.
#pragma once

#include <QPoint>
#include <QWidget>
#include <vector>

#include "app/platform/window_requests.h"
#include "present/status_line.h"

class QAbstractButton;

namespace hedgeloom {

class GameController;
class StatusVoice;

class TitleBar : public QWidget {
 public:
  // Bar heights: expanded the bar is 40 px plus a 1 px rule, collapsed it fills the whole canvas.
  static constexpr int kExpandedHeight = 41;
  static constexpr int kCollapsedHeight = kCanvasCollapsedHeight;

  explicit TitleBar(GameController& controller, QWidget* parent = nullptr);

  // Reads the game again: the status line, the mode and the button's icon and tooltip. Repaints
  // only what changed.
  void refresh();

  // While covered the status line shows `figures` (neutral system figures) instead of the game's,
  // and the buttons carry no game words; refresh() leaves the line alone until uncovered.
  void setCovered(bool covered, const std::string& figures = {});
  bool covered() const { return covered_; }

  // The status line as last built.
  const std::vector<StatusSpan>& statusSpans() const { return spans_; }
  // Where the status line is drawn, in the bar's coordinates.
  QRect statusRect() const;
  // The status line as screen readers meet it, and the voice that speaks the game's news.
  StatusVoice* statusVoice() const { return voice_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void placeControls();
  // Repaints the status line when `spans` differ from those shown.
  void setSpans(std::vector<StatusSpan> spans);
  int contentHeight() const;

  GameController& controller_;
  std::vector<QAbstractButton*> dots_;  // red, yellow, green; owned as children
  QAbstractButton* chrome_;             // owned as a child
  StatusVoice* voice_;                  // owned as a child
  std::vector<StatusSpan> spans_;
  bool expanded_ = true;
  bool covered_ = false;
};

}  // namespace hedgeloom
