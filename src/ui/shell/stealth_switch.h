// SPDX-License-Identifier: GPL-3.0-or-later
// When the window hides the game: the hide key (Ctrl+Shift+G, also from other windows on X11),
// after a while without input, when the window loses the focus, and what brings the game back;
// and the quiet notifications sent while the player looks elsewhere.
#pragma once

#include <QObject>
#include <memory>

#include "app/platform/desktop_notifier.h"
#include "core/models/game_state.h"
#include "present/quiet_notice.h"

class QWidget;

namespace hedgeloom {

class GameCanvas;
class GameController;
class GlobalHideKey;

class StealthSwitch : public QObject {
 public:
  // Watches `window` (the game's top-level window, showing `canvas`) and the controller's
  // settings. REQUIRES: all three outlive the switch.
  StealthSwitch(QWidget& window, GameCanvas& canvas, GameController& controller);
  ~StealthSwitch() override;

  bool hidden() const;
  // Hides the game or brings it back.
  void setHidden(bool hidden);
  void toggle() { setHidden(!hidden()); }

  // Disguised, the window's title is "proc-monitor" also while the game shows.
  void setDisguised(bool disguised);

  enum class GlobalKey { grabbed, heldElsewhere, unavailable };
  // Makes the hide key work while other windows have the focus (X11 only).
  GlobalKey grabGlobally();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Runs after every change of the game: hides when the idle time is up, and notifies.
  void onGameChanged();

  QWidget& window_;
  GameCanvas& canvas_;
  GameController& controller_;
  std::unique_ptr<GlobalHideKey> globalKey_;
  TimeMs lastInputAt_ = 0;     // on the game's clock
  bool hiddenByBlur_ = false;  // shown again when the window gets the focus back
  bool switching_ = false;     // inside setHidden
  bool disguised_ = false;
  QuietNotices notices_;
  DesktopNotifier notifier_;
};

}  // namespace hedgeloom
