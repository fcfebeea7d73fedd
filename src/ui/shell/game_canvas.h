// SPDX-License-Identifier: GPL-3.0-or-later
// The whole game canvas: the title bar and, when expanded, the command field, the play pane with
// its tabs, the terminal pane and the footer. Drawn at the canvas size in logical pixels
// (kCanvasWidth × kCanvasExpandedHeight, or the collapsed height); the window stretches it.
#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

#include "app/platform/window_requests.h"
#include "core/l10n/messages.h"

namespace hedgeloom {

class GameController;
class PaintCaches;
class TitleBar;
class ExpandedBody;
class StealthCover;
class ProcessMonitor;

// The catalog of the game `widget` is part of: its canvas's language (English outside a canvas).
const GameMessages& gameMessages(const QWidget* widget);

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
  // The catalog of the game's language: what the canvas and its widgets write in.
  const GameMessages& messages() const;
  // What painting keeps while the canvas lives: its widgets paint through these.
  PaintCaches& paintCaches() const { return *caches_; }
  // The body of the shown tab; null while collapsed.
  QWidget* viewBody() const;

  QSize sizeHint() const override;

  // Hides every trace of the game under the title bar behind a live process monitor (covered),
  // or brings back exactly what was there: the tab's widgets are kept aside, not rebuilt, so
  // scroll places, the half-typed command and its selection, and the focus come back as they
  // were. The game goes on underneath; the title bar shows neutral figures meanwhile.
  void setCovered(bool covered);
  bool covered() const { return covered_; }
  // The monitor shown while covered; null before the first cover.
  StealthCover* cover() const { return cover_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void applyMode(bool expanded);
  // Puts the body where the covered state wants it: in the canvas, or aside out of sight.
  void placeBody();
  // Gives the edited line back the cursor and selection it had before the cover.
  void restoreLineSelection();
  // Moves the monitor on to the game's clock and shows it (and the title bar's figures).
  void refreshCover();

  GameController& controller_;
  // Made before the children, which may measure texts as they are built.
  std::unique_ptr<PaintCaches> caches_;
  TitleBar* title_;               // owned as a child
  ExpandedBody* body_ = nullptr;  // owned as a child; hidden while collapsed
  QWidget* frame_;                // the border, drawn over the children
  bool expanded_ = false;
  bool langChangedSinceRefresh_ = false;  // set by the controller's langChanged
  bool covered_ = false;
  bool languageChangedWhileCovered_ = false;
  StealthCover* cover_ = nullptr;            // owned as a child, made on the first cover
  std::unique_ptr<QWidget> aside_;           // holds the body while covered: no window, never shown
  std::unique_ptr<ProcessMonitor> monitor_;  // made on the first cover
  QPointer<QWidget> focusBeforeCover_;
  // The edited line's cursor and selection, which losing the focus clears.
  int cursorBeforeCover_ = 0;
  int selectionStartBeforeCover_ = -1;
  int selectionLengthBeforeCover_ = 0;
};

}  // namespace hedgeloom
