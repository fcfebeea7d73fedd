// SPDX-License-Identifier: GPL-3.0-or-later
// Growth: effective growth time of a planted plot and its progress.
#include "core/garden/grow.h"

#include <algorithm>

#include "core/content/plants.h"
#include "core/content/upgrade_effects.h"
#include "core/content/upgrades.h"
#include "core/content/weather.h"
#include "core/garden/field.h"
#include "core/garden/grid.h"
#include "core/garden/soil.h"
#include "core/util/saturating.h"

namespace hedgeloom {
namespace {

// Each watering takes 12 % off the growth time; at most four count.
constexpr int64_t kMaxWaters = 4;
constexpr double kWaterStep = 0.12;
// Four waterings reach 1 - 4 * 0.12 = 0.52, so this floor takes hold only if the step or the cap
// above is raised.
constexpr double kMinWaterFactor = 0.4;
// Pests slow growth down; fertilizer, a helping neighbour and nearby bees speed it up.
constexpr double kPestFactor = 1.8;
constexpr double kFertFactor = 0.75;
constexpr double kCompanionFactor = 0.88;

// Takes any index and gives null off the field, so callers test the pointer instead of the range.
// The pointer leads into `state.slots` and lasts only until that vector is resized.
const PlotSlot* slotAt(const GameState& state, int64_t index) {
  if (index < 0 || index >= std::ssize(state.slots)) return nullptr;
  return &state.slots[static_cast<size_t>(index)];
}

}  // namespace

// Built on the first call and shared afterwards. Each row lists the helpers of its key, and a pair
// works both ways only if both rows name it: coconut gains from a sunflower beside it, but the
// sunflower gains nothing from the coconut.
const OrderedMap<std::vector<std::string>>& companionPlants() {
  // clang-format off
  static const OrderedMap<std::vector<std::string>> table = {
      {"carrot",     {"onion", "tomato", "clover", "lettuce"}},
      {"onion",      {"carrot", "tomato", "lettuce"}},
      {"lettuce",    {"carrot", "onion", "cucumber"}},
      {"tomato",     {"carrot", "onion", "eggplant", "pepper", "cucumber"}},
      {"potato",     {"corn", "clover"}},
      {"cucumber",   {"lettuce", "tomato", "pepper"}},
      {"pepper",     {"tomato", "cucumber", "eggplant"}},
      {"corn",       {"potato", "sunflower", "pumpkin"}},
      {"strawberry", {"clover", "melon", "blueberry"}},
      {"blueberry",  {"strawberry", "clover"}},
      {"grape",      {"sunflower", "peach", "apple"}},
      {"apple",      {"grape", "peach"}},
      {"clover",     {"carrot", "potato", "strawberry", "grass", "mushroom", "blueberry"}},
      {"grass",      {"clover"}},
      {"mushroom",   {"clover"}},
      {"sunflower",  {"corn", "grape"}},
      {"eggplant",   {"tomato", "pepper"}},
      {"melon",      {"strawberry", "pumpkin"}},
      {"pumpkin",    {"melon", "corn"}},
      {"peach",      {"grape", "apple", "banana"}},
      {"banana",     {"peach", "avocado"}},
      {"avocado",    {"coconut", "banana"}},
      {"coconut",    {"avocado", "sunflower"}},
  };
  // clang-format on
  return table;
}

double weatherMultForSlot(const GameState& state, const PlotSlot& slot) {
  const WeatherDef* weather = findWeather(state.weather.id);
  // A weather id that is not in the table counts as the default weather. The default itself must
  // stay in the table, because the result is used below without another check.
  if (!weather) weather = findWeather(kDefaultWeatherId);
  const double mult = weather->growMult;
  // Weather that speeds growth up, or leaves it alone, passes through untouched; resistance must
  // not weaken a benefit. Only the part above 1 is reduced: a factor of 1.5 on soil with
  // resistance 0.4 becomes 0.5 * 0.6 + 1 = 1.3.
  if (mult <= 1.0) return mult;
  // Soils that hold water cancel part of a slow-down.
  return (mult - 1.0) * (1.0 - soilDroughtResist(slot)) + 1.0;
}

bool hasCompanion(const GameState& state, int64_t index) {
  const PlotSlot* slot = slotAt(state, index);
  if (!slot || slot->type != SlotType::plant || !slot->plantId) return false;
  const auto& table = companionPlants();
  const auto row = table.find(*slot->plantId);
  if (row == table.end() || row->second.empty()) return false;
  // neighborsOf leaves out places beyond the field, so each `n` can index the slots directly.
  for (int64_t n : neighborsOf(index, std::ssize(state.slots))) {
    const PlotSlot& other = state.slots[static_cast<size_t>(n)];
    if (other.type != SlotType::plant || !other.plantId) continue;
    // The search runs in the row of the plant being helped, not in the neighbour's row. The first
    // match ends it, so a second helper adds no further speed.
    if (std::find(row->second.begin(), row->second.end(), *other.plantId) != row->second.end()) {
      return true;
    }
  }
  return false;
}

bool hasHiveNeighbor(const GameState& state, int64_t index) {
  // The plot itself may be of any type here. Hives also reach diagonally, unlike companions.
  if (!slotAt(state, index)) return false;
  for (int64_t n : kingNeighborsOf(index, std::ssize(state.slots))) {
    if (isHiveObstacle(state.slots[static_cast<size_t>(n)])) return true;
  }
  return false;
}

PlotGrowth plotGrowth(const GameState& state, int64_t index) {
  PlotGrowth growth;
  const PlotSlot* slot = slotAt(state, index);
  if (!slot) return growth;
  // Both flags are set before the plant checks, so an empty plot beside a hive still reports
  // `hive` while its `growMs` stays 0.
  growth.companion = hasCompanion(state, index);
  growth.hive = hasHiveNeighbor(state, index);
  if (slot->type != SlotType::plant || !slot->plantId) return growth;
  const PlantDef* plant = findPlant(*slot->plantId);
  if (!plant) return growth;

  // A stored count outside 0 to 4 is pulled into range, so it can neither lengthen growth nor
  // shorten it beyond four waterings.
  const int64_t waters = std::clamp<int64_t>(slot->waters, 0, kMaxWaters);
  const double a = std::max(1.0 - kWaterStep * static_cast<double>(waters), kMinWaterFactor);
  const double b = weatherMultForSlot(state, *slot);
  const double c = soilGrowFactor(*slot);
  // The factors multiply, so each works on what the others leave. With two waterings, neutral
  // weather and soil, pests and fertilizer, the result is 0.76 * 1.8 * 0.75 = 1.026, and a 60000
  // ms plant needs 61560 ms.
  double d = a * b * c;
  if (slot->pest) d *= kPestFactor;
  if (slot->fert) d *= kFertFactor;
  if (growth.companion) d *= kCompanionFactor;
  // The stored tier is used as is: a tier outside the table gives no effect.
  if (growth.hive) d *= hiveGrowMultForTier(storedUpgradeTier(state, "hive"));
  // The factor covers the whole growth time, including the part already elapsed. A plant 30000 ms
  // into 60000 ms is at 0.5; if pests then raise the total to 108000 ms, it drops to about 0.28.
  // Progress can therefore fall, and a ready plot can stop being ready.
  growth.growMs = static_cast<double>(plant->growMs) * d;
  return growth;
}

std::vector<PlotGrowth> fieldGrowth(const GameState& state) {
  std::vector<PlotGrowth> field;
  field.reserve(state.slots.size());
  // Entry i belongs to slot i; plots that are not plants get an entry too, which keeps the two
  // vectors aligned.
  for (int64_t i = 0; i < std::ssize(state.slots); ++i) field.push_back(plotGrowth(state, i));
  return field;
}

double effectiveGrowMs(const GameState& state, int64_t index) {
  return plotGrowth(state, index).growMs;
}

// The slot type is not checked here: an empty plot has a growth time of 0 and would come out as
// ready, so callers must pass a plant plot.
double slotProgress(const PlotSlot& slot, const PlotGrowth& growth, TimeMs now) {
  // Only a plant unknown to the table has no growth time; it counts as ready.
  if (growth.growMs <= 0.0) return 1.0;
  // Without a planting time nothing has elapsed, and progress is 0.
  const TimeMs plantedAt = slot.plantedAt.value_or(now);
  // A clock set back before the planting time gives a negative span, which the clamp turns into 0.
  return std::clamp(static_cast<double>(saturatingSub(now, plantedAt)) / growth.growMs, 0.0, 1.0);
}

double slotProgress(const GameState& state, int64_t index, TimeMs now) {
  const PlotSlot* slot = slotAt(state, index);
  // This test must come before the call below, which would report 1 for a plot that is not a
  // plant.
  if (!slot || slot->type != SlotType::plant) return 0.0;
  return slotProgress(*slot, plotGrowth(state, index), now);
}

bool isReady(const GameState& state, int64_t index, TimeMs now) {
  const PlotSlot* slot = slotAt(state, index);
  // Progress is clamped to exactly 1.0 once the time is up, so the comparison needs no tolerance.
  return slot && slot->type == SlotType::plant && slotProgress(state, index, now) >= 1.0;
}

}  // namespace hedgeloom
