// SPDX-License-Identifier: GPL-3.0-or-later
// Ripe plots and finished dishes.
#include "core/world/ready_counts.h"

#include "core/garden/grow.h"
#include "core/kitchen/cooking.h"

namespace hedgeloom {

// Tallies plots by their growth and dishes by their burners; this overload works out the field's
// growth and hands it to the other, which does the counting.
ReadyCounts readyCounts(const GameState& state, TimeMs now) {
  return readyCounts(state, now, fieldGrowth(state));
}

ReadyCounts readyCounts(const GameState& state, TimeMs now, const std::vector<PlotGrowth>& growth) {
  ReadyCounts counts;
  // A growth list shorter than the field leaves the plots past its end uncounted.
  for (size_t i = 0; i < state.slots.size() && i < growth.size(); ++i) {
    const PlotSlot& slot = state.slots[i];
    if (slot.type != SlotType::plant) continue;
    if (slotProgress(slot, growth[i], now) >= 1.0) ++counts.plots;
  }
  for (const std::optional<BurnerJob>& job : state.kitchen.burners) {
    if (job && isBurnerSuccess(*job, now)) ++counts.dishes;
  }
  return counts;
}

}  // namespace hedgeloom
