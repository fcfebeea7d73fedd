// SPDX-License-Identifier: GPL-3.0-or-later
// How a tab's view follows the game: after every change while it is shown.
#pragma once

#include <functional>

class QWidget;

namespace hedgeloom {

class GameController;

// Runs `refresh` after every change of the game. A view that has been shown and is hidden now
// (the window collapsed, or the game hidden behind its cover) skips the changes and is brought up
// to date once, when it is shown again: an idle hidden window does no work for it every second.
// A view never shown yet (a test's, or one being built) follows every change.
void refreshOnChange(QWidget& view, GameController& controller, std::function<void()> refresh);

}  // namespace hedgeloom
