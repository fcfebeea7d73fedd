// SPDX-License-Identifier: GPL-3.0-or-later
// How a click on the garden's stock rail locks the seed for planting.
#include "ui/views/seed_stock.h"

#include "app/controller/game_controller.h"
#include "core/content/plants.h"
#include "core/garden/inventory.h"
#include "core/l10n/entity_catalog.h"
#include "core/l10n/l10n.h"

namespace hedgeloom {

// The line is logged before the selection changes, so the one notification of selectSeed shows
// both.
void onSelectSeed(GameController& controller, const std::string& id) {
  if (controller.ctx().selectedSeed == id) {
    controller.ctx().log.log(msg("ui_seed_cleared"), LogKind::dim);
    controller.selectSeed(std::nullopt);
    return;
  }
  std::string line;
  if (isHiveStock(id)) {
    line = msg("ui_ready_to_place_hive",
               {{"emoji", hiveStockEmoji()}, {"name", itemName(kHiveStockId)}});
  } else {
    const PlantDef* plant = findPlant(id);
    const std::string emoji = plant ? plant->emoji : "?";
    line = stockCount(controller.state(), id) < 1
               ? msg("ui_seed_empty", {{"emoji", emoji}, {"id", id}})
               : msg("ui_ready_to_plant", {{"emoji", emoji}, {"name", plantName(id)}});
  }
  controller.ctx().log.log(line, LogKind::dim);
  controller.selectSeed(id);
}

}  // namespace hedgeloom
