// SPDX-License-Identifier: GPL-3.0-or-later
// The plant table.
#include "core/content/plants.h"

namespace hedgeloom {

namespace {

// Holds the crop data as one literal table and turns it into a map that is built once, on the
// first call to plants(). The id list and findPlant are both derived from that map, so the rows
// are the single place to edit. Row order carries through to the map and the id list, which makes
// moving a row a visible change.
OrderedMap<PlantDef> buildPlants() {
  // Growth times in ms; the unlock levels skip some numbers and mushroom sits after tomato on
  // purpose.
  // clang-format off
  const PlantDef rows[] = {
      // id            emoji          growMs   buy sell yield unlock xp
      {"grass",      "🌱",            47000,    3,   1,  2,    0,   1},
      {"clover",     "\u2618\uFE0F",  74000,    5,   2,  2,    0,   1},
      {"carrot",     "🥕",           100000,    8,   2,  3,    1,   1},
      {"onion",      "🧅",           110000,    9,   2,  3,    2,   1},
      {"lettuce",    "🥬",           132000,   12,   3,  3,    3,   1},
      {"potato",     "🥔",           168000,   15,   3,  4,    4,   1},
      {"cucumber",   "🥒",           210000,   20,   4,  4,    5,   1},
      {"tomato",     "🍅",           225000,   22,   4,  4,    6,   1},
      {"mushroom",   "🍄",           205000,   18,   3,  4,    7,   1},
      {"pepper",     "🫑",           310000,   28,   5,  4,    8,   2},
      {"corn",       "🌽",           350000,   32,   5,  4,    9,   2},
      {"eggplant",   "🍆",           430000,   42,   6,  5,   10,   2},
      {"strawberry", "🍓",           600000,   55,   7,  5,   12,   2},
      {"blueberry",  "🫐",           690000,   62,   8,  5,   14,   2},
      {"sunflower",  "🌻",           810000,   72,   9,  5,   16,   3},
      {"grape",      "🍇",          1080000,   95,  11,  5,   18,   3},
      {"apple",      "🍎",          1320000,  115,  12,  5,   20,   4},
      {"melon",      "🍈",          1620000,  135,  14,  6,   22,   4},
      {"pumpkin",    "🎃",          1980000,  160,  16,  6,   26,   5},
      {"peach",      "🍑",          2340000,  190,  18,  6,   29,   5},
      {"banana",     "🍌",          2760000,  240,  22,  6,   31,   6},
      {"avocado",    "🥑",          3300000,  300,  26,  6,   33,   7},
      {"coconut",    "🥥",          4320000,  480,  38,  7,   35,  10},
  };
  // clang-format on
  OrderedMap<PlantDef> table;
  // The key is taken from the row itself, so a map key and the id inside its definition cannot
  // disagree.
  for (const PlantDef& row : rows) table.emplace(row.id, row);
  return table;
}

}  // namespace

const OrderedMap<PlantDef>& plants() {
  // A local static is filled on first use, so a caller running during static initialisation still
  // gets the full table.
  static const OrderedMap<PlantDef> table = buildPlants();
  return table;
}

const std::vector<std::string>& plantIds() {
  // The ids are copied once into their own vector; later calls return the same vector without
  // walking the map again.
  static const std::vector<std::string> ids = [] {
    std::vector<std::string> out;
    for (const auto& [id, def] : plants()) out.push_back(id);
    return out;
  }();
  return ids;
}

const PlantDef* findPlant(std::string_view id) {
  auto it = plants().find(std::string(id));
  // The pointer aims into the static table, so callers must not delete it, and an unknown id gives
  // nullptr.
  return it != plants().end() ? &it->second : nullptr;
}

}  // namespace hedgeloom
