// What the garden's stock rail offers and how a click on it locks the seed for planting.
#include "ui/views/seed_stock.h"

#include "app/controller/game_controller.h"
#include "core/content/items.h"
#include "core/content/plants.h"
#include "core/garden/inventory.h"
#include "core/l10n/entity_catalog.h"
#include "core/l10n/l10n.h"

namespace hedgeloom {

namespace {

constexpr const char* kHive = "beehive";

std::string hiveEmoji() {
  const ItemDef* hive = findItem(kHive);
  return hive ? hive->emoji : "?";
}

}  // namespace

std::vector<std::string> _stockIds(const GameState& state) {
  std::vector<std::string> ids = ownedStockIds(state);
  if (itemCount(state, kHive) >= 1) ids.emplace_back(kHive);
  return ids;
}

bool _isHiveStock(std::string_view id) {
  return id == kHive;
}

// The line is logged before the selection changes, so the one notification of selectSeed shows
// both.
void _onSelectSeed(GameController& controller, const std::string& id) {
  if (controller.ctx().selectedSeed == id) {
    controller.ctx().log.log(msg("ui_seed_cleared"), LogKind::dim);
    controller.selectSeed(std::nullopt);
    return;
  }
  std::string line;
  if (_isHiveStock(id)) {
    line = msg("ui_ready_to_place_hive", {{"emoji", hiveEmoji()}, {"name", itemName(kHive)}});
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

SeedButtonFace seedButtonFace(const GameState& state, const std::string& id) {
  SeedButtonFace face;
  std::string blurb;
  std::string action;
  if (_isHiveStock(id)) {
    face.emoji = hiveEmoji();
    face.name = itemName(id);
    face.count = itemCount(state, id);
    blurb = itemBlurb(id);
    action = msg(face.count < 1 ? "ui_hive_empty" : "ui_stock_tip_hive");
  } else {
    const PlantDef* plant = findPlant(id);
    face.emoji = plant ? plant->emoji : "?";
    face.name = plantName(id);
    face.count = stockCount(state, id);
    if (plant) blurb = msg("plant_blurb", {{"buy", plant->buyPrice}, {"sell", plant->sellPrice}});
    action = msg(face.count < 1 ? "ui_stock_tip_empty" : "ui_stock_tip_lock");
  }
  face.empty = face.count < 1;
  face.tip = msg("ui_stock_tip_header",
                 {{"emoji", face.emoji}, {"name", face.name}, {"qty", face.count}}) +
             "\n" + blurb + "\n" + action;
  return face;
}

}  // namespace hedgeloom
