// SPDX-License-Identifier: GPL-3.0-or-later
// The shop listings built from the plant and tool tables.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/models/game_state.h"

namespace hedgeloom {

// One row of a shop listing. Locked rows stay listed; gates apply when buying and drawing.
struct ShopEntry {
  std::string kind;  // "plant" or "item"
  std::string id;
  std::string emoji;
  int64_t price = 0;                  // the undiscounted buy price
  std::optional<int64_t> scrapPrice;  // set on "item" rows only
  int64_t unlockLevel = 0;
};

// A fresh listing of every plant, in plant order.
OrderedMap<ShopEntry> buildPlantShop();
// A fresh listing of every tool, in tool order.
OrderedMap<ShopEntry> buildToolShop();

// The listings, built once: plants (23), tools (5), and both for buying (tools first, 28).
const OrderedMap<ShopEntry>& plantShop();
const OrderedMap<ShopEntry>& toolShop();
const OrderedMap<ShopEntry>& buyShop();

// The `buyShop` row of `id`, or nullptr when there is none.
const ShopEntry* findShopEntry(std::string_view id);

}  // namespace hedgeloom
