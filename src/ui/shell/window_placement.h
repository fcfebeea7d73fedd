// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps the window where the player left it: its place on each screen is kept in the settings
// once a move has settled, and the next start puts the window back there.
#pragma once

#include <QObject>
#include <QTimer>

#include <optional>

#include "core/save/window_place_record.h"

class QWidget;

namespace hedgeloom {

class GameController;

class WindowPlacement : public QObject {
 public:
  // Puts `window` (not yet shown) where it was left on a screen connected now, and keeps its
  // later moves. Does nothing where programs may not place their windows (see supported()).
  // REQUIRES: `window` and `controller` outlive the placement.
  WindowPlacement(QWidget& window, GameController& controller);
  // Keeps a move that has not settled yet.
  ~WindowPlacement() override;

  // Whether this desktop lets a window place itself: X11, and not Wayland, where the compositor
  // alone decides.
  static bool supported();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void restore();
  // Keeps where the window is now, when that differs from what was kept last.
  void keep();

  QWidget& window_;
  GameController& controller_;
  QTimer settle_;                    // a drag moves the window many times: kept once it rests
  std::optional<WindowPlace> kept_;  // as last written (or found at start)
};

}  // namespace hedgeloom
