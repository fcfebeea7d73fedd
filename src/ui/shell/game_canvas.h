// SPDX-License-Identifier: GPL-3.0-or-later
// The whole game canvas: the title bar and, when expanded, the command field, the play pane with
// its tabs, the terminal pane and the footer. Drawn at the canvas size in logical pixels
// (kCanvasWidth × kCanvasExpandedHeight, or the collapsed height); the window stretches it.
#pragma once

#include <QWidget>
#include <memory>

#include "app/platform/window_requests.h"
#include "core/l10n/app_lang.h"

namespace hedgeloom {

class GameController;
class PaintCaches;
class TitleBar;
class ExpandedBody;

class GameCanvas : public QWidget {
 public:
  static constexpr int kWidth = kCanvasWidth;
  static constexpr int kExpandedHeight = kCanvasExpandedHeight;
  static constexpr int kCollapsedHeight = kCanvasCollapsedHeight;

  // Follows the controller: every change notification refreshes the shell.
  explicit GameCanvas(GameController& controller, QWidget* parent = nullptr);
  ~GameCanvas() override;

  // Reads the game again. Switches between expanded and collapsed when the mode changed, swaps the
  // tab's view when the shown view changed, and otherwise only updates what is drawn.
  void refresh();

  TitleBar* titleBar() const { return title_; }
  // What painting keeps while the canvas lives: its widgets paint through these.
  PaintCaches& paintCaches() const { return *caches_; }
  // The body of the shown tab; null while collapsed.
  QWidget* viewBody() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void applyMode(bool expanded);

  GameController& controller_;
  // Made before the children, which may measure texts as they are built.
  std::unique_ptr<PaintCaches> caches_;
  TitleBar* title_;               // owned as a child
  ExpandedBody* body_ = nullptr;  // owned as a child; hidden while collapsed
  QWidget* frame_;                // the border, drawn over the children
  bool expanded_ = false;
  AppLang lang_;
};

}  // namespace hedgeloom
