// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmarks of the world tick on a busy field and of the commands players type most.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/commands/router.h"
#include "core/content/plants.h"
#include "core/content/progression.h"
#include "core/garden/inventory.h"
#include "core/kitchen/cooking.h"
#include "core/l10n/l10n.h"
#include "core/util/random.h"
#include "core/world/tick.h"

namespace hedgeloom {
namespace {

constexpr TimeMs kNow = 1800000000000;
constexpr int64_t kPlots = 32;
constexpr int64_t kLevel = 24;  // four burners, four seats at the counter

// Crops a level-24 farmer grows, planted round-robin over the field.
const std::vector<std::string> kCrops = {"carrot", "onion",  "lettuce", "potato",
                                         "tomato", "pepper", "corn",    "grape"};

PlotSlot plantAt(const std::string& plantId, TimeMs plantedAt) {
  PlotSlot::PlantArgs args;
  args.soilId = "loam";
  args.moodId = "fresh";
  args.moodAt = plantedAt;
  args.plantId = plantId;
  args.plantedAt = plantedAt;
  return PlotSlot::plant(args);
}

// A level-24 game on 32 plots, every plot planted at `plantedAt`, a quest running, a full counter
// and four dishes finishing on the burners.
GameState busyGame(TimeMs plantedAt) {
  GameState state;
  state.credits = 5000;
  state.farmXp = farmerXpTable()[kLevel];
  state.upgrades["fieldrow"] = 1;
  state.upgrades["hive"] = 2;
  for (int64_t i = 0; i < kPlots; ++i) {
    state.slots.push_back(plantAt(kCrops[static_cast<size_t>(i) % kCrops.size()], plantedAt));
  }
  state.slots[3].pest = true;
  state.slots[3].shooUntil = kNow;  // a shoo finishing this tick
  state.slots[11].waters = 2;
  state.slots[20].fert = true;
  state.weather = WeatherState{"rain", kNow - 300000, kNow, {}};  // rotates this tick
  state.lastPestCheck = kNow - 50000;                             // pests roll this tick
  state.lastActiveAt = kNow - 1000;
  state.quest = QuestState{"harvest_any",  std::nullopt, 40, 200, 0, "Harvest any crop 40×", 3,
                           "harvest_any-1"};
  for (int i = 0; i < 4; ++i) {
    state.kitchen.counter.customers.push_back(Customer{"c-" + std::to_string(i), "🧔", "Guest",
                                                       "garden_stew", 1, 40, kNow - 10000,
                                                       kNow + 600000});
  }
  state.kitchen.counter.nextAt = kNow;  // an arrival check with the counter full
  state.kitchen.burners.clear();
  for (int i = 0; i < 4; ++i) {
    state.kitchen.burners.push_back(BurnerJob{"garden_stew", kNow - 150000, kNow - 1, false, {}});
  }
  for (const std::string& id : kCrops) addStock(state, id, 25);
  addItem(state, "watercan");
  addItem(state, "pesticide");
  addPantry(state, "garden_stew");
  return state;
}

// The weather pick lands on rain (a rotation with blessing rolls); no blessing or pest draw hits.
class RainyRandom final : public Random {
 public:
  int64_t nextInt(int64_t n) override { return n / 2; }
  double nextDouble() override { return 0.7; }
};

void BM_TickBusyField(benchmark::State& bench) {
  const GameState busy = busyGame(kNow - 10000);
  RainyRandom random;
  size_t lines = 0;
  for (auto _ : bench) {
    bench.PauseTiming();
    GameState state = busy;
    bench.ResumeTiming();
    lines = tickWorldSystems(state, kNow, random).size();
    benchmark::DoNotOptimize(lines);
  }
  bench.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_TickBusyField);

// Runs one command line; `mutates` restores the game before every run, outside the timing.
void runCommand(benchmark::State& bench, const char* line, bool mutates) {
  L10n::setInitial(AppLang::en);
  const GameState ripe = busyGame(kNow - 100000000);
  CommandContext ctx;
  ctx.state = ripe;
  ctx.clock = [] { return kNow; };
  CommandRouter router(ctx, std::make_shared<SystemRandom>(7));
  for (auto _ : bench) {
    if (mutates) {
      bench.PauseTiming();
      ctx.state = ripe;
      bench.ResumeTiming();
    }
    router.run(line);
  }
  benchmark::DoNotOptimize(ctx.log.revision());
}

BENCHMARK_CAPTURE(runCommand, stats, "stats", false);
BENCHMARK_CAPTURE(runCommand, inv, "inv", false);
BENCHMARK_CAPTURE(runCommand, harvest_all_ready, "harvest", true);
BENCHMARK_CAPTURE(runCommand, sell_all, "sell all", true);
BENCHMARK_CAPTURE(runCommand, help_cmds, "help cmds", false);

}  // namespace
}  // namespace hedgeloom
