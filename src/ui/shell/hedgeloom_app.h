// The game window: a frameless top-level window that shows the game canvas over its whole client
// area and carries out the game's window requests.
#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>

#include "app/platform/desktop_shell.h"

class QGraphicsProxyWidget;
class QGraphicsView;

namespace hedgeloom {

class AppShell;
class GameController;

// The canvas is stretched to the client area, independently in width and height. While the
// window is exactly the canvas's size (zoom 100 %, the common case) the canvas is a plain
// child of the window, so a change repaints only its own rectangles; otherwise it is shown
// through a graphics view, which scales it but repaints the bounding box of all changes.
class HedgeloomApp : public QWidget, public WindowHost {
 public:
  // Shows the controller's game and answers its window channel until destroyed.
  explicit HedgeloomApp(GameController& controller, QWidget* parent = nullptr);
  ~HedgeloomApp() override;

  AppShell* shell() const { return shell_; }
  // Whether the canvas is drawn through the stretch rather than at its own size.
  bool stretched() const { return stretched_; }
  // Where a point of the canvas lands in the window.
  QPoint mapFromCanvas(QPointF canvasPoint) const;

  // Replaces what "quit" does (closing the window and ending the event loop by default).
  void setQuitHandler(std::function<void()> handler) { quitHandler_ = std::move(handler); }

  // WindowHost.
  void setSize(int width, int height) override;
  void setAlwaysOnTop(bool value) override;
  void startDrag() override;
  void quit() override;

 protected:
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
  AppShell* shell_;  // a child of the window, or owned by the proxy while stretched
  bool stretched_ = false;
  QGraphicsView* view_ = nullptr;          // made the first time the canvas is stretched
  QGraphicsProxyWidget* proxy_ = nullptr;  // owned by the view's scene
  QTimer settle_;
  std::function<void()> quitHandler_;
};

}  // namespace hedgeloom
