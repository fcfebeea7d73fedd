// SPDX-License-Identifier: GPL-3.0-or-later
// What a plot tile of the garden grid shows: symbol, growth bar and the small text under it.
#include "present/plot_face.h"

#include <algorithm>
#include <cmath>

#include "core/content/plants.h"
#include "core/content/soils.h"
#include "core/garden/field.h"
#include "core/garden/grow.h"
#include "core/l10n/l10n.h"
#include "core/util/saturating.h"

namespace hedgeloom {

// The end is exclusive: with shooUntil at 10000, pests still count at 9999 and no longer at 10000,
// even while plot.pest is still set. Drawing code can therefore ask this without the state having
// been tidied first.
bool pestsActive(const PlotSlot& plot, TimeMs now) {
  return plot.pest && (!plot.shooUntil || now < *plot.shooUntil);
}

// Narrower than pestsActive: it also needs a shoo time, so a true result is what lets callers
// dereference shooUntil.
bool shooing(const PlotSlot& plot, TimeMs now) {
  return plot.pest && plot.shooUntil && now < *plot.shooUntil;
}

int64_t plotRemainingMs(const GameState& state, int64_t index, TimeMs now) {
  return plotRemainingMs(state.slots[static_cast<size_t>(index)], plotGrowth(state, index), now);
}

int64_t plotRemainingMs(const PlotSlot& plot, const PlotGrowth& growth, TimeMs now) {
  const TimeMs plantedAt = plot.plantedAt.value_or(now);
  // A `now` before the planting time makes the elapsed part negative, so the result can exceed the
  // whole grow time. With growMs 1000.4 and 1000 ms elapsed, 0.4 is left and the result is 1, not
  // 0.
  const double left = growth.growMs - static_cast<double>(saturatingSub(now, plantedAt));
  // Rounded up, so a crop is never shown as due before it is.
  return left <= 0 ? 0 : static_cast<int64_t>(std::ceil(left));
}

PlotFace plotFace(const GameState& state, int64_t index, TimeMs now) {
  const PlotSlot& plot = state.slots[static_cast<size_t>(index)];
  // Growth is worked out for plant plots only. The default one passed for the others is never
  // read, since their cases return before it is used.
  return plotFace(state, index, now,
                  plot.type == SlotType::plant ? plotGrowth(state, index) : PlotGrowth{});
}

PlotFace plotFace(const GameState& state, int64_t index, TimeMs now, const PlotGrowth& growth) {
  const PlotSlot& plot = state.slots[static_cast<size_t>(index)];
  PlotFace face;
  face.type = plot.type;
  switch (plot.type) {
    case SlotType::empty:
      face.symbol = "·";
      return face;
    case SlotType::obstacle: {
      // Null for a missing or unknown id; the tile then keeps the warning sign and an empty
      // caption.
      const ObstacleDef* def = plot.obstacleId ? findObstacle(*plot.obstacleId) : nullptr;
      face.symbol = def ? def->emoji : "⚠";
      face.captionTone = PlotCaptionTone::amber;
      // Tested before the price, so a hive shows the bomb even when its definition carries a cost.
      if (isHiveObstacle(plot)) {
        face.caption = "💣";
      } else if (def) {
        face.caption = std::to_string(def->cost) + "$";
      }
      return face;
    }
    case SlotType::plant:
      break;
  }

  const PlantDef* plant = plot.plantId ? findPlant(*plot.plantId) : nullptr;
  const double progress = slotProgress(plot, growth, now);
  // Pests and readiness are independent: a ripe crop with pests has both flags set, and the symbol
  // and caption below let the pests win.
  face.pests = pestsActive(plot, now);
  face.ready = progress >= 1;
  face.shooHand = shooing(plot, now);
  face.bar = std::clamp(progress, 0.0, 1.0);
  face.symbol = face.pests ? "🐛" : plant ? plant->emoji : "?";

  // The order matters. A running shoo implies pests, so it has to come before the plain pest case
  // or its countdown would never show. The last branch is left with unripe crops free of active
  // pests.
  if (face.ready && !face.pests) {
    face.caption = "✓";
  } else if (face.shooHand) {
    face.caption = formatDur(saturatingSub(*plot.shooUntil, now));
  } else if (face.pests) {
    face.caption = msg("plot_meta_spray");
  } else {
    face.caption = formatDur(plotRemainingMs(plot, growth, now));
    if (plot.fert) face.caption += "✦";
    if (growth.companion) face.caption += "🤝";
    if (growth.hive) face.caption += "🐝";
  }
  return face;
}

}  // namespace hedgeloom
