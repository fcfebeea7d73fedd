// SPDX-License-Identifier: GPL-3.0-or-later
// The game window: a frameless top-level window that shows the game canvas over its whole client
// area and carries out the game's window requests.
#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "app/platform/window_requests.h"

class QGraphicsView;

namespace hedgeloom {

class GameCanvas;
class GameController;
class StealthSwitch;
class StretchedCanvasItem;

// The canvas is stretched to the client area, independently in width and height. While the
// window is exactly the canvas's size (zoom 100 %, the common case) the canvas is a plain
// child of the window, so a change repaints only its own rectangles; otherwise it is shown
// through a graphics view, which scales it but repaints the bounding box of all changes.
class GameWindow : public QWidget, public WindowHost {
 public:
  // Shows the controller's game and answers its window requests until destroyed.
  explicit GameWindow(GameController& controller, QWidget* parent = nullptr);
  ~GameWindow() override;

  GameCanvas* canvas() const { return canvas_; }
  // Hiding the game behind a process monitor and bringing it back.
  StealthSwitch& stealth() const { return *stealth_; }
  // Whether the canvas is drawn through the stretch rather than at its own size.
  bool stretched() const { return stretched_; }
  // Where a point of the canvas lands in the window.
  QPoint mapFromCanvas(QPointF canvasPoint) const;

  // Replaces what "quit", Ctrl+Q and the window manager's close do (closing the window and
  // ending the event loop by default; the pending saves finish as the game is released). With a
  // handler, the window stays open: the handler ends the game when it is ready to.
  void setQuitHandler(std::function<void()> handler) { quitHandler_ = std::move(handler); }

  // Shows the game (not hidden), expanded, restored and in front with the keyboard: the game
  // was started again. `token` is the desktop's permission to take the focus (XDG_ACTIVATION_TOKEN
  // on Wayland, the startup id on X11), possibly empty. `done` learns, once the desktop has had
  // its say (within about a second), whether the window has the keyboard; where the desktop kept
  // it elsewhere the window asks for attention.
  void comeForward(const std::string& token, std::function<void(bool cameForward)> done = {});

  // WindowHost.
  void setSize(int width, int height) override;
  void setAlwaysOnTop(bool value) override;
  void startDrag() override;
  void quit() override;
  std::optional<WindowSize> availableArea() const override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Follows a change of the window's or the canvas's size: fits the stretch at once and, once
  // the sizes have settled, picks the way the canvas is shown.
  void fitCanvas();
  // Shows the canvas the way the current sizes call for.
  void chooseHost();
  void hostDirectly();
  void hostStretched();

  GameController& controller_;
  GameCanvas* canvas_;  // a child of the window, or owned by the proxy while stretched
  bool stretched_ = false;
  QGraphicsView* view_ = nullptr;         // made the first time the canvas is stretched
  StretchedCanvasItem* proxy_ = nullptr;  // owned by the view's scene
  QTimer settle_;
  StealthSwitch* stealth_;  // owned as a child object
  std::function<void()> quitHandler_;
  // The fallback drag: the window follows the pointer until the button is released.
  bool manualDrag_ = false;
  QPoint dragOffset_;  // from the window's corner to the pointer
};

}  // namespace hedgeloom
