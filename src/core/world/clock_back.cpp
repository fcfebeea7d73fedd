// SPDX-License-Identifier: GPL-3.0-or-later
// Moving the game's times back with a wall clock that went back.
#include "core/world/clock_back.h"

#include "core/garden/new_game.h"
#include "core/util/saturating.h"

namespace hedgeloom {

// Takes the gap between the heartbeat and `now` once, then subtracts it from the plot, burner,
// guest and world times alike, so their distances from the heartbeat hold.
TimeMs followClockSetBack(GameState& state, TimeMs now) {
  const TimeMs back = saturatingSub(state.lastActiveAt, now);
  if (back <= 0) return 0;
  const auto move = [back](TimeMs& at) { at = saturatingSub(at, back); };
  for (PlotSlot& slot : state.slots) {
    move(slot.moodAt);
    if (slot.plantedAt) move(*slot.plantedAt);
    if (slot.shooUntil) move(*slot.shooUntil);
  }
  for (std::optional<BurnerJob>& job : state.kitchen.burners) {
    if (!job) continue;
    move(job->startedAt);
    move(job->readyAt);
  }
  for (Customer& customer : state.kitchen.counter.customers) {
    move(customer.arrivedAt);
    move(customer.leavesAt);
  }
  move(state.kitchen.counter.nextAt);
  move(state.weather.since);
  move(state.weather.nextAt);
  move(state.questReadyAt);
  move(state.lastPestCheck);
  // With the heartbeat at 5000 and `now` at 2000, `back` is 3000: a burner ready at 6000 moved to
  // 3000, still 1000 ahead, and the heartbeat lands on `now`.
  move(state.lastActiveAt);
  bringTimesIntoRange(state, now);
  return back;
}

}  // namespace hedgeloom
