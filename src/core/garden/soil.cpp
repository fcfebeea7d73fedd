// SPDX-License-Identifier: GPL-3.0-or-later
// Soil kinds and moods of plots: lookups, the mood ladder, rest and rain blessings.
#include "core/garden/soil.h"

#include <algorithm>

#include "core/content/soils.h"
#include "core/garden/grid.h"
#include "core/l10n/entity_catalog.h"
#include "core/l10n/l10n.h"
#include "core/util/saturating.h"

namespace hedgeloom {
namespace {

// Rest an empty worn plot needs for one mood step; clover beside it halves it.
constexpr TimeMs kRegenRestMs = 150000;
constexpr TimeMs kRegenRestCloverMs = 75000;
// Chance per rain period that an empty fresh plot is blessed.
constexpr double kBlessChance = 0.05;
// Beside clover, a draw of 0.10 blesses the plot; without clover the same draw is too high.
constexpr double kBlessChanceClover = 0.14;

// Position of `moodId` on the ladder, or -1.
int64_t moodPosition(std::string_view moodId) {
  const std::vector<std::string>& order = moodOrder();
  const auto it = std::find(order.begin(), order.end(), moodId);
  return it == order.end() ? -1 : it - order.begin();
}

}  // namespace

// The fallback is dereferenced unchecked, so "loam" must stay in the soil table. The slot itself
// is not repaired.
const SoilDef& getSoil(const PlotSlot& slot) {
  const SoilDef* soil = findSoil(slot.soilId);
  return soil ? *soil : *findSoil("loam");
}

// As with soils, "fresh" must stay in the mood table for the fallback to work.
const SoilMoodDef& getMood(const PlotSlot& slot) {
  const SoilMoodDef* mood = findMood(slot.moodId);
  return mood ? *mood : *findMood("fresh");
}

// The factors multiply: a soil at 1.2 with a mood at 0.5 gives 0.6.
double soilGrowFactor(const PlotSlot& slot) {
  return getSoil(slot).growFactor * getMood(slot).growFactor;
}

double soilYieldMult(const PlotSlot& slot) {
  return getSoil(slot).yieldMult * getMood(slot).yieldMult;
}

// Depends on the soil kind alone; the mood plays no part.
double soilDroughtResist(const PlotSlot& slot) {
  return getSoil(slot).droughtResist;
}

// A higher position on the ladder is a worse mood. Fresh moves from 1 to 2, tired, while exhausted
// is held at the last position and stays exhausted.
std::string degradeMoodId(std::string_view moodId) {
  const int64_t p = moodPosition(moodId);
  if (p < 0) return "tired";
  const std::vector<std::string>& order = moodOrder();
  return order[static_cast<size_t>(std::min<int64_t>(p + 1, std::ssize(order) - 1))];
}

// Tired moves from position 2 to 1 and becomes fresh. Fresh would reach blessed at 0 and is turned
// back to fresh, while a plot that is already blessed stays so because the position is held at 0.
std::string improveMoodId(std::string_view moodId) {
  const int64_t p = moodPosition(moodId);
  if (p < 0) return "fresh";
  const std::string& better = moodOrder()[static_cast<size_t>(std::max<int64_t>(p - 1, 0))];
  // Only a rain blessing makes a plot blessed.
  if (better == "blessed" && moodId != "blessed") return "fresh";
  return better;
}

// Names are looked up by the ids of the definitions found, not those in the slot, so an unknown id
// shows the name of its fallback.
std::string describeSoil(const PlotSlot& slot) {
  const SoilDef& soil = getSoil(slot);
  const SoilMoodDef& mood = getMood(slot);
  return msg("soil_describe", {{"soilEmoji", soil.emoji},
                               {"soilName", soilName(soil.id)},
                               {"moodEmoji", mood.emoji},
                               {"moodName", moodName(mood.id)}});
}

// Clover counts from the moment it is planted; its growth is not looked at.
bool hasCloverNeighbor(const GameState& state, int64_t index) {
  const auto count = std::ssize(state.slots);
  for (int64_t n : neighborsOf(index, count)) {
    const PlotSlot& slot = state.slots[static_cast<size_t>(n)];
    if (slot.type == SlotType::plant && slot.plantId == "clover") return true;
  }
  return false;
}

// Gives at most one step per plot and call, however long the rest was. An exhausted plot without
// clover therefore needs two rests of 150 seconds to become fresh.
std::vector<GameLogLine> tickSoilRegen(GameState& state, TimeMs now) {
  std::vector<GameLogLine> lines;
  for (int64_t i = 0; i < std::ssize(state.slots); ++i) {
    PlotSlot& slot = state.slots[static_cast<size_t>(i)];
    if (slot.type != SlotType::empty || slot.moodId == "fresh" || slot.moodId == "blessed") {
      continue;
    }
    // Clover is checked at the time of the call, not over the whole rest. A plot that has rested
    // 80 seconds recovers on the next call once clover grows beside it.
    const TimeMs rest = hasCloverNeighbor(state, i) ? kRegenRestCloverMs : kRegenRestMs;
    if (saturatingSub(now, slot.moodAt) < rest) continue;
    const std::string before = slot.moodId;
    slot.moodId = improveMoodId(before);
    // Restarts the rest for the next step. Without this, an exhausted plot would climb again on
    // the very next call.
    slot.moodAt = now;
    if (slot.moodId == before) continue;
    const SoilMoodDef& mood = getMood(slot);
    lines.push_back(
        {msg("soil_recovered", {{"n", i + 1}, {"emoji", mood.emoji}, {"name", moodName(mood.id)}}),
         LogKind::dim});
  }
  return lines;
}

// The weather is not checked here, so the caller decides when rain calls for it; calling it more
// often raises the overall chance of a blessing.
std::vector<GameLogLine> maybeBlessSoils(GameState& state, TimeMs now, Random& random) {
  std::vector<GameLogLine> lines;
  for (int64_t i = 0; i < std::ssize(state.slots); ++i) {
    PlotSlot& slot = state.slots[static_cast<size_t>(i)];
    // Plots that do not qualify are skipped before the draw. Moving this test below the draw would
    // change which plots later numbers fall on.
    if (slot.type != SlotType::empty || slot.moodId != "fresh") continue;
    const double chance = hasCloverNeighbor(state, i) ? kBlessChanceClover : kBlessChance;
    if (random.nextDouble() >= chance) continue;
    slot.moodId = "blessed";
    slot.moodAt = now;
    lines.push_back({msg("soil_blessed", {{"n", i + 1}}), LogKind::warning});
  }
  return lines;
}

}  // namespace hedgeloom
