// SPDX-License-Identifier: GPL-3.0-or-later
// The soil, mood and obstacle tables and the weighted soil and obstacle draws.
#include "core/content/soils.h"

namespace hedgeloom {

namespace {

OrderedMap<SoilDef> buildSoils() {
  // Row order is the roll order; the weights add up to 100.
  // clang-format off
  const SoilDef rows[] = {
      // id      emoji  weight growFactor yieldMult pestFactor droughtResist
      {"loam",  "🟫",   50,    1.0,       1.0,      1.0,       0.0},
      {"sand",  "🟨",   26,    0.85,      0.88,     1.35,      0.0},
      {"clay",  "🧱",   20,    1.18,      1.18,     0.85,      0.4},
      {"rich",  "💚",    4,    0.9,       1.28,     0.9,       0.12},
  };
  // clang-format on
  OrderedMap<SoilDef> table;
  for (const SoilDef& row : rows) table.emplace(row.id, row);
  return table;
}

OrderedMap<SoilMoodDef> buildMoods() {
  // clang-format off
  const SoilMoodDef rows[] = {
      // id           emoji  growFactor yieldMult
      {"blessed",   "✨",    0.88,      1.2},
      {"fresh",     "🟢",    1.0,       1.0},
      {"tired",     "🟡",    1.12,      0.92},
      {"exhausted", "🔴",    1.35,      0.78},
  };
  // clang-format on
  OrderedMap<SoilMoodDef> table;
  for (const SoilMoodDef& row : rows) table.emplace(row.id, row);
  return table;
}

OrderedMap<ObstacleDef> buildObstacles() {
  // A placed hive is stored as the obstacle "beehive": weight 0 keeps it out of the random draw
  // and cost 0 marks it as not diggable.
  // clang-format off
  const ObstacleDef rows[] = {
      // id        emoji  cost weight
      {"weed",    "🌿",   10,   8},
      {"stone",   "🪨",   28,  10},
      {"stump",   "🪵",   48,   3},
      {"rubble",  "🧱",   70,   2},
      {"beehive", "🐝",    0,   0},
  };
  // clang-format on
  OrderedMap<ObstacleDef> table;
  for (const ObstacleDef& row : rows) table.emplace(row.id, row);
  return table;
}

struct WeightedId {
  const std::string* id;
  int64_t weight;
};

// Walks the rows subtracting weights from u × total; the first row that brings the remainder to
// 0 or below wins, so a remainder of exactly 0 stays with the row just passed.
const std::string* walkWeights(const std::vector<WeightedId>& rows, double u) {
  int64_t total = 0;
  for (const WeightedId& row : rows) total += row.weight;
  double r = u * static_cast<double>(total);
  for (const WeightedId& row : rows) {
    r -= static_cast<double>(row.weight);
    if (r <= 0) return row.id;
  }
  return nullptr;
}

}  // namespace

const OrderedMap<SoilDef>& soilDefs() {
  static const OrderedMap<SoilDef> table = buildSoils();
  return table;
}

const SoilDef* findSoil(std::string_view id) {
  auto it = soilDefs().find(std::string(id));
  return it != soilDefs().end() ? &it->second : nullptr;
}

const OrderedMap<SoilMoodDef>& soilMoods() {
  static const OrderedMap<SoilMoodDef> table = buildMoods();
  return table;
}

const SoilMoodDef* findMood(std::string_view id) {
  auto it = soilMoods().find(std::string(id));
  return it != soilMoods().end() ? &it->second : nullptr;
}

const std::vector<std::string>& moodOrder() {
  static const std::vector<std::string> order{"blessed", "fresh", "tired", "exhausted"};
  return order;
}

const OrderedMap<ObstacleDef>& obstacles() {
  static const OrderedMap<ObstacleDef> table = buildObstacles();
  return table;
}

const ObstacleDef* findObstacle(std::string_view id) {
  auto it = obstacles().find(std::string(id));
  return it != obstacles().end() ? &it->second : nullptr;
}

std::string rollSoilId(Random& random, bool favorRich) {
  std::vector<WeightedId> rows;
  for (const auto& [id, soil] : soilDefs()) {
    // Blasting favours rich earth: its weight counts three times.
    int64_t weight = (favorRich && id == "rich") ? soil.weight * 3 : soil.weight;
    rows.push_back({&id, weight});
  }
  const std::string* id = walkWeights(rows, random.nextDouble());
  return id ? *id : std::string("loam");
}

std::string pickObstacleId(Random& random) {
  std::vector<WeightedId> rows;
  for (const auto& [id, obstacle] : obstacles()) {
    if (obstacle.weight > 0) rows.push_back({&id, obstacle.weight});
  }
  const std::string* id = walkWeights(rows, random.nextDouble());
  return id ? *id : std::string("stone");
}

}  // namespace hedgeloom
