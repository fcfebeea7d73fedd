// SPDX-License-Identifier: GPL-3.0-or-later
// What the garden's stock rail offers: its ids and what each seed button shows.
#include "present/seed_stock.h"

#include "core/content/items.h"
#include "core/content/plants.h"
#include "core/garden/inventory.h"
#include "core/l10n/entity_catalog.h"
#include "core/l10n/l10n.h"

namespace hedgeloom {

// Works out which ids the stock rail lists and what each of its buttons says. The hive seed is
// counted among the items, not the plant stock, so stockIds appends it by hand and seedButtonFace
// branches on the same split.
std::vector<std::string> stockIds(const GameState& state) {
  std::vector<std::string> ids = ownedStockIds(state);
  if (itemCount(state, kHiveSeedId) >= 1) ids.emplace_back(kHiveSeedId);
  return ids;
}

SeedButtonFace seedButtonFace(const GameState& state, const std::string& id,
                              const GameMessages& msg) {
  SeedButtonFace face;
  std::string blurb;
  std::string action;
  if (isHiveSeed(id)) {
    face.emoji = itemEmoji(id);
    face.name = itemName(msg, id);
    face.count = itemCount(state, id);
    blurb = itemBlurb(msg, id);
    action = msg(face.count < 1 ? "ui_hive_empty" : "ui_stock_tip_hive");
  } else {
    const PlantDef* plant = findPlant(id);
    face.emoji = plant ? plant->emoji : "?";
    face.name = plantName(msg, id);
    face.count = stockCount(state, id);
    // An id with no plant entry leaves the blurb empty, so the tip keeps its three lines with a
    // blank middle one.
    if (plant) blurb = msg("plant_blurb", {{"buy", plant->buyPrice}, {"sell", plant->sellPrice}});
    action = msg(face.count < 1 ? "ui_stock_tip_empty" : "ui_stock_tip_lock");
  }
  // The same test picked the action line above, so the faded look and the tip agree.
  face.empty = face.count < 1;
  face.tip = msg("ui_stock_tip_header",
                 {{"emoji", face.emoji}, {"name", face.name}, {"qty", face.count}}) +
             "\n" + blurb + "\n" + action;
  return face;
}

}  // namespace hedgeloom
