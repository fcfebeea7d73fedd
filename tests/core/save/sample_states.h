// SPDX-License-Identifier: GPL-3.0-or-later
// Game states used by the save tests, and readable failure output for them.
#pragma once

#include <ostream>

#include "core/models/game_state.h"
#include "core/save/game_state_json.h"

namespace hedgeloom {

// Builds two ready-made games for the save tests and lets googletest print a game as its JSON
// text. plainState sets the plots and the few timers that hang on one moment; busyState starts
// from it and overwrites chosen plots and fields, so whatever it does not touch keeps the plain
// value. PrintTo is found by argument-dependent lookup and has to stay in the namespace of
// GameState, or failed comparisons would no longer use it.
inline void PrintTo(const GameState& state, std::ostream* os) {
  *os << encodeJsonText(serializeGameState(state));
}

// A plain field of `plots` empty loam plots and nothing else.
inline GameState plainState(int plots = 24, TimeMs at = 1000) {
  GameState state;
  for (int i = 0; i < plots; ++i) state.slots.emplace_back(SlotType::empty, "loam", "fresh", at);
  // Every time is an offset from `at`: with the default 1000 the weather changes at 301000 and the
  // counter is next due at 41000.
  state.weather = {.id = "clear", .since = at, .nextAt = at + 300000, .forecast = {}};
  state.kitchen.counter.nextAt = at + 40000;
  state.lastPestCheck = at;
  state.lastActiveAt = at;
  return state;
}

// A game in the middle of play: every kind of plot (a running shoo and a yield penalty among
// them), all three bags, a busy kitchen with a guest, a forecast, a quest, stats and upgrades,
// with emoji and Polish letters in the texts.
inline GameState busyState(int plots = 32) {
  // Plots 0 to 3 are overwritten by index below, so `plots` must be at least 4. The rest stay
  // empty loam.
  GameState state = plainState(plots, 1700000000000);
  state.credits = 1234;
  // The shoo ends 5 seconds after the lastActiveAt set below, so it is still running in the saved
  // game.
  state.slots[0] = PlotSlot::plant({.soilId = "rich",
                                    .moodId = "blessed",
                                    .moodAt = 1700000000100,
                                    .plantId = "carrot",
                                    .plantedAt = 1700000000200,
                                    .waters = 2,
                                    .fert = true,
                                    .pest = true,
                                    .shooUntil = 1700000009000});
  // Here no shoo is running but its yield penalty remains, so the two must be stored
  // independently. Members not named take their defaults.
  state.slots[1] = PlotSlot::plant({.soilId = "clay",
                                    .moodId = "tired",
                                    .moodAt = 1700000000300,
                                    .plantId = "tomato",
                                    .plantedAt = 1700000000400,
                                    .shooUntil = std::nullopt,
                                    .shooYieldPenalty = true});
  state.slots[2] = PlotSlot(SlotType::obstacle, "loam", "fresh", 1700000000500, "stone");
  state.slots[3] = PlotSlot(SlotType::obstacle, "sand", "blessed", 1700000000600, "beehive");
  state.inventory.stock = {{"grass", 5}, {"carrot", 12}};
  state.inventory.items = {{"watercan", 3}, {"beehive", 1}};
  state.inventory.pantry = {{"garden_stew", 2}};
  state.harvested = 40;
  state.farmXp = 95;
  state.dug = 3;
  // The empty burner sits between two jobs on purpose: if it were dropped, the salad would move
  // from index 2 to index 1. `succeeded` is unset in the first job and false in the last, two
  // states the text must keep apart.
  state.kitchen.burners = {
      BurnerJob{.recipeId = "garden_stew",
                .startedAt = 1700000001000,
                .readyAt = 1700000061000,
                .notified = false,
                .succeeded = std::nullopt},
      std::nullopt,
      BurnerJob{.recipeId = "green_salad",
                .startedAt = 1700000002000,
                .readyAt = 1700000032000,
                .notified = true,
                .succeeded = false},
  };
  // The guest's id carries the arrival time, and the stay lasts 180000 ms.
  state.kitchen.counter.customers = {Customer{.id = "c-1700000003000",
                                              .face = "👵",
                                              .name = "Pani Zośka",
                                              .recipeId = "garden_stew",
                                              .qty = 2,
                                              .pay = 80,
                                              .arrivedAt = 1700000003000,
                                              .leavesAt = 1700000183000}};
  state.weather = {.id = "rain",
                   .since = 1700000000000,
                   .nextAt = 1700000300000,
                   .forecast = {"sunny", "storm", "clear"}};
  state.quest = QuestState{.type = "harvest",
                           .plantId = "carrot",
                           .need = 10,
                           .reward = 60,
                           .xpReward = 0,
                           .label = "zbierz 10× marchew",
                           .progress = 4,
                           .id = "harvest-1700000000000"};
  state.stats = {.watered = 7,
                 .pestsCleared = 2,
                 .sold = 30,
                 .cooked = 4,
                 .burned = 1,
                 .served = 3,
                 .leftHungry = 1};
  state.upgrades = {{"fieldrow", 1}, {"harvestskill", 2}};
  state.kitchenRep = 15;
  // This replaces the value from plainState, while lastPestCheck and the counter's nextAt keep
  // theirs, 1700000000000 and 1700000040000.
  state.lastActiveAt = 1700000004000;
  state.questReadyAt = 1700000005000;
  return state;
}

}  // namespace hedgeloom
