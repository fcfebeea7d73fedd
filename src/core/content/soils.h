// SPDX-License-Identifier: GPL-3.0-or-later
// Soil kinds, soil moods and obstacles, and the random soil and obstacle draws.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/models/game_state.h"
#include "core/util/random.h"

namespace hedgeloom {

// One soil kind. Immutable.
struct SoilDef {
  std::string id;  // part of the save format: `soilId` of plots
  std::string emoji;
  int64_t weight = 0;          // relative weight in the soil roll
  double growFactor = 1.0;     // on grow time (below 1 is faster)
  double yieldMult = 1.0;      // on harvest
  double pestFactor = 1.0;     // on pest chance
  double droughtResist = 0.0;  // share of a weather slow-down cancelled, 0..1
};

// One soil mood. Immutable.
struct SoilMoodDef {
  std::string id;  // part of the save format: `moodId` of plots
  std::string emoji;
  double growFactor = 1.0;
  double yieldMult = 1.0;
};

// One obstacle kind. Immutable.
struct ObstacleDef {
  std::string id;  // part of the save format: `obstacleId` of plots
  std::string emoji;
  int64_t cost = 0;    // credits to dig it out
  int64_t weight = 0;  // relative weight in the obstacle draw; 0 = never drawn
};

// Soils in roll order: loam, sand, clay, rich.
const OrderedMap<SoilDef>& soilDefs();
const SoilDef* findSoil(std::string_view id);

// Moods: blessed, fresh, tired, exhausted.
const OrderedMap<SoilMoodDef>& soilMoods();
const SoilMoodDef* findMood(std::string_view id);
// The mood ladder, best first.
const std::vector<std::string>& moodOrder();

// Obstacles: weed, stone, stump, rubble, and the placed hive "beehive" (never drawn).
const OrderedMap<ObstacleDef>& obstacles();
const ObstacleDef* findObstacle(std::string_view id);

// A soil id by weight (one double draw); `favorRich` triples the weight of rich earth.
std::string rollSoilId(Random& random, bool favorRich = false);
// An obstacle id by weight among the obstacles with a weight above 0 (one double draw).
std::string pickObstacleId(Random& random);

}  // namespace hedgeloom
