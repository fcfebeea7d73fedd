// SPDX-License-Identifier: GPL-3.0-or-later
// Selling crops and scrapping tools for credits, and reading the quantity a player asks for.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/models/game_state.h"

namespace hedgeloom {

// The step below is exposed only so tests can pin it down.
namespace detail {

// The quantity argument of a sale, given `owned` units: none → 1, "all" → `owned`, a whole
// number → itself, anything else → none (an invalid quantity).
std::optional<int64_t> parseQty(std::optional<std::string_view> argument, int64_t owned);

}  // namespace detail

// The count of a purchase ("buy grass 10"): none → 1, a whole number from 1 up → itself, anything
// else → none (an invalid quantity).
std::optional<int64_t> parseBuyCount(std::optional<std::string_view> argument);

// What a sale did: units sold and credits earned, of which crop or tool.
struct Sale {
  int64_t sold = 0;
  int64_t earned = 0;
  std::string id;  // the plant id or the item id
};
using SaleResult = ResultWith<Sale>;

// Sells crops of `plantId` from stock at their sell price. Checks, first failure wins: unknown
// crop, invalid quantity, not enough in stock.
SaleResult sellCrops(GameState& state, const std::string& plantId,
                     std::optional<std::string_view> quantity);

// Sells tools of `itemId` back at their scrap price. Checks as for crops, with the tool's own
// unknown-id message.
SaleResult sellTools(GameState& state, const std::string& itemId,
                     std::optional<std::string_view> quantity);

}  // namespace hedgeloom
