// SPDX-License-Identifier: GPL-3.0-or-later
// The tools tab's buy desk, scrap desk and upgrade list.
#include "present/tools_rows.h"

#include "core/commands/terminal_log.h"
#include "core/content/items.h"
#include "core/content/shops.h"
#include "core/content/upgrade_effects.h"
#include "core/content/upgrades.h"
#include "core/garden/farmer.h"
#include "core/garden/inventory.h"
#include "core/l10n/entity_catalog.h"
#include "core/l10n/l10n.h"

namespace hedgeloom {

namespace {

// Turns the game state into rows for three lists: tools to buy, owned items to scrap, and
// upgrades. Each builder walks a content table in that table's order, reads counts, tiers and the
// farmer's level from the state, and only describes what it finds; the state is never changed
// here. A row acts through its tap: an available one carries a command or a mode to show, while a
// locked one carries nothing but a warning for the log. The builders share no data, so they can be
// called in any order.
RowAction warn(std::string text) {
  return RowAction{.log = std::pair{std::move(text), std::string(LogKind::warning)}};
}

// A row that is not available yet: the lock in the meta, a dash for the value.
PanelRowModel lockedRow(std::string emoji, std::string title, std::string meta, std::string tooltip,
                        RowAction tap) {
  // Designated initializers must follow the field order of PanelRowModel. Fields left out keep
  // their defaults; the upgrade list fills in effect afterwards.
  return PanelRowModel{.emoji = std::move(emoji),
                       .title = std::move(title),
                       .meta = std::move(meta),
                       .value = "—",
                       .valueTone = Tone::faint,
                       .locked = true,
                       .tooltip = std::move(tooltip),
                       .tap = std::move(tap)};
}

}  // namespace

std::vector<PanelEntry> toolsBuyEntries(const GameState& state, const GameMessages& msg) {
  const int64_t level = farmerLevel(state);
  std::vector<PanelEntry> entries;
  for (const auto& [id, entry] : toolShop()) {
    // Every id in the shop table must also be a known item, because the lookup is dereferenced
    // without a check.
    const ItemDef& item = *findItem(id);
    const std::string name = itemName(msg, id);
    if (itemUnlocked(state, id)) {
      // The price goes through toolBuyPrice with the state instead of showing entry.price
      // directly. A tool without a scrap price shows 0 in the tooltip.
      entries.push_back(PanelRowModel{
          .emoji = entry.emoji,
          .title = name,
          .meta = "(×" + std::to_string(itemCount(state, id)) + ")",
          .value = std::to_string(toolBuyPrice(state, entry.price)) + "$",
          .valueTone = Tone::yellow,
          .tooltip = itemBlurb(msg, id) + "\n" +
                     msg("ui_tools_buy_tip", {{"price", entry.scrapPrice.value_or(0)}}),
          .tap = {.command = "tools buy " + id},
      });
      continue;
    }
    // A missing upgrade is what the player must fix first, so it is named before the level.
    if (item.requiresUpgrade && upgradeTier(state, *item.requiresUpgrade) < 1) {
      // requiresUpgrade holds a value here, and tier 0 means the upgrade has not been bought.
      const std::string upgrade = upgradeName(msg, *item.requiresUpgrade);
      entries.push_back(lockedRow(
          entry.emoji, name, msg("ui_locked_upgrade", {{"name", upgrade}}),
          msg("ui_unlock_upgrade_tip",
              {{"emoji", entry.emoji}, {"name", name}, {"upgrade", upgrade}}),
          warn(msg("ui_locked_upgrade_log", {{"emoji", entry.emoji}, {"upgrade", upgrade}}))));
      continue;
    }
    // Reached when the item is locked but no required upgrade is missing, so the level is given as
    // the reason. With unlock level 5 and a level 3 farmer, the meta names 5 and the tooltip gets
    // both numbers.
    entries.push_back(lockedRow(
        entry.emoji, name, msg("ui_locked_lv", {{"level", entry.unlockLevel}}),
        msg("ui_unlock_tip",
            {{"emoji", entry.emoji}, {"name", name}, {"level", entry.unlockLevel}, {"lv", level}}),
        warn(msg("ui_locked_log", {{"emoji", entry.emoji}, {"level", entry.unlockLevel}}))));
  }
  return entries;
}

std::vector<PanelEntry> toolsSellEntries(const GameState& state, const GameMessages& msg) {
  std::vector<PanelEntry> entries;
  // Walks all item ids, not the tool shop, so an owned item is listed even if the shop does not
  // offer it.
  for (const std::string& id : itemIds()) {
    const int64_t count = itemCount(state, id);
    // Skipping items with a count of zero is what lets the empty check after the loop mean that
    // nothing is owned.
    if (count < 1) continue;
    const ItemDef& item = *findItem(id);
    entries.push_back(PanelRowModel{
        .emoji = item.emoji,
        .title = itemName(msg, id),
        .meta = "×" + std::to_string(count),
        .value = std::to_string(item.scrapPrice) + "$",
        .valueTone = Tone::green,
        .tooltip = msg("ui_tools_sell_tip", {{"price", item.scrapPrice}, {"buy", item.buyPrice}}),
        .tap = {.command = "sell " + id + " 1"},
        .shiftTap = RowAction{.command = "sell " + id + " all"},
    });
  }
  // Must come before the warning is inserted, since the list is never empty after that.
  if (entries.empty()) return {PanelEmptyModel{msg("ui_tools_sell_empty")}};
  entries.insert(entries.begin(), PanelEmptyModel{msg("ui_tools_scrap_warn")});
  return entries;
}

std::vector<PanelEntry> toolsUpgradeEntries(const GameState& state, const GameMessages& msg) {
  const int64_t level = farmerLevel(state);
  std::vector<PanelEntry> entries = {PanelEmptyModel{msg("ui_upgrades_hint")}};
  for (const std::string& id : upgradeIds()) {
    const UpgradeDef& upgrade = *findUpgrade(id);
    const std::string name = upgradeName(msg, id);
    const int64_t owned = upgradeTier(state, id);
    // With three tiers, owning 3 ends here, while owning 2 goes on to read tiers[2], the third
    // one. This check keeps that index in range.
    if (owned >= static_cast<int64_t>(upgrade.tiers.size())) {
      const std::string status = upgradeStatusLabel(id, owned, msg);
      entries.push_back(PanelRowModel{
          .emoji = upgrade.emoji,
          .title = name,
          .meta = msg("ui_upgrade_max", {{"tier", owned}}),
          .value = status,
          .valueTone = Tone::green,
          .tooltip = msg("ui_upgrade_owned_tip",
                         {{"blurb", upgradeBlurb(msg, id)}, {"tier", owned}, {"status", status}}),
          // A full weather calendar is still useful: it shows the forecast.
          .tap = id == "weathercal" ? RowAction{.command = "forecast"}
                                    : RowAction{.toolsMode = "upgrades"},
      });
      continue;
    }
    const UpgradeTierDef& next = upgrade.tiers[static_cast<size_t>(owned)];
    // Uses the next tier, not the owned one, so the row shows what the purchase would bring.
    const std::string effect = upgradeStatusLabel(id, next.tier, msg);
    if (level < next.level) {
      PanelRowModel row = lockedRow(
          upgrade.emoji, name, msg("ui_locked_lv", {{"level", next.level}}),
          msg("ui_unlock_tip",
              {{"emoji", upgrade.emoji}, {"name", name}, {"level", next.level}, {"lv", level}}),
          warn(msg("ui_locked_log", {{"emoji", upgrade.emoji}, {"level", next.level}})));
      // lockedRow takes no effect, so it is set before the row is moved into the list.
      row.effect = effect;
      entries.push_back(std::move(row));
      continue;
    }
    // Only the level has been checked by now, not the player's money, so the row offers its
    // command whatever the balance.
    entries.push_back(PanelRowModel{
        .emoji = upgrade.emoji,
        .title = name,
        .meta = msg(owned == 0 ? "ui_upgrade_unlock" : "ui_upgrade_to", {{"tier", next.tier}}),
        .value = std::to_string(next.price) + "$",
        .valueTone = Tone::yellow,
        .tooltip = msg("ui_upgrade_buy_tip", {{"blurb", upgradeBlurb(msg, id)},
                                              {"tier", next.tier},
                                              {"status", effect},
                                              {"owned", owned}}),
        .effect = effect,
        .tap = {.command = "tools upgrade " + id},
    });
  }
  return entries;
}

}  // namespace hedgeloom
