// SPDX-License-Identifier: GPL-3.0-or-later
// A click on a plot of the garden grid: runs the plot's command through the controller.
#pragma once

#include <cstdint>

#include "present/plot_command.h"

namespace hedgeloom {

class GameController;

// Runs the click's command through the controller, so it enters the history and is logged and
// saved like a typed line. A second click on an obstacle sends the same dig again: the
// confirmation.
void onSlotClick(GameController& controller, int64_t index);

}  // namespace hedgeloom
