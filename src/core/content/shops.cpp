// SPDX-License-Identifier: GPL-3.0-or-later
// The plant, tool and buying listings.
#include "core/content/shops.h"

#include "core/content/items.h"
#include "core/content/plants.h"

namespace hedgeloom {

// Recasts the plant and tool tables as listings of one entry type. The two build functions make a
// fresh map on each call, while plantShop and toolShop keep one each. buyShop joins those two, and
// findShopEntry searches the joined map, so one lookup covers seeds and tools.
OrderedMap<ShopEntry> buildPlantShop() {
  OrderedMap<ShopEntry> shop;
  for (const std::string& id : plantIds()) {
    // The ids come from the same table findPlant searches, so the pointer is not null here.
    const PlantDef& plant = *findPlant(id);
    shop.emplace(
        id, ShopEntry{"plant", id, plant.emoji, plant.buyPrice, std::nullopt, plant.unlockLevel});
  }
  return shop;
}

OrderedMap<ShopEntry> buildToolShop() {
  OrderedMap<ShopEntry> shop;
  for (const auto& [id, item] : items()) {
    shop.emplace(
        id, ShopEntry{"item", id, item.emoji, item.buyPrice, item.scrapPrice, item.unlockLevel});
  }
  return shop;
}

const OrderedMap<ShopEntry>& plantShop() {
  static const OrderedMap<ShopEntry> shop = buildPlantShop();
  return shop;
}

const OrderedMap<ShopEntry>& toolShop() {
  static const OrderedMap<ShopEntry> shop = buildToolShop();
  return shop;
}

const OrderedMap<ShopEntry>& buyShop() {
  static const OrderedMap<ShopEntry> shop = [] {
    // Starting from a copy puts the tools before the plants.
    OrderedMap<ShopEntry> out = toolShop();
    for (const auto& [id, entry] : plantShop()) out.emplace(id, entry);
    return out;
  }();
  return shop;
}

const ShopEntry* findShopEntry(std::string_view id) {
  auto it = buyShop().find(std::string(id));
  return it != buyShop().end() ? &it->second : nullptr;
}

}  // namespace hedgeloom
