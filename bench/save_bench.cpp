// SPDX-License-Identifier: GPL-3.0-or-later
// Cost of a save: serializing a full 32-plot game (goal: under 1 ms) and writing it to disk; and
// loading crafted saves, which must grow linearly with their size (goal: 100 000 keys, a 2 MB
// file, in well under a second; a quadratic reader took 22 s; a field of 200 000 plots took 15 s),
// and saving beside bulk another program left in the file, which must cost what the game costs.
// Rows by a count of keys give the time per key: it must stay about the same from 10^4 to 10^6.
// The start reads and parses the file once, for the settings and the game alike.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <memory>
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

void writeText(const QString& path, const std::string& text) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return;
  file.write(QByteArray::fromStdString(text));
}

// The time per key of a row whose argument is a count of keys.
void countPerKey(benchmark::State& bench) {
  bench.SetComplexityN(bench.range(0));
  bench.counters["per_key"] = benchmark::Counter(
      static_cast<double>(bench.range(0)),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Loading such a save as the game starts: read from disk, parsed, turned into the game, by a store
// that has not read it before. From about 270 000 keys on, the game is larger than the reader
// builds of it: the rest of the file is only checked, and the game is no game.
void BM_LoadSaveWithManyKeys(benchmark::State& bench) {
  QTemporaryDir dir;
  const QString path = dir.path() + "/hedgeloom-state-v11.json";
  const std::string text = saveWithManyKeys(bench.range(0));
  writeText(path, text);
  for (auto _ : bench) {
    bench.PauseTiming();
    auto store = std::make_unique<FilePersistStore>(path.toStdString());
    bench.ResumeTiming();
    std::optional<GameState> game = store->loadGameState(1700000000000);
    benchmark::DoNotOptimize(game);
    bench.PauseTiming();
    store.reset();
    bench.ResumeTiming();
  }
  countPerKey(bench);
  bench.counters["file_MB"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(BM_LoadSaveWithManyKeys)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// A save whose field is `plots` entries of {"type":"empty"}: an array of objects far longer than
// any field.
std::string saveWithArrayOfObjects(int64_t plots) {
  std::string text = R"({"game-state":{"credits":100,"slots":[)";
  for (int64_t i = 0; i < plots; ++i) text += i ? R"(,{"type":"empty"})" : R"({"type":"empty"})";
  return text + "]}}";
}

// Times the load of `text`, written to `path` afresh before each round (a load may move an
// unreadable file aside).
void loadEachRoundAfresh(benchmark::State& bench, const QString& path, const std::string& text) {
  for (auto _ : bench) {
    bench.PauseTiming();
    writeText(path, text);
    FilePersistStore store(path.toStdString());
    bench.ResumeTiming();
    std::optional<GameState> game = store.loadGameState(1700000000000);
    benchmark::DoNotOptimize(game);
  }
}

// Loading the field of many plots at start: the game must see quickly that it is no field.
void BM_LoadArrayOfObjects(benchmark::State& bench) {
  QTemporaryDir dir;
  const QString path = dir.path() + "/hedgeloom-state-v11.json";
  const std::string text = saveWithArrayOfObjects(bench.range(0));
  loadEachRoundAfresh(bench, path, text);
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
  loadEachRoundAfresh(bench, path, text);
  bench.counters["file_MB"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(BM_LoadAtTheSizeLimit)->Unit(benchmark::kMillisecond)->Iterations(1);

// An intact game beside a root key of another program holding an object of `keys` keys.
std::string saveWithForeignKeys(int64_t keys) {
  std::string text = R"({"x-bulk":{)";
  for (int64_t i = 0; i < keys; ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":1";
  Json root = Json::object();
  root["game-state"] = serializeGameState(fullGame());
  root["meta"] = Json{{"locale", "en"}};
  return text + "}," + encodeCompactJsonText(root).substr(1);
}

// One save of the full game into a file that also holds another program's bulk: the write must
// cost what the game's own state costs, whatever the bulk, and never read the file again.
void BM_SaveBesideForeignKeys(benchmark::State& bench) {
  QTemporaryDir dir;
  const QString path = dir.path() + "/hedgeloom-state-v11.json";
  const std::string text = saveWithForeignKeys(bench.range(0));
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
BENCHMARK(BM_SaveBesideForeignKeys)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);

// The save file of a busy field beside 1 MB of another program's data, as scripts/measure's
// save1mb row starts the window with.
std::string bulkySave() {
  Json root = Json::object();
  root["game-state"] = serializeGameState(fullGame());
  root["meta"] = Json{{"locale", "en"}, {"stealthOnBlur", true}};
  Json bulk = Json::array();
  for (int i = 0; i < 14000; ++i)
    bulk.push_back(std::string(64 - std::to_string(i).size(), '0') + std::to_string(i));
  root["x-bulk"] = std::move(bulk);
  return encodeJsonText(root);
}

// What the start does with that file before the first frame: the settings the disguise needs,
// then the store's settings and game, from one read of the file.
void BM_StartWithBulkySave(benchmark::State& bench) {
  QTemporaryDir dir;
  const QString path = dir.path() + "/hedgeloom-state-v11.json";
  const std::string text = bulkySave();
  writeText(path, text);
  int64_t parses = 0;
  for (auto _ : bench) {
    SaveFileRead saved = readSaveFile(path.toStdString());
    benchmark::DoNotOptimize(savedMeta(saved));
    bench.PauseTiming();
    auto store = std::make_unique<FilePersistStore>(path.toStdString(), nullptr, std::move(saved));
    bench.ResumeTiming();
    benchmark::DoNotOptimize(store->loadMeta());
    std::optional<GameState> game = store->loadGameState(1700000000000);
    benchmark::DoNotOptimize(game);
    bench.PauseTiming();
    parses = store->work().parses;
    store.reset();
    bench.ResumeTiming();
  }
  bench.counters["file_MB"] = static_cast<double>(text.size()) / 1e6;
  bench.counters["parses"] = static_cast<double>(parses);
}
BENCHMARK(BM_StartWithBulkySave)->Unit(benchmark::kMillisecond);

// One more read of the same file for its settings alone, as a start that read them on their own
// paid before the store's read.
void BM_ReadSettingsOfBulkySave(benchmark::State& bench) {
  QTemporaryDir dir;
  const QString path = dir.path() + "/hedgeloom-state-v11.json";
  writeText(path, bulkySave());
  for (auto _ : bench) benchmark::DoNotOptimize(readSavedMeta(path.toStdString()));
}
BENCHMARK(BM_ReadSettingsOfBulkySave)->Unit(benchmark::kMillisecond);

// Reading and writing the save's JSON alone, for the same documents: every key built.
void BM_ParseManyKeys(benchmark::State& bench) {
  const std::string text = saveWithManyKeys(bench.range(0));
  for (auto _ : bench) {
    std::optional<Json> value = parseJsonText(text);
    benchmark::DoNotOptimize(value);
  }
  countPerKey(bench);
}
BENCHMARK(BM_ParseManyKeys)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hedgeloom
