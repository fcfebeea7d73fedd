// SPDX-License-Identifier: GPL-3.0-or-later
// Ending the game from the window without losing a confirmed change in silence.
#pragma once

#include <QObject>

#include <functional>
#include <string>

namespace hedgeloom {

class GameController;
class GameWindow;

// Installed as the window's quit handler. A quit first finishes the saves: the window stays up
// (the log says "saving…" when a slow disk takes its time) and the process keeps the save's lock
// until the file is written. When the last save failed, the player chooses between "Keep
// playing" (the game goes on and saving is tried again every second) and "Quit and lose the last
// changes". A quit asked by a signal (logging out, `kill`) does not ask; it leaves with status 1
// and says why on standard error.
class QuitFlow : public QObject {
  Q_OBJECT

 public:
  // `announce(quitting)` tells copies started meanwhile whether this one is quitting (the lock's
  // note). `program` starts the line on standard error.
  // REQUIRES: `controller` and `window` outlive the flow.
  QuitFlow(GameController& controller, GameWindow& window, std::function<void(bool)> announce,
           std::string program, std::string saveFile);

  // A quit from the window (the red dot, Ctrl+Q, the window manager's close).
  void quit() { _start(true); }
  // A quit from a signal.
  void quitWithoutAsking() { _start(false); }

  // Asks the question itself; tests replace it. True: quit and lose the changes.
  void setAsk(std::function<bool()> ask) { ask_ = std::move(ask); }

 private:
  void _start(bool mayAsk);
  void _finished(bool saved, bool mayAsk);
  bool _askToLoseChanges();

  GameController& controller_;
  GameWindow& window_;
  std::function<void(bool)> announce_;
  std::string program_;
  std::string saveFile_;
  std::function<bool()> ask_;
  bool quitting_ = false;
};

}  // namespace hedgeloom
