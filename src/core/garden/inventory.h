// SPDX-License-Identifier: GPL-3.0-or-later
// The inventory's count bags: counting, adding and taking crops, tools and dishes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/models/game_state.h"

namespace hedgeloom {

// One of the three bags of `Inventory`: id → count, never a count below 1.
using Bag = OrderedMap<int64_t>;

// The count of `id`, 0 when absent.
int64_t bagCount(const Bag& bag, const std::string& id);

// Adds `n` to the count of `id`, creating the key when absent. A count that would end below 1
// removes the key instead, and the sum saturates rather than overflow, so the bag stays valid
// whatever `n` is.
void bagAdd(Bag& bag, const std::string& id, int64_t n);

// Takes `n` of `id`: false and no change when the count is below `n` (or `n` is negative);
// otherwise true, and the key is removed when nothing is left.
bool bagTake(Bag& bag, const std::string& id, int64_t n);

// The same operations on the state's `stock` (crops and seeds) and `items` (tools) bags.
int64_t stockCount(const GameState& state, const std::string& plantId);
int64_t itemCount(const GameState& state, const std::string& itemId);
void addStock(GameState& state, const std::string& plantId, int64_t n);
// Adds one tool.
void addItem(GameState& state, const std::string& itemId);
bool takeStock(GameState& state, const std::string& plantId, int64_t n);
bool takeItem(GameState& state, const std::string& itemId, int64_t n = 1);

// The one tool a click on an empty plot places like a seed; part of the save format.
inline constexpr const char* kHiveSeedId = "beehive";
// True exactly for the beehive, the one tool that is chosen and placed like a seed.
bool isHiveSeed(std::string_view id);
// How many of seed `id` can be placed: the beehives owned, or the stock of a crop.
int64_t seedCount(const GameState& state, const std::string& id);

// The plant ids with stock, in plant-table order (ids that are not plants are left out).
std::vector<std::string> ownedStockIds(const GameState& state);

}  // namespace hedgeloom
