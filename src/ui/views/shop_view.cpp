// SPDX-License-Identifier: GPL-3.0-or-later
// The shop tab's buy and sell desks.
#include "ui/views/shop_view.h"

#include "app/controller/game_controller.h"
#include "present/shop_rows.h"

namespace hedgeloom {

// Describes the shop tab as one value: its id, the context member that holds the chosen desk, a
// callback that switches desks and one that builds the rows from the current state. A subtab other
// than "sell" gets the buy rows.
PanelTab shopTab() {
  return {
      "shop",
      &CommandContext::shopMode,
      [](GameController& controller, const std::string& id) { controller.setShopMode(id); },
      [](GameController& controller, std::string_view subtab) {
        const GameState& state = controller.state();
        return panelItemsFor(subtab == "sell" ? shopSellEntries(state) : shopBuyEntries(state),
                             controller);
      },
  };
}

}  // namespace hedgeloom
