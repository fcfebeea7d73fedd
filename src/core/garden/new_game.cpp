// SPDX-License-Identifier: GPL-3.0-or-later
// A new game, and the repair step that every new or loaded game goes through.
#include "core/garden/new_game.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "core/content/recipes.h"
#include "core/content/upgrades.h"
#include "core/content/weather.h"
#include "core/garden/care.h"
#include "core/garden/farmer.h"
#include "core/garden/field.h"
#include "core/garden/grid.h"
#include "core/garden/quests.h"
#include "core/kitchen/counter.h"
#include "core/kitchen/kitchen_upkeep.h"
#include "core/util/saturating.h"

namespace hedgeloom {
namespace {

// The opening position of every new game.
constexpr int64_t kStartObstacles = 9;
constexpr int64_t kStartCredits = 28;
// Five minutes, counted from the start of the game.
constexpr TimeMs kFirstWeatherMs = 300000;

}  // namespace

// The random draws come in a fixed order: soils, shuffle, obstacles, then whatever `hydrate`
// draws. Moving one of these steps changes the field that a given random sequence produces.
GameState createDefaultState(TimeMs now, Random& random) {
  GameState state;
  state.slots.reserve(static_cast<size_t>(kBasePlotCount));
  for (int64_t i = 0; i < kBasePlotCount; ++i) {
    state.slots.push_back(makeEmptyPlot(rollSoilId(random), "fresh", now));
  }

  // The obstacles go on the first plots of a Fisher–Yates shuffle, drawn from the top.
  std::vector<int64_t> order(static_cast<size_t>(kBasePlotCount));
  std::iota(order.begin(), order.end(), 0);
  for (int64_t k = kBasePlotCount - 1; k >= 1; --k) {
    // The bound k + 1 lets j equal k, so an entry may stay where it is; without that, some orders
    // could never come up.
    const int64_t j = random.nextInt(k + 1);
    std::swap(order[static_cast<size_t>(k)], order[static_cast<size_t>(j)]);
  }
  // Entries of the shuffled order are distinct, so nine different plots are covered and 24 - 9 =
  // 15 stay empty.
  for (int64_t n = 0; n < kStartObstacles; ++n) {
    PlotSlot& slot = state.slots[static_cast<size_t>(order[static_cast<size_t>(n)])];
    // The obstacle keeps the soil rolled for its plot above.
    slot = PlotSlot(SlotType::obstacle, slot.soilId, "fresh", now, pickObstacleId(random));
  }

  state.inventory.stock = {{"grass", 6}, {"clover", 2}, {"carrot", 1}};
  state.inventory.items = {{"watercan", 3}, {"pesticide", 1}};
  state.kitchen = KitchenState{};
  // Has to follow the kitchen reset, which would otherwise overwrite it.
  state.kitchen.counter.nextAt = now + kFirstArrivalDelayMs;
  state.weather = WeatherState{std::string(kDefaultWeatherId), now, now + kFirstWeatherMs, {}};
  state.credits = kStartCredits;
  // Setting the value, even to 0, marks the experience as known, so ensureFarmXp does not derive
  // it from `harvested`.
  state.farmXp = 0;
  state.lastPestCheck = now;
  state.lastActiveAt = now;
  // `hydrate` hands back a reference to the local state; the move spares a copy of the whole game
  // on return.
  return std::move(hydrate(state, now, random));
}

// Only upper limits are applied: past events may not lie after `now`, and deadlines may not lie
// further ahead than their longest wait. This keeps a clock that was set back from freezing the
// game, while older times stay untouched and time spent away still counts.
void bringTimesIntoRange(GameState& state, TimeMs now) {
  const auto notPast = [now](TimeMs& at) { at = std::min(at, now); };
  const auto within = [now](TimeMs& at, TimeMs longest) {
    at = std::min(at, saturatingAdd(now, longest));
  };
  for (PlotSlot& slot : state.slots) {
    notPast(slot.moodAt);
    // A crop stamped an hour ahead is treated as planted now, and so starts growing at once.
    if (slot.plantedAt) notPast(*slot.plantedAt);
    if (slot.shooUntil) within(*slot.shooUntil, kShooDurationMs);
  }
  TimeMs longestCook = 0;
  // The limit is the longest cooking time of all recipes rather than the job's own, so a job needs
  // no recipe lookup to be bounded.
  for (const auto& [id, recipe] : recipes()) longestCook = std::max(longestCook, recipe.cookMs);
  for (std::optional<BurnerJob>& job : state.kitchen.burners) {
    if (!job) continue;
    notPast(job->startedAt);
    within(job->readyAt, longestCook);
  }
  for (Customer& customer : state.kitchen.counter.customers) {
    notPast(customer.arrivedAt);
    // A guest's wait may have been lengthened by the grace given to a kitchen left alone.
    within(customer.leavesAt, saturatingAdd(kLongestPatienceMs, kKitchenOfflineGraceMs));
  }
  // Either delay may have set this time, so the longer one is the limit.
  within(state.kitchen.counter.nextAt, std::max(kLongestArrivalWaitMs, kFirstArrivalDelayMs));
  notPast(state.weather.since);
  within(state.weather.nextAt, kWeatherPeriodMs);
  within(state.questReadyAt, kQuestCooldownMs);
  notPast(state.lastPestCheck);
  notPast(state.lastActiveAt);
}

GameState& hydrate(GameState& state, TimeMs now, Random& random) {
  // Runs first, so that the later steps given `now` work on times already in range.
  bringTimesIntoRange(state, now);
  normalizeSlotsSoil(state.slots);
  if (!findWeather(state.weather.id)) state.weather.id = std::string(kDefaultWeatherId);
  ensureFarmXp(state);
  ensureKitchen(state, now);
  migrateLegacyWeathercalItem(state);
  // May append obstacle plots and draw random numbers for an owner of the fourth row. Those plots
  // take their soil from rollSoilId, after the soil repair above has run.
  ensureFieldSize(state, now, random);
  ensureQuest(state, now, random);
  return state;
}

}  // namespace hedgeloom
