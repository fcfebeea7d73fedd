// SPDX-License-Identifier: GPL-3.0-or-later
// A click on a plot of the garden grid: runs the plot's command through the controller.
#include "ui/views/plot_click.h"

#include "app/controller/game_controller.h"

namespace hedgeloom {

void onSlotClick(GameController& controller, int64_t index) {
  const auto command =
      slotClickCommand(controller.state(), index, controller.now(), controller.ctx().selectedSeed);
  if (command) controller.runCommand(command->line, command->echo);
}

}  // namespace hedgeloom
