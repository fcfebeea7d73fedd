// SPDX-License-Identifier: GPL-3.0-or-later
// The tools: watering charges, fertilizer, pesticide, blast charges and hives.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/models/game_state.h"

namespace hedgeloom {

// One tool. Immutable.
struct ItemDef {
  std::string id;  // part of the save format: keys of the `items` bag
  std::string emoji;
  int64_t buyPrice = 0;    // list price, before the regulars-card discount
  int64_t scrapPrice = 0;  // paid per unit sold back
  int64_t unlockLevel = 0;
  std::optional<std::string> requiresUpgrade;  // upgrade that must be owned before buying
};

// All tools keyed by id, in shop order (5 rows).
const OrderedMap<ItemDef>& items();
// The tool ids in table order.
const std::vector<std::string>& itemIds();
// The tool `id`, or nullptr when there is none.
const ItemDef* findItem(std::string_view id);
// The emoji of tool `id`, or "?" when there is none.
std::string itemEmoji(std::string_view id);

}  // namespace hedgeloom
