// SPDX-License-Identifier: GPL-3.0-or-later
// Market commands: buy, sell, shop, tools.
#include <algorithm>
#include <array>
#include <utility>

#include "core/commands/router.h"
#include "core/content/items.h"
#include "core/content/plants.h"
#include "core/content/recipes.h"
#include "core/content/shops.h"
#include "core/content/upgrade_effects.h"
#include "core/content/upgrades.h"
#include "core/garden/farmer.h"
#include "core/garden/inventory.h"
#include "core/garden/market.h"
#include "core/garden/quests.h"
#include "core/garden/upgrade_purchase.h"
#include "core/l10n/entity_catalog.h"
#include "core/l10n/l10n.h"
#include "core/util/saturating.h"
#include "core/util/text.h"

namespace hedgeloom {
namespace {

// Words players type for tools and upgrades, and the ids they stand for.
// clang-format off
constexpr std::array<std::pair<std::string_view, std::string_view>, 33> kBuyAliases = {{
    {"water",    "watercan"},     {"waters",   "watercan"},     {"can",      "watercan"},
    {"fert",     "fertilizer"},
    {"spray",    "pesticide"},    {"pest",     "pesticide"},
    {"blast",    "dynamite"},     {"bomb",     "dynamite"},     {"tnt",      "dynamite"},
    {"calendar", "weathercal"},   {"almanac",  "weathercal"},   {"forecast", "weathercal"},
    {"loyalty",  "loyalcard"},    {"loyal",    "loyalcard"},    {"card",     "loyalcard"},
    {"regulars", "loyalcard"},
    {"cooking",  "cookskill"},    {"chef",     "cookskill"},    {"cookery",  "cookskill"},
    {"skill",    "cookskill"},
    {"picking",  "harvestskill"}, {"picker",   "harvestskill"}, {"reaping",  "harvestskill"},
    {"bumper",   "harvestskill"},
    {"yield",    "yieldskill"},   {"heavier",  "yieldskill"},   {"bushel",   "yieldskill"},
    {"basket",   "yieldskill"},
    {"hive",     "hive"},         {"bees",     "hive"},         {"bee",      "hive"},
    {"ul",       "hive"},
    {"beehive",  "beehive"},
}};
// clang-format on

// The one tool that needs upgrade `upgradeId`, or nullptr when none or several do.
const ItemDef* onlyToolRequiring(std::string_view upgradeId) {
  const ItemDef* found = nullptr;
  for (const auto& [id, item] : items()) {
    // An item that needs no upgrade holds an empty optional, which is unequal to any id and so is
    // skipped.
    if (item.requiresUpgrade != upgradeId) continue;
    // With a second match the upgrade no longer points to one tool, and buyItem() falls back to
    // buying the upgrade itself.
    if (found) return nullptr;
    found = &item;
  }
  return found;
}

}  // namespace

// Lowercases the text and swaps a whole-word alias for its id: "TNT" becomes "tnt", then
// "dynamite". Other words come back lowercased for the caller's lookups to judge, and absent text
// gives an empty id. The handlers resolve a word and buyItem() resolves it again, so no alias
// target may itself be an alias for a different id.
std::string CommandRouter::_resolveBuyId(std::optional<std::string_view> text) {
  std::string id = text ? toLower(*text) : std::string();
  for (const auto& [alias, target] : kBuyAliases) {
    if (alias == id) return std::string(target);
  }
  return id;
}

std::string CommandRouter::_shopName(const ShopEntry& entry) {
  // Any kind other than "plant" is named from the item catalog.
  return entry.kind == "plant" ? plantName(entry.id) : itemName(entry.id);
}

// Buys in a fixed order of checks: upgrade, known entry, unlocked, affordable. Credits and stock
// change only after all of them pass, so each early return leaves the state as it was. preferView
// names the tab to switch to after a purchase; without it the current view stays.
void CommandRouter::buyItem(std::optional<std::string> text, std::optional<std::string> preferView,
                            int64_t count) {
  const std::string id = _resolveBuyId(text);
  GameState& state = ctx_.state;

  if (findUpgrade(id)) {
    // Once the hive upgrade is owned, "buy hive" means another beehive.
    const ItemDef* tool = upgradeOwned(state, id) ? onlyToolRequiring(id) : nullptr;
    if (tool) {
      // The count goes along to the tool, while buyUpgrade() takes none, so an upgrade is bought
      // once whatever number was typed.
      buyItem(tool->id, preferView, count);
    } else {
      buyUpgrade(id);
    }
    return;
  }

  const ShopEntry* entry = findShopEntry(id);
  if (!entry) {
    _log(msg("item_unknown", {{"id", id}}), LogKind::error);
    return;
  }
  const bool isPlant = entry->kind == "plant";
  const std::string name = _shopName(*entry);
  const bool unlocked = isPlant ? plantUnlocked(state, id) : itemUnlocked(state, id);
  if (!unlocked) {
    // A plant leaves this null and so gets the level message below.
    const ItemDef* item = isPlant ? nullptr : findItem(id);
    // The upgrade is named only while it is missing; an item that stays locked with its upgrade
    // owned falls through to the level message.
    if (item && item->requiresUpgrade && !upgradeOwned(state, *item->requiresUpgrade)) {
      _log(msg("item_locked_upgrade", {{"emoji", entry->emoji},
                                       {"name", name},
                                       {"upgrade", upgradeName(*item->requiresUpgrade)}}),
           LogKind::error);
    } else {
      _log(msg("item_locked", {{"emoji", entry->emoji},
                               {"name", name},
                               {"need", entry->unlockLevel},
                               {"level", farmerLevel(state)}}),
           LogKind::error);
    }
    return;
  }

  // Plants cost their listed price; a tool's price is worked out from the state as well, so the
  // affordability test must use this value and not the entry's.
  const int64_t price = isPlant ? entry->price : toolBuyPrice(state, entry->price);
  // Credits for a single unit are enough to go on, and the count is cut down below.
  if (state.credits < price) {
    _log(msg("need_credits", {{"cost", price}, {"credits", state.credits}}), LogKind::error);
    return;
  }
  // As many as asked for, or as the credits pay for when that is fewer.
  const int64_t bought = price > 0 ? std::min(count, state.credits / price) : count;
  // With 50 credits, a price of 20 and a count of 5, bought is min(5, 50 / 20) = 2, paid is 40 and
  // 10 credits remain. Because the division rounds down, a positive price can't take more than the
  // credits held. A price of zero skips the division and gives the full count.
  const int64_t paid = saturatingMul(bought, price);
  state.credits -= paid;
  if (isPlant) {
    addStock(state, id, bought);
    // The plant just bought becomes the selected seed, whichever command bought it.
    ctx_.selectedSeed = id;
    // An absent preferView compares unequal to any text, so a plain "buy" does not move the
    // player.
    if (preferView == "shop") ctx_.view = "shop";
  } else {
    bagAdd(state.inventory.items, id, bought);
    if (preferView == "tools") {
      ctx_.toolsMode = "buy";
      ctx_.view = "tools";
    }
  }
  // The credit check has ensured at least one unit, so a count of 1 means exactly one was bought
  // and the unit price is also the total.
  if (count == 1) {
    _log(msg("bought", {{"emoji", entry->emoji}, {"name", name}, {"price", price}}),
         LogKind::success);
    return;
  }
  // The short form is chosen when the credits ran out before the count did; both messages report
  // the total paid, not the unit price.
  _log(msg(bought < count ? "bought_short" : "bought_count", {{"emoji", entry->emoji},
                                                              {"name", name},
                                                              {"n", bought},
                                                              {"asked", count},
                                                              {"price", paid}}),
       LogKind::success);
}

void CommandRouter::buyUpgrade(std::optional<std::string> text) {
  const std::string id = _resolveBuyId(text);
  // Checked here as well as in buyItem(), because "tools upgrade" passes the typed word straight
  // in.
  if (id.empty() || !findUpgrade(id)) {
    _log(msg("item_unknown", {{"id", id.empty() ? std::string("?") : id}}), LogKind::error);
    return;
  }
  UpgradeBuyResult result = purchaseUpgrade(ctx_.state, id, ctx_.now(), *random_);
  if (!result.ok) {
    _log(result.error.value_or(""), LogKind::error);
    return;
  }
  // Reached only after a successful purchase, so a refusal does not switch tabs.
  ctx_.toolsMode = "upgrades";
  ctx_.view = "tools";
  _log(result.message.value_or(""), LogKind::success);
}

void CommandRouter::_cmdSell(const Args& args) {
  const std::string word = args.empty() ? std::string() : toLower(args[0]);
  if (word == "all" || word == "*") {
    _sellAllCrops();
    return;
  }
  // Aliases work for selling too, so "sell tnt" looks for dynamite.
  const std::string id = _resolveBuyId(word);
  if (id.empty()) {
    _log(msg("sell_usage"), LogKind::error);
    return;
  }
  // The amount stays as typed; reading it is left to the selling rules, which also take words such
  // as "all".
  std::optional<std::string_view> quantity;
  if (args.size() > 1) quantity = args[1];

  // The order of lookups decides what is sold: a recipe is turned away first, then tools are
  // tried, and whatever remains goes to sellCrops(), whose error answers an unknown word.
  if (findRecipe(id)) {
    // Dishes are sold only by serving the customers at the counter.
    _log(msg("dish_sell_counter"), LogKind::warning);
    ctx_.kitchenMode = "counter";
    ctx_.view = "kitchen";
    return;
  }
  if (findItem(id)) {
    // Selling tools sends no quest event; only crop sales do.
    ActionResult result = sellTools(ctx_.state, id, quantity);
    if (!result.ok) {
      _log(result.error.value_or(""), LogKind::error);
      return;
    }
    _log(result.message.value_or(""), LogKind::warning);
    return;
  }
  SaleResult result = sellCrops(ctx_.state, id, quantity);
  if (!result.ok) {
    _log(result.error.value_or(""), LogKind::error);
    return;
  }
  _log(result.message.value_or(""), LogKind::success);
  // Reports the number really sold, not the amount typed.
  _questEvent(QuestEvent{"sell", std::nullopt, id, result.details.sold});
}

void CommandRouter::_sellAllCrops() {
  // The ids are held in a list of their own, so the sales below can change the stock without
  // disturbing the loop.
  const std::vector<std::string> owned = ownedStockIds(ctx_.state);
  if (owned.empty()) {
    _log(msg("sold_all_empty"), LogKind::warning);
    return;
  }
  int64_t totalSold = 0;
  int64_t totalEarned = 0;
  int64_t kinds = 0;
  for (const std::string& id : owned) {
    SaleResult result = sellCrops(ctx_.state, id, "all");
    // A kind that can't be sold is passed over and the rest are still tried.
    if (!result.ok) continue;
    const int64_t sold = result.details.sold;
    _log(result.message.value_or(""), LogKind::success);
    _questEvent(QuestEvent{"sell", std::nullopt, id, sold});
    totalSold = saturatingAdd(totalSold, sold);
    totalEarned = saturatingAdd(totalEarned, result.details.earned);
    ++kinds;
  }
  // Stock was listed but no sale went through, which is reported just like having none.
  if (totalSold == 0) {
    _log(msg("sold_all_empty"), LogKind::warning);
    return;
  }
  // With a single kind its own sale line already gives the total.
  if (kinds > 1) {
    _log(msg("sold_all_summary", {{"n", totalSold}, {"earned", totalEarned}}), LogKind::system);
  }
}

// Reads the count at position `at`, passing an absent value when the arguments end before it. It
// logs the error itself, so callers only have to stop on an empty result.
std::optional<int64_t> CommandRouter::_buyCount(const Args& args, size_t at) {
  const std::optional<int64_t> count =
      parseBuyCount(args.size() > at ? std::optional<std::string_view>(args[at]) : std::nullopt);
  if (!count) _log(msg("invalid_quantity"), LogKind::error);
  return count;
}

void CommandRouter::_cmdShop(const Args& args) {
  const std::string sub = args.empty() ? std::string() : args[0];
  if (sub == "buy" || sub == "b") {
    std::optional<std::string_view> typed;
    if (args.size() > 1) typed = args[1];
    const std::string id = _resolveBuyId(typed);
    // In "shop buy grass 10" the arguments are "buy", "grass" and "10", which puts the count at
    // index 2. It is read before anything is bought, so a bad count costs nothing.
    const std::optional<int64_t> count = _buyCount(args, 2);
    if (!count) return;
    if (findItem(id) || findUpgrade(id)) {
      _log(msg("tools_in_tools_tab", {{"id", id}}), LogKind::warning);
      // The purchase still goes ahead after the hint, but the player ends up on the tools tab and
      // not in the shop.
      buyItem(id, "tools", *count);
    } else {
      buyItem(id, "shop", *count);
    }
    return;
  }
  _showView("shop");
  if (sub == "sell" || sub == "s") {
    ctx_.shopMode = "sell";
    _log(msg("header_plant_sell"), LogKind::system);
    return;
  }
  ctx_.shopMode = "buy";
  _log(msg("header_plant_shop"), LogKind::system);
  _log(msg("balance", {{"credits", ctx_.state.credits}}), LogKind::success);
}

void CommandRouter::_cmdTools(const Args& args) {
  const std::string sub = args.empty() ? std::string() : args[0];
  if (sub == "buy" || sub == "b") {
    std::optional<std::string_view> typed;
    if (args.size() > 1) typed = args[1];
    const std::string id = _resolveBuyId(typed);
    const std::optional<int64_t> count = _buyCount(args, 2);
    if (!count) return;
    // The mirror of the shop's test: only plants are sent to the shop tab, and an unknown id goes
    // on to buyItem() to be rejected.
    if (findPlant(id)) {
      _log(msg("plants_in_shop", {{"id", id}}), LogKind::warning);
      buyItem(id, "shop", *count);
    } else {
      buyItem(id, "tools", *count);
    }
    return;
  }
  if (sub == "upgrade" || sub == "upgrades" || sub == "up" || sub == "u") {
    // With an id this buys at once; without one it only opens the list of upgrades.
    if (args.size() > 1) {
      buyUpgrade(args[1]);
      return;
    }
    ctx_.toolsMode = "upgrades";
    _showView("tools");
    _log(msg("header_upgrades"), LogKind::system);
    _log(msg("balance", {{"credits", ctx_.state.credits}}), LogKind::success);
    return;
  }
  _showView("tools");
  if (sub == "sell" || sub == "s") {
    ctx_.toolsMode = "sell";
    _log(msg("header_tool_scrap"), LogKind::warning);
    return;
  }
  ctx_.toolsMode = "buy";
  _log(msg("header_tools"), LogKind::system);
  _log(msg("balance", {{"credits", ctx_.state.credits}}), LogKind::success);
}

// Passes the event to the active quest and logs each resulting line with its own kind.
void CommandRouter::_questEvent(QuestEvent event) {
  for (GameLogLine& line : advanceQuest(ctx_.state, event, ctx_.now(), *random_)) {
    _log(std::move(line.text), line.kind);
  }
}

}  // namespace hedgeloom
