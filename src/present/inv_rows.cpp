// SPDX-License-Identifier: GPL-3.0-or-later
// The inventory tab's rows and their jumps to the garden, shop, tools and kitchen tabs.
#include "present/inv_rows.h"

#include <algorithm>

#include "core/commands/terminal_log.h"
#include "core/content/items.h"
#include "core/content/plants.h"
#include "core/content/recipes.h"
#include "core/content/upgrade_effects.h"
#include "core/content/upgrades.h"
#include "core/garden/farmer.h"
#include "core/garden/inventory.h"
#include "core/garden/quests.h"
#include "core/kitchen/cooking.h"
#include "core/l10n/entity_catalog.h"
#include "core/l10n/l10n.h"
#include "core/util/saturating.h"

namespace hedgeloom {

namespace {

// Builds the inventory list as plain row values and leaves the game state as it was. invEntries
// puts the balance and quest rows first, then gathers the owned plants, tools, upgrades and dishes
// as lists of ids. Each list that is not empty becomes a heading followed by one row per id, made
// by the helper for that kind. The helpers take a definition by reference, so invEntries has to
// look the id up first. Clicks are stored in the rows as RowAction values that name the tab to
// open; nothing here switches tabs.
PanelRowModel plantRow(const GameState& state, const PlantDef& plant, const GameMessages& msg) {
  const std::string name = plantName(msg, plant.id);
  return PanelRowModel{
      .emoji = plant.emoji,
      .title = name,
      .meta = msg("ui_meta_stock"),
      .value = "×" + std::to_string(stockCount(state, plant.id)),
      .valueTone = Tone::bright,
      .tooltip = msg("plant_blurb", {{"buy", plant.buyPrice}, {"sell", plant.sellPrice}}) + "\n" +
                 msg("ui_inv_plant_tip"),
      .tap = {.selectSeed = plant.id, .view = "garden"},
      .shiftTap = RowAction{.shopMode = "sell", .view = "shop"},
  };
}

// Starts every item as something to sell on the tools tab, then changes the clicks for hive seeds,
// which can also be picked for the garden.
PanelRowModel toolRow(const GameState& state, const ItemDef& item, const GameMessages& msg) {
  const bool hive = isHiveSeed(item.id);
  const std::string name = itemName(msg, item.id);
  PanelRowModel row{
      .emoji = item.emoji,
      .title = name,
      .meta = "×" + std::to_string(itemCount(state, item.id)),
      .value = msg("ui_inv_scrap_price", {{"price", item.scrapPrice}}),
      .valueTone = Tone::yellow,
      .tooltip = itemBlurb(msg, item.id) + "\n" + msg(hive ? "ui_inv_hive_tip" : "ui_inv_tool_tip"),
      .tap = {.toolsMode = "sell", .view = "tools"},
  };
  // The selling jump has to be copied to shiftTap before tap is replaced, or it would be lost.
  // Other items leave shiftTap unset, so Shift makes no difference for them.
  if (hive) {
    row.shiftTap = row.tap;
    row.tap = RowAction{.selectSeed = item.id, .view = "garden"};
  }
  return row;
}

PanelRowModel upgradeRow(const GameState& state, const UpgradeDef& upgrade,
                         const GameMessages& msg) {
  // Read once, so the detail, the status and the tooltip all speak of the same tier.
  const int64_t tier = upgradeTier(state, upgrade.id);
  const std::string status = upgradeStatusLabel(upgrade.id, tier, msg);
  return PanelRowModel{
      .emoji = upgrade.emoji,
      .title = upgradeName(msg, upgrade.id),
      .meta = msg("ui_upgrade_tier_meta", {{"tier", tier}}),
      .value = status,
      .valueTone = Tone::green,
      .tooltip =
          msg("ui_upgrade_owned_tip",
              {{"blurb", upgradeBlurb(msg, upgrade.id)}, {"tier", tier}, {"status", status}}),
      .tap = {.toolsMode = "upgrades", .view = "tools"},
  };
}

// The count is the whole stock but the pay is for a single dish: three dishes at 12 each show "×3"
// and "+~12$", not 36.
PanelRowModel dishRow(const GameState& state, const RecipeDef& recipe, const GameMessages& msg) {
  return PanelRowModel{
      .emoji = recipe.emoji,
      .title = recipeName(msg, recipe.id),
      .meta = "×" + std::to_string(pantryCount(state, recipe.id)),
      .value = "+~" + std::to_string(recipePayPerDish(recipe)) + "$",
      .valueTone = Tone::green,
      .tooltip = msg("ui_inv_dish_tip"),
      .tap = {.kitchenMode = "counter", .view = "kitchen"},
  };
}

}  // namespace

std::vector<PanelEntry> invEntries(const GameState& state, TimeMs now, const GameMessages& msg) {
  std::vector<PanelEntry> entries;
  // This row and the quest row set no tap, so a click on them carries an empty action.
  entries.push_back(PanelRowModel{
      .emoji = "💰",
      .title = msg("ui_inv_balance", {{"level", farmerLevel(state)}}),
      .value = std::to_string(state.credits) + "$",
      .valueTone = Tone::yellow,
  });

  const std::optional<QuestState>& quest = state.quest;
  PanelRowModel questRow{.emoji = "📜", .valueTone = Tone::blue};
  if (quest) {
    questRow.title = quest->label;
    questRow.meta = std::to_string(quest->progress) + "/" + std::to_string(quest->need);
    questRow.value = creditGainText(quest->reward);
  } else {
    questRow.title = msg("ui_inv_quest_wait");
    // A ready time already past gives a negative difference, which is raised to zero: ready at
    // 1000 with now at 4000 shows a wait of 0, not -3000.
    questRow.meta = formatDur(msg, std::max<TimeMs>(0, saturatingSub(state.questReadyAt, now)));
  }
  entries.push_back(std::move(questRow));

  const std::vector<std::string> plantList = ownedStockIds(state);
  std::vector<std::string> toolList;
  for (const auto& [id, count] : state.inventory.items) {
    // Keys that are not tools have no price or name to show.
    if (count > 0 && findItem(id)) toolList.push_back(id);
  }
  // Sorting by id keeps the row order independent of the order in which the inventory yields its
  // items.
  std::sort(toolList.begin(), toolList.end());
  std::vector<std::string> upgradeList;
  // Upgrades are not sorted; they keep the order of upgradeIds, and tier 0 counts as not owned.
  for (const std::string& id : upgradeIds()) {
    if (upgradeTier(state, id) > 0) upgradeList.push_back(id);
  }
  const std::vector<std::string> dishList = ownedPantryIds(state);

  if (!plantList.empty()) {
    entries.push_back(PanelSectionModel{msg("ui_inv_plants")});
    for (const std::string& id : plantList) entries.push_back(plantRow(state, *findPlant(id), msg));
  }
  if (!toolList.empty()) {
    entries.push_back(PanelSectionModel{msg("ui_inv_tools")});
    // The lookup cannot miss here, because toolList took only ids that findItem knows.
    for (const std::string& id : toolList) entries.push_back(toolRow(state, *findItem(id), msg));
  }
  if (!upgradeList.empty()) {
    entries.push_back(PanelSectionModel{msg("ui_inv_upgrades")});
    for (const std::string& id : upgradeList) {
      entries.push_back(upgradeRow(state, *findUpgrade(id), msg));
    }
  }
  if (!dishList.empty()) {
    entries.push_back(PanelSectionModel{msg("ui_inv_dishes")});
    for (const std::string& id : dishList) entries.push_back(dishRow(state, *findRecipe(id), msg));
  }
  // The four lists are tested rather than entries, which already holds the balance and quest rows
  // and so is never empty.
  if (plantList.empty() && toolList.empty() && upgradeList.empty() && dishList.empty()) {
    entries.push_back(PanelEmptyModel{msg("ui_inv_empty")});
  }
  return entries;
}

}  // namespace hedgeloom
