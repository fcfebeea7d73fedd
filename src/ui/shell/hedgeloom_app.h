// The game window: a frameless top-level window that stretches the game canvas over its whole
// client area and carries out the game's window requests.
#pragma once

#include <QGraphicsView>
#include <functional>

#include "app/platform/desktop_shell.h"

class QGraphicsProxyWidget;

namespace hedgeloom {

class AppShell;
class GameController;

class HedgeloomApp : public QGraphicsView, public WindowHost {
 public:
  // Shows the controller's game and answers its window channel until destroyed.
  explicit HedgeloomApp(GameController& controller, QWidget* parent = nullptr);
  ~HedgeloomApp() override;

  AppShell* shell() const { return shell_; }

  // Replaces what "quit" does (closing the window and ending the event loop by default).
  void setQuitHandler(std::function<void()> handler) { quitHandler_ = std::move(handler); }

  // WindowHost.
  void setSize(int width, int height) override;
  void setAlwaysOnTop(bool value) override;
  void startDrag() override;
  void quit() override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Scales the canvas to the client area, independently in width and height, from the top left.
  void fitCanvas();

  GameController& controller_;
  AppShell* shell_;              // owned by the proxy
  QGraphicsProxyWidget* proxy_;  // owned by the scene
  std::function<void()> quitHandler_;
};

}  // namespace hedgeloom
