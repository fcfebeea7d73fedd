// SPDX-License-Identifier: GPL-3.0-or-later
// The shop tab's buy and sell desks.
#include "present/shop_rows.h"

#include "core/commands/terminal_log.h"
#include "core/content/plants.h"
#include "core/content/shops.h"
#include "core/garden/farmer.h"
#include "core/garden/inventory.h"
#include "core/l10n/entity_catalog.h"
#include "core/l10n/l10n.h"

namespace hedgeloom {

// Turns the shop table and the player's stock into panel rows whose taps carry either a command
// string or a log line. The buy desk walks the whole shop table and splits on whether the plant is
// unlocked, while the sell desk walks only the owned ids. Neither changes the state: the rows only
// describe what a click should do.
std::vector<PanelEntry> shopBuyEntries(const GameState& state, const GameMessages& msg) {
  const int64_t level = farmerLevel(state);
  std::vector<PanelEntry> entries;
  for (const auto& [id, entry] : plantShop()) {
    // Each shop id needs a plant entry, because the unlocked row reads its prices from here for
    // the tooltip.
    const PlantDef* plant = findPlant(id);
    const std::string name = plantName(msg, id);
    if (plantUnlocked(state, id)) {
      entries.push_back(PanelRowModel{
          .emoji = entry.emoji,
          .title = name,
          .meta = "(×" + std::to_string(stockCount(state, id)) + ")",
          .value = std::to_string(entry.price) + "$",
          .valueTone = Tone::yellow,
          .tooltip = msg("plant_blurb", {{"buy", plant->buyPrice}, {"sell", plant->sellPrice}}),
          .tap = {.command = "shop buy " + id},
      });
    } else {
      // The tap holds a log message instead of a command, so clicking a locked row explains the
      // level needed and buys nothing.
      entries.push_back(PanelRowModel{
          .emoji = entry.emoji,
          .title = name,
          .meta = msg("ui_locked_lv", {{"level", entry.unlockLevel}}),
          .value = "—",
          .valueTone = Tone::faint,
          .locked = true,
          .tooltip = msg("ui_unlock_tip", {{"emoji", entry.emoji},
                                           {"name", name},
                                           {"level", entry.unlockLevel},
                                           {"lv", level}}),
          .tap = {.log = std::pair{msg("ui_locked_log",
                                       {{"emoji", entry.emoji}, {"level", entry.unlockLevel}}),
                                   std::string(LogKind::warning)}},
      });
    }
  }
  return entries;
}

std::vector<PanelEntry> shopSellEntries(const GameState& state, const GameMessages& msg) {
  const std::vector<std::string> owned = ownedStockIds(state);
  // The note stands in for the rows, so the result has one entry even with no stock.
  if (owned.empty()) return {PanelEmptyModel{msg("ui_shop_sell_empty")}};
  std::vector<PanelEntry> entries;
  for (const std::string& id : owned) {
    const PlantDef& plant = *findPlant(id);
    // For an id "carrot" a tap sends "sell carrot 1" and a shift-tap "sell carrot all".
    entries.push_back(PanelRowModel{
        .emoji = plant.emoji,
        .title = plantName(msg, id),
        .meta = "×" + std::to_string(stockCount(state, id)),
        .value = std::to_string(plant.sellPrice) + "$",
        .valueTone = Tone::green,
        .tooltip = msg("ui_shop_sell_tip"),
        .tap = {.command = "sell " + id + " 1"},
        .shiftTap = RowAction{.command = "sell " + id + " all"},
    });
  }
  return entries;
}

}  // namespace hedgeloom
