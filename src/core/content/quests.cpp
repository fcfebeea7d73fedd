// SPDX-License-Identifier: GPL-3.0-or-later
// The quest pool and the level scaling of quests.
#include "core/content/quests.h"

#include <algorithm>
#include <cmath>

#include "core/content/progression.h"
#include "core/models/game_state.h"

namespace hedgeloom {

namespace {

// Base credit reward of each template key.
// clang-format off
const OrderedMap<int64_t>& questRewards() {
  // buildPool looks up each template row here by key, so a new row there needs an entry here too.
  static const OrderedMap<int64_t> table{
      {"harvest_grass", 10},      {"harvest_clover", 14},   {"harvest_carrot", 18},
      {"harvest_onion", 18},      {"harvest_lettuce", 20},  {"harvest_potato", 22},
      {"harvest_cucumber", 24},   {"harvest_tomato", 28},   {"harvest_mushroom", 24},
      {"harvest_pepper", 30},     {"harvest_corn", 36},     {"harvest_eggplant", 34},
      {"harvest_strawberry", 40}, {"harvest_blueberry", 42}, {"harvest_sunflower", 48},
      {"harvest_grape", 55},      {"harvest_apple", 58},    {"harvest_melon", 65},
      {"harvest_pumpkin", 70},    {"harvest_peach", 80},    {"harvest_banana", 75},
      {"harvest_avocado", 70},    {"harvest_coconut", 90},
      {"sell_carrot", 14},        {"sell_tomato", 22},      {"sell_corn", 28},
      {"sell_grape", 40},
      {"cook_early", 18},         {"cook_late", 30},
      {"serve_early", 28},        {"serve_late", 45},
      {"dig_early", 16},          {"dig_late", 28},
      {"water_early", 12},        {"water_late", 20},
      {"harvest_any_early", 22},  {"harvest_any_late", 35},
  };
  return table;
}
// clang-format on

struct TemplateRow {
  // Links the row to its base reward; the finished QuestTemplate does not carry it.
  const char* key;
  const char* type;
  const char* plantId;  // nullptr: none
  int64_t need;
  int64_t minLevel;
  int64_t maxLevel;
};

// Joins each row with its reward from questRewards() and keeps the row order, which becomes the
// pool order.
std::vector<QuestTemplate> buildPool() {
  // clang-format off
  const TemplateRow rows[] = {
      // key                   type           plant         need min max
      {"harvest_grass",      "harvest",     "grass",       8,   0,  6},
      {"harvest_clover",     "harvest",     "clover",      4,   0,  8},
      {"harvest_carrot",     "harvest",     "carrot",      4,   1, 10},
      {"harvest_onion",      "harvest",     "onion",       3,   2, 12},
      {"harvest_lettuce",    "harvest",     "lettuce",     3,   3, 12},
      {"harvest_potato",     "harvest",     "potato",      3,   4, 14},
      {"harvest_cucumber",   "harvest",     "cucumber",    3,   5, 14},
      {"harvest_tomato",     "harvest",     "tomato",      3,   6, 16},
      {"harvest_mushroom",   "harvest",     "mushroom",    3,   7, 16},
      {"harvest_pepper",     "harvest",     "pepper",      3,   8, 18},
      {"harvest_corn",       "harvest",     "corn",        3,   9, 20},
      {"harvest_eggplant",   "harvest",     "eggplant",    2,  10, 22},
      {"harvest_strawberry", "harvest",     "strawberry",  2,  12, 26},
      {"harvest_blueberry",  "harvest",     "blueberry",   2,  14, 28},
      {"harvest_sunflower",  "harvest",     "sunflower",   2,  16, 30},
      {"harvest_grape",      "harvest",     "grape",       2,  18, 32},
      {"harvest_apple",      "harvest",     "apple",       2,  20, 32},
      {"harvest_melon",      "harvest",     "melon",       2,  22, 34},
      {"harvest_pumpkin",    "harvest",     "pumpkin",     2,  26, 35},
      {"harvest_peach",      "harvest",     "peach",       2,  29, 35},
      {"harvest_banana",     "harvest",     "banana",      1,  31, 35},
      {"harvest_avocado",    "harvest",     "avocado",     1,  33, 35},
      {"harvest_coconut",    "harvest",     "coconut",     1,  35, 35},
      {"sell_carrot",        "sell",        "carrot",      8,   1, 12},
      {"sell_tomato",        "sell",        "tomato",      6,   6, 16},
      {"sell_corn",          "sell",        "corn",        5,   9, 20},
      {"sell_grape",         "sell",        "grape",       4,  18, 32},
      {"cook_early",         "cook",        nullptr,       2,   0, 14},
      {"cook_late",          "cook",        nullptr,       3,   8, 35},
      {"serve_early",        "serve",       nullptr,       2,   0, 16},
      {"serve_late",         "serve",       nullptr,       3,   8, 35},
      {"dig_early",          "dig",         nullptr,       2,   0, 12},
      {"dig_late",           "dig",         nullptr,       3,   8, 35},
      {"water_early",        "water",       nullptr,       6,   0, 14},
      {"water_late",         "water",       nullptr,      10,  10, 35},
      {"harvest_any_early",  "harvest_any", nullptr,       8,   0, 18},
      {"harvest_any_late",   "harvest_any", nullptr,      12,  12, 35},
  };
  // clang-format on
  std::vector<QuestTemplate> pool;
  for (const TemplateRow& row : rows) {
    std::optional<std::string> plantId;
    // Building a std::string from a null pointer is undefined, so rows without a plant leave the
    // optional empty.
    if (row.plantId) plantId = row.plantId;
    pool.push_back(
        {row.type, plantId, row.need, questRewards().at(row.key), row.minLevel, row.maxLevel});
  }
  return pool;
}

// Halves go away from zero, so 4.5 becomes 5.
int64_t nearest(double x) {
  return std::llround(x);
}

}  // namespace

const std::vector<QuestTemplate>& questPool() {
  static const std::vector<QuestTemplate> pool = buildPool();
  return pool;
}

// Both ends of a level window count, and windows overlap, so an early and a late template of one
// type can be offered together. The result is a copy that the caller may change freely.
std::vector<QuestTemplate> questsForLevel(int64_t level) {
  std::vector<QuestTemplate> offered;
  for (const QuestTemplate& t : questPool()) {
    if (t.minLevel <= level && level <= t.maxLevel) offered.push_back(t);
  }
  // Levels 0 to 35 always match something, since harvest_any_early covers 0 to 18 and
  // harvest_any_late 12 to 35. The fallback therefore serves levels outside that range, because
  // the level is not clamped here.
  return offered.empty() ? questPool() : offered;
}

// A piecewise line that never falls as the level rises. It steps from 1.0 at level 4 to 1.5 at
// level 5, climbs quickly to 5.0 at level 9, then more slowly from 5.5 at level 10 to 8.0 at level
// 19, and goes on from 9.0 at level 20.
double questNeedMultiplier(int64_t level) {
  // The conversion to double happens after clamping, so level 0 counts as 1 and level 40 as 35.
  const auto l = static_cast<double>(std::clamp<int64_t>(level, 1, kMaxFarmerLevel));
  if (l < 5) return 1.0;
  if (l < 10) return 1.5 + 0.875 * (l - 5);
  if (l < 20) return 5.5 + (l - 10) * 0.2777777777777778;
  return 9.0 + 0.3 * (l - 20);
}

// Example: a base need of 3 at level 7 has the multiplier 1.5 + 0.875 × 2 = 3.25, and 9.75 rounds
// to 10.
int64_t scaleQuestNeed(int64_t baseNeed, int64_t level) {
  const double m = questNeedMultiplier(level);
  if (m <= 1) return baseNeed;
  return std::max(baseNeed, nearest(static_cast<double>(baseNeed) * m));
}

int64_t scaleQuestReward(int64_t baseReward, int64_t level) {
  const double m = questNeedMultiplier(level);
  // Below level 5 the base is returned as it is, without a trip through floating point.
  if (m <= 1) return baseReward;
  // Only the part of the multiplier above 1 is damped. A base of 24 at level 7 becomes 24 × (1 +
  // 0.6 × 2.25) = 56.4, so 56, while the need more than triples.
  return std::max(baseReward, nearest(static_cast<double>(baseReward) * (1 + 0.6 * (m - 1))));
}

int64_t scaleQuestXp(int64_t need, int64_t level) {
  // Early levels lean less on the best dish, so the first quests are not worth a level each.
  const double dishFactor = level <= 1 ? 0.4 : (level == 2 ? 0.7 : 1.0);
  const double xp =
      static_cast<double>(need) * 2.5 + static_cast<double>(bestUnlockedDishXp(level)) * dishFactor;
  // The floor catches very small needs: a need of 0 at level 1 would round to 5 and is raised to
  // 6.
  return std::max<int64_t>(6, nearest(xp));
}

}  // namespace hedgeloom
