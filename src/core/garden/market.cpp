// SPDX-License-Identifier: GPL-3.0-or-later
// Selling crops and scrapping tools for credits, and reading the quantity a player asks for.
#include "core/garden/market.h"

#include "core/content/items.h"
#include "core/content/plants.h"
#include "core/garden/inventory.h"
#include "core/l10n/l10n.h"
#include "core/util/saturating.h"
#include "core/util/text.h"

namespace hedgeloom {
namespace {

// What differs between selling crops and scrapping tools.
struct SaleKind {
  Bag& bag;
  // Must not refer to the key stored in the bag: selling the last unit removes that key, and the
  // id is still read afterwards for the message and the result.
  const std::string& id;
  std::string_view doneKey;  // "sold" or "scrapped"
  const std::string& emoji;
  int64_t unitPrice;
};

// The steps both sales share once the id is known to exist.
SaleResult sell(const SaleKind& sale, std::optional<std::string_view> quantity, int64_t& credits) {
  // Read before anything is taken, because both "all" and the shortage message need the count from
  // before the sale.
  int64_t owned = bagCount(sale.bag, sale.id);
  std::optional<int64_t> q = detail::parseQty(quantity, owned);
  // Asking for "all" with nothing owned gives 0 and ends here as an invalid quantity, not as a
  // shortage.
  if (!q || *q <= 0) return ActionResult::failure(msg("invalid_quantity"));
  // Credits change only after bagTake has succeeded, so a refused sale leaves both bag and balance
  // as they were.
  if (owned < *q || !bagTake(sale.bag, sale.id, *q)) {
    return ActionResult::failure(msg("only_have", {{"have", owned}, {"id", sale.id}}));
  }
  // Product and balance both saturate, so a huge sale stops at the limit instead of wrapping
  // round. Three units at price 4 earn 12.
  int64_t earned = saturatingMul(*q, sale.unitPrice);
  credits = saturatingAdd(credits, earned);
  int64_t left = bagCount(sale.bag, sale.id);
  return SaleResult::success(msg(sale.doneKey, {{"emoji", sale.emoji},
                                                {"n", *q},
                                                {"price", sale.unitPrice},
                                                {"earned", earned},
                                                {"left", left}}),
                             Sale{*q, earned, sale.id});
}

}  // namespace

// Zero and negative numbers pass through unchanged; `sell` turns them down.
std::optional<int64_t> detail::parseQty(std::optional<std::string_view> argument, int64_t owned) {
  if (!argument) return 1;
  if (*argument == "all") return owned;
  return parseInt(*argument);
}

// Has no "all" case, since a purchase has no owned count to refer to, and unlike parseQty it
// rejects numbers below 1 itself.
std::optional<int64_t> parseBuyCount(std::optional<std::string_view> argument) {
  if (!argument) return 1;
  const std::optional<int64_t> count = parseInt(*argument);
  if (!count || *count < 1) return std::nullopt;
  return count;
}

SaleResult sellCrops(GameState& state, const std::string& plantId,
                     std::optional<std::string_view> quantity) {
  const PlantDef* plant = findPlant(plantId);
  if (!plant) return ActionResult::failure(msg("crop_unknown", {{"plantId", plantId}}));
  // The sale holds references to the bag, the id and the table's emoji, so it must not outlive
  // this call.
  SaleKind sale{state.inventory.stock, plantId, "sold", plant->emoji, plant->sellPrice};
  SaleResult result = sell(sale, quantity, state.credits);
  // Counts units, not credits: selling 3 crops adds 3 whatever their price. Failed sales add
  // nothing.
  if (result.ok) state.stats.sold = saturatingAdd(state.stats.sold, result.details.sold);
  return result;
}

SaleResult sellTools(GameState& state, const std::string& itemId,
                     std::optional<std::string_view> quantity) {
  const ItemDef* item = findItem(itemId);
  if (!item) return ActionResult::failure(msg("tool_unknown", {{"itemId", itemId}}));
  SaleKind sale{state.inventory.items, itemId, "scrapped", item->emoji, item->scrapPrice};
  // Scrapped tools stay out of `stats.sold`, which counts crops alone.
  return sell(sale, quantity, state.credits);
}

}  // namespace hedgeloom
