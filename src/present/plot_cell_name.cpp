// SPDX-License-Identifier: GPL-3.0-or-later
// A plot tile in one spoken line, for screen readers.
#include "present/plot_cell_name.h"

#include "core/content/plants.h"
#include "core/content/soils.h"
#include "core/garden/care.h"
#include "core/garden/field.h"
#include "core/garden/obstacles.h"
#include "core/garden/soil.h"
#include "core/l10n/entity_catalog.h"
#include "core/l10n/l10n.h"
#include "core/util/saturating.h"
#include "present/plot_face.h"

namespace hedgeloom {

std::string plotCellName(const GameState& state, int64_t index, TimeMs now,
                         const GameMessages& msg) {
  const PlotSlot& plot = state.slots[static_cast<size_t>(index)];
  const int64_t n = index + 1;
  const std::string soil = soilName(msg, getSoil(plot).id);
  const std::string mood = moodName(msg, getMood(plot).id);
  switch (plot.type) {
    case SlotType::empty:
      return msg("a11y_plot_empty", {{"n", n}, {"soil", soil}, {"mood", mood}});
    case SlotType::obstacle: {
      const std::string name = obstacleName(msg, plot.obstacleId.value_or(""));
      if (isHiveObstacle(plot)) return msg("a11y_plot_hive", {{"n", n}, {"name", name}});
      // An id missing from the table is dug at the stone's price, as the tooltip says.
      return msg("a11y_plot_obstacle",
                 {{"n", n}, {"name", name}, {"cost", getObstacle(plot)->cost}});
    }
    case SlotType::plant:
      break;
  }
  const PlantDef* plant = plot.plantId ? findPlant(*plot.plantId) : nullptr;
  if (!plant) return msg("a11y_plot_unknown", {{"n", n}});
  // The same reading of the crop as the tile's face: pests first, then ready, then the timer.
  const PlotFace face = plotFace(state, index, now, msg);
  std::string status;
  if (face.shooHand) {
    status =
        msg("a11y_plot_shooing", {{"left", formatDur(msg, saturatingSub(*plot.shooUntil, now))}});
  } else if (face.pests) {
    status = msg("a11y_plot_pests");
  } else if (face.ready) {
    status = msg("a11y_plot_ready");
  } else {
    status = msg("a11y_plot_left", {{"left", formatDur(msg, plotRemainingMs(state, index, now))}});
  }
  return msg("a11y_plot_plant", {{"n", n},
                                 {"name", plantName(msg, plant->id)},
                                 {"status", status},
                                 {"water", plot.waters},
                                 {"max", kMaxWaterings},
                                 {"soil", soil},
                                 {"mood", mood}});
}

}  // namespace hedgeloom
