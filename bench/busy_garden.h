// SPDX-License-Identifier: GPL-3.0-or-later
// A busy four-row field for the repaint benchmark and the measuring script: every soil and mood,
// pests, shooing, ripe and fertilized crops, companions, hives, obstacles and empty plots.
#pragma once

#include <array>
#include <string>

#include "core/content/progression.h"
#include "core/garden/inventory.h"
#include "core/models/game_state.h"

namespace hedgeloom::bench {

inline constexpr int64_t kBusyPlots = 32;

// What stands on each plot, row by row (eight to a row).
enum class Busy { growing, pests, shooing, ripe, fertilized, hive, obstacle, empty };

// clang-format off
inline constexpr std::array<Busy, kBusyPlots> kBusyLayout = {
    // companions side by side
    Busy::growing,    Busy::growing,    Busy::growing,    Busy::growing,
    Busy::growing,    Busy::growing,    Busy::growing,    Busy::growing,
    Busy::pests,      Busy::pests,      Busy::shooing,    Busy::shooing,
    Busy::ripe,       Busy::ripe,       Busy::fertilized, Busy::fertilized,
    // crops around two hives
    Busy::growing,    Busy::hive,       Busy::growing,    Busy::empty,
    Busy::growing,    Busy::hive,       Busy::growing,    Busy::empty,
    Busy::obstacle,   Busy::obstacle,   Busy::obstacle,   Busy::obstacle,
    Busy::empty,      Busy::empty,      Busy::empty,      Busy::empty,
};
// clang-format on

inline const std::array<std::string, 8> kBusyCrops = {"carrot", "onion",    "lettuce", "tomato",
                                                      "pepper", "eggplant", "corn",    "potato"};
inline const std::array<std::string, 4> kBusySoils = {"loam", "sand", "clay", "rich"};
inline const std::array<std::string, 4> kBusyMoods = {"blessed", "fresh", "tired", "exhausted"};
inline const std::array<std::string, 4> kBusyObstacles = {"weed", "stone", "stump", "rubble"};

// A level-24 game at `now` on the busy field, with a stocked seed rail.
inline GameState busyGarden(TimeMs now) {
  GameState state;
  state.credits = 5000;
  state.farmXp = farmerXpTable()[24];
  state.upgrades["fieldrow"] = 1;
  state.upgrades["hive"] = 2;
  for (int64_t i = 0; i < kBusyPlots; ++i) {
    const auto at = static_cast<size_t>(i);
    // Soils cycle along a row and moods every two plots, so each pairing shows somewhere.
    const std::string& soil = kBusySoils[at % 4];
    const std::string& mood = kBusyMoods[(at / 2 + at / 8) % 4];
    PlotSlot::PlantArgs args;
    args.soilId = soil;
    args.moodId = mood;
    args.moodAt = now - 60'000;
    args.plantId = kBusyCrops[at % kBusyCrops.size()];
    args.plantedAt = now - 40'000 - 1'000 * i;
    switch (kBusyLayout[at]) {
      case Busy::growing:
        break;
      case Busy::pests:
        args.pest = true;
        break;
      case Busy::shooing:
        args.pest = true;
        args.shooUntil = now + 25'000;
        break;
      case Busy::ripe:
        args.plantedAt = now - 10'000'000;
        break;
      case Busy::fertilized:
        args.fert = true;
        args.waters = 2;
        break;
      case Busy::hive:
        state.slots.emplace_back(SlotType::obstacle, soil, mood, now - 60'000, "beehive");
        continue;
      case Busy::obstacle:
        state.slots.emplace_back(SlotType::obstacle, soil, mood, now - 60'000,
                                 kBusyObstacles[at % kBusyObstacles.size()]);
        continue;
      case Busy::empty:
        state.slots.emplace_back(SlotType::empty, soil, mood, now - 60'000);
        continue;
    }
    state.slots.push_back(PlotSlot::plant(args));
  }
  state.weather = WeatherState{"clear", now - 60'000, now + 240'000, {}};
  state.lastPestCheck = now;
  state.lastActiveAt = now;
  for (const std::string& id : kBusyCrops) addStock(state, id, 12);
  addItem(state, "beehive");
  return state;
}

}  // namespace hedgeloom::bench
