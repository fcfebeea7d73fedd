// SPDX-License-Identifier: GPL-3.0-or-later
// The tools tab's buy desk, scrap desk and upgrade list.
#include "ui/views/tools_view.h"

#include <vector>

#include "app/controller/game_controller.h"
#include "present/tools_rows.h"

namespace hedgeloom {

// Describes the tools tab as data for a TabbedPanelView: where its mode is kept, how a click
// changes it through the controller, and which rows each sub-tab gets.
PanelTab toolsTab() {
  return {
      "tools",
      &CommandContext::toolsMode,
      [](GameController& controller, const std::string& id) { controller.setToolsMode(id); },
      [](GameController& controller, std::string_view subtab) {
        const GameState& state = controller.state();
        // An id other than "sell" and "upgrades" gets the buy rows, so the choice has no failing
        // case.
        const std::vector<PanelEntry> entries = subtab == "sell"       ? toolsSellEntries(state)
                                                : subtab == "upgrades" ? toolsUpgradeEntries(state)
                                                                       : toolsBuyEntries(state);
        return panelItemsFor(entries, controller);
      },
  };
}

}  // namespace hedgeloom
