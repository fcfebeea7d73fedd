// SPDX-License-Identifier: GPL-3.0-or-later
// Cost of a save: serializing a full 32-plot game (goal: under 1 ms) and writing it to disk; and
// loading crafted saves, which must grow linearly with their size (goal: 100 000 keys, a 2 MB
// file, in well under a second; a quadratic reader took 22 s; a field of 200 000 plots took 15 s),
// and saving beside bulk another program left in the file, which must cost what the game costs.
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

// A save whose field is `plots` entries of {"type":"empty"}: an array of objects far longer than
// any field.
std::string saveWithArrayOfObjects(int64_t plots) {
  std::string text = R"({"game-state":{"credits":100,"slots":[)";
  for (int64_t i = 0; i < plots; ++i) text += i ? R"(,{"type":"empty"})" : R"({"type":"empty"})";
  return text + "]}}";
}

// An intact game beside a root key of another program holding `objects` empty objects.
std::string saveWithForeignBulk(int64_t objects) {
  std::string text = R"({"bulk":[)";
  for (int64_t i = 0; i < objects; ++i) text += i ? ",{}" : "{}";
  Json root = Json::object();
  root["game-state"] = serializeGameState(fullGame());
  return text + "]," + encodeCompactJsonText(root).substr(1);
}

void writeText(const QString& path, const std::string& text) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return;
  file.write(QByteArray::fromStdString(text));
}

// Loading the field of many plots at start: the game must see quickly that it is no field.
void BM_LoadArrayOfObjects(benchmark::State& bench) {
  QTemporaryDir dir;
  const QString path = dir.path() + "/hedgeloom-state-v11.json";
  const std::string text = saveWithArrayOfObjects(bench.range(0));
  for (auto _ : bench) {
    bench.PauseTiming();
    writeText(path, text);
    FilePersistStore store(path.toStdString());
    bench.ResumeTiming();
    std::optional<GameState> game = store.loadGameState(1700000000000);
    benchmark::DoNotOptimize(game);
  }
  bench.SetComplexityN(bench.range(0));
  bench.counters["file_MB"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(BM_LoadArrayOfObjects)
    ->RangeMultiplier(4)
    ->Range(12500, 1 << 20)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// A file at the size limit the reader takes (64 MiB) holding one array of empty objects in the
// game: set aside in seconds, not minutes.
void BM_LoadAtTheSizeLimit(benchmark::State& bench) {
  QTemporaryDir dir;
  const QString path = dir.path() + "/hedgeloom-state-v11.json";
  std::string text = R"({"game-state":{"slots":[{})";
  const std::size_t limit = std::size_t{64} << 20;
  text.reserve(limit);
  while (text.size() + 3 + 4 <= limit) text += ",{}";
  text += "]}}";
  for (auto _ : bench) {
    bench.PauseTiming();
    writeText(path, text);
    FilePersistStore store(path.toStdString());
    bench.ResumeTiming();
    std::optional<GameState> game = store.loadGameState(1700000000000);
    benchmark::DoNotOptimize(game);
  }
  bench.counters["file_MB"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(BM_LoadAtTheSizeLimit)->Unit(benchmark::kMillisecond)->Iterations(1);

// One save of the full game into a file that also holds another program's bulk: the write must
// cost what the game's own state costs, whatever the bulk.
void BM_SaveBesideForeignBulk(benchmark::State& bench) {
  QTemporaryDir dir;
  const QString path = dir.path() + "/hedgeloom-state-v11.json";
  const std::string text = saveWithForeignBulk(bench.range(0));
  writeText(path, text);
  FilePersistStore store(path.toStdString());
  GameState game = fullGame();
  store.saveGameState(game).wait();
  const FilePersistStore::Work before = store.work();
  for (auto _ : bench) {
    ++game.credits;
    store.saveGameState(game).wait();
  }
  const FilePersistStore::Work after = store.work();
  const auto saves = static_cast<double>(bench.iterations());
  bench.counters["file_MB"] = static_cast<double>(text.size()) / 1e6;
  bench.counters["parses"] = static_cast<double>(after.parses);
  bench.counters["kB_per_save"] =
      static_cast<double>(after.bytesWritten - before.bytesWritten) / saves / 1e3;
}
BENCHMARK(BM_SaveBesideForeignBulk)
    ->RangeMultiplier(8)
    ->Range(1000, 512000)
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
