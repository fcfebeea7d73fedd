// SPDX-License-Identifier: GPL-3.0-or-later
// The tool table.
#include "core/content/items.h"

namespace hedgeloom {

namespace {

// Builds the tool table on the first call to items() and answers later lookups from that one copy.
// The id list and findItem both read the map, so a new row reaches them without further edits.
// Nothing changes the table afterwards, so pointers from findItem keep pointing at the same tool.
OrderedMap<ItemDef> buildItems() {
  // clang-format off
  const ItemDef rows[] = {
      // id            emoji  buy  scrap unlock requires upgrade
      {"watercan",   "💧",    3,    1,   0,   std::nullopt},
      {"fertilizer", "🧴",   14,    2,   0,   std::nullopt},
      {"pesticide",  "🧪",    9,    1,   0,   std::nullopt},
      {"dynamite",   "💣",   65,   10,   0,   std::nullopt},
      {"beehive",    "🐝",  970,  110,   0,   "hive"},
  };
  // clang-format on
  OrderedMap<ItemDef> table;
  for (const ItemDef& row : rows) table.emplace(row.id, row);
  return table;
}

}  // namespace

const OrderedMap<ItemDef>& items() {
  static const OrderedMap<ItemDef> table = buildItems();
  return table;
}

const std::vector<std::string>& itemIds() {
  static const std::vector<std::string> ids = [] {
    std::vector<std::string> out;
    // Calling items() here builds the table first if needed, so either accessor may be called
    // first.
    for (const auto& [id, def] : items()) out.push_back(id);
    return out;
  }();
  return ids;
}

const ItemDef* findItem(std::string_view id) {
  auto it = items().find(std::string(id));
  return it != items().end() ? &it->second : nullptr;
}

std::string itemEmoji(std::string_view id) {
  const ItemDef* item = findItem(id);
  return item ? item->emoji : "?";
}

}  // namespace hedgeloom
