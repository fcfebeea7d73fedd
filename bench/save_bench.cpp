// SPDX-License-Identifier: GPL-3.0-or-later
// Cost of a save: serializing a full 32-plot game (goal: under 1 ms) and writing it to disk; and
// loading a crafted save with many keys, which must grow linearly with the keys (goal: 100 000
// keys, a 2 MB file, in well under a second; a quadratic reader took 22 s).
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <string>

#include "app/save/file_persist_store.h"
#include "core/save/game_state_json.h"
#include "core/save/json_text.h"

namespace hedgeloom {
namespace {

// Every plot planted and cared for, full bags, a busy kitchen and counter.
GameState fullGame() {
  GameState state;
  state.credits = 987654;
  for (int i = 0; i < 32; ++i) {
    state.slots.push_back(PlotSlot::plant({.soilId = "rich",
                                           .moodId = "blessed",
                                           .moodAt = 1700000000000 + i,
                                           .plantId = "strawberry",
                                           .plantedAt = 1700000000000 + i,
                                           .waters = 3,
                                           .fert = true,
                                           .pest = i % 3 == 0,
                                           .shooUntil = 1700000030000,
                                           .shooYieldPenalty = i % 2 == 0}));
  }
  for (const char* id : {"grass", "clover", "carrot", "onion", "lettuce", "potato", "tomato"}) {
    state.inventory.stock[id] = 120;
  }
  state.inventory.items = {{"watercan", 40}, {"fertilizer", 12}, {"pesticide", 9}};
  state.inventory.pantry = {{"garden_stew", 4}, {"green_salad", 2}};
  state.farmXp = 40000;
  state.kitchen.burners.assign(
      4, BurnerJob{.recipeId = "garden_stew", .startedAt = 1, .readyAt = 2, .succeeded = true});
  state.kitchen.counter.customers.assign(5, Customer{.id = "c-1700000000000",
                                                     .face = "👵",
                                                     .name = "Pani Zośka",
                                                     .recipeId = "garden_stew",
                                                     .qty = 2,
                                                     .pay = 120,
                                                     .arrivedAt = 1700000000000,
                                                     .leavesAt = 1700000180000});
  state.weather = {.id = "rain", .since = 1, .nextAt = 2, .forecast = {"sunny", "clear", "storm"}};
  state.quest = QuestState{.type = "harvest",
                           .plantId = "carrot",
                           .need = 10,
                           .reward = 60,
                           .xpReward = 0,
                           .label = "zbierz 10× marchew",
                           .progress = 4,
                           .id = "harvest-1700000000000"};
  state.upgrades = {{"fieldrow", 1}, {"cookskill", 9}, {"hive", 4}};
  return state;
}

void BM_SerializeFullSave(benchmark::State& bench) {
  const GameState game = fullGame();
  for (auto _ : bench) {
    std::string text = encodeJsonText(serializeGameState(game));
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_SerializeFullSave)->Unit(benchmark::kMicrosecond);

void BM_WriteFullSave(benchmark::State& bench) {
  QTemporaryDir dir;
  FilePersistStore store((dir.path() + "/hedgeloom-state-v11.json").toStdString());
  const GameState game = fullGame();
  for (auto _ : bench) store.saveGameState(game).wait();
}
BENCHMARK(BM_WriteFullSave)->Unit(benchmark::kMillisecond);

// A save whose stock holds `keys` ids no version knows, as a crafted file would.
std::string saveWithManyKeys(int64_t keys) {
  Json root = Json::object();
  Json game = serializeGameState(fullGame());
  for (int64_t i = 0; i < keys; ++i) game["inventory"]["stock"]["junk" + std::to_string(i)] = 1;
  root["game-state"] = std::move(game);
  return encodeCompactJsonText(root);
}

// Loading such a save from disk as the game starts: read, parse, turned into the game.
void BM_LoadSaveWithManyKeys(benchmark::State& bench) {
  QTemporaryDir dir;
  const QString path = dir.path() + "/hedgeloom-state-v11.json";
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return;
  file.write(QByteArray::fromStdString(saveWithManyKeys(bench.range(0))));
  file.close();
  FilePersistStore store(path.toStdString());
  for (auto _ : bench) {
    std::optional<GameState> game = store.loadGameState(1700000000000);
    benchmark::DoNotOptimize(game);
  }
  bench.SetComplexityN(bench.range(0));
  bench.counters["file_MB"] = static_cast<double>(file.size()) / 1e6;
}
BENCHMARK(BM_LoadSaveWithManyKeys)
    ->RangeMultiplier(4)
    ->Range(1 << 12, 1 << 20)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// Reading and writing the save's JSON alone, for the same documents.
void BM_ParseManyKeys(benchmark::State& bench) {
  const std::string text = saveWithManyKeys(bench.range(0));
  for (auto _ : bench) {
    std::optional<Json> value = parseJsonText(text);
    benchmark::DoNotOptimize(value);
  }
  bench.SetComplexityN(bench.range(0));
}
BENCHMARK(BM_ParseManyKeys)
    ->RangeMultiplier(4)
    ->Range(1 << 12, 1 << 20)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hedgeloom
