// SPDX-License-Identifier: GPL-3.0-or-later
// What happened while the player was away, from the game before and after the catch-up.
#include "core/world/away_summary.h"

#include <string_view>
#include <vector>

#include "core/content/weather.h"
#include "core/garden/care.h"
#include "core/garden/grow.h"
#include "core/l10n/l10n.h"
#include "core/util/saturating.h"
#include "core/world/ready_counts.h"

namespace hedgeloom {

namespace {

// "🧺 7 plots ready": the emoji, then the count in the plural form its number takes.
std::string countPart(std::string_view emoji, std::string_view base, int64_t n,
                      const GameMessages& msg) {
  return std::string(emoji) + " " + msg(pluralKey(base, n, msg.lang()), {{"n", n}});
}

// Ripe plots as `harvest` would find them at `now`: those it takes, and those it leaves because
// pests are still on them (a shoo that is over by then no longer counts).
struct RipePlots {
  int64_t harvestable = 0;
  int64_t infested = 0;
};

RipePlots ripePlots(const GameState& state, TimeMs now) {
  RipePlots ripe;
  for (size_t i = 0; i < state.slots.size(); ++i) {
    const PlotSlot& slot = state.slots[i];
    if (slot.type != SlotType::plant || !slot.plantId) continue;
    if (!isReady(state, static_cast<int64_t>(i), now)) continue;
    PlotSlot settled = slot;
    finishShooIfDue(settled, now);
    ++(settled.pest ? ripe.infested : ripe.harvestable);
  }
  return ripe;
}

}  // namespace

std::optional<std::string> awaySummary(const GameState& before, const GameState& after,
                                       int64_t awayMs, TimeMs now, const GameMessages& msg) {
  if (awayMs < kAwaySummaryMinGapMs) return std::nullopt;
  std::vector<std::string> parts;
  const RipePlots ripe = ripePlots(after, now);
  if (ripe.harvestable > 0)
    parts.push_back(countPart("🧺", "ready_plots", ripe.harvestable, msg));
  if (ripe.infested > 0) parts.push_back(countPart("🐛", "away_pests", ripe.infested, msg));
  const ReadyCounts ready = readyCounts(after, now);
  if (ready.dishes > 0) parts.push_back(countPart("🍲", "ready_dishes", ready.dishes, msg));
  const int64_t burned = saturatingSub(after.stats.burned, before.stats.burned);
  if (burned > 0) parts.push_back(countPart("🔥", "away_burned", burned, msg));
  const int64_t left = saturatingSub(after.stats.leftHungry, before.stats.leftHungry);
  if (left > 0) parts.push_back(countPart("🚶", "away_left", left, msg));
  // A stored weather id the game does not know was never shown to the player as weather.
  const WeatherDef* weatherBefore = findWeather(before.weather.id);
  const WeatherDef* weatherAfter = findWeather(after.weather.id);
  if (weatherBefore && weatherAfter && weatherBefore != weatherAfter) {
    parts.push_back(weatherBefore->emoji + "→" + weatherAfter->emoji);
  }

  const std::string dur = formatDur(msg, awayMs);
  if (parts.empty()) return msg("away_quiet", {{"dur", dur}});
  std::string joined;
  for (const std::string& part : parts) {
    if (!joined.empty()) joined += " · ";
    joined += part;
  }
  return msg("away_summary", {{"dur", dur}, {"parts", joined}});
}

}  // namespace hedgeloom
