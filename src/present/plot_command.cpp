// SPDX-License-Identifier: GPL-3.0-or-later
// What a click on a plot of the garden grid does: the command line it runs, as if typed.
#include "present/plot_command.h"

#include "core/garden/field.h"
#include "core/garden/grow.h"
#include "core/garden/inventory.h"

namespace hedgeloom {

namespace {

// The end time is exclusive: at now == shooUntil the shoo no longer runs. The pest flag must be
// set too, so a leftover end time alone does not count.
bool shooingAt(const PlotSlot& plot, TimeMs now) {
  return plot.pest && plot.shooUntil && now < *plot.shooUntil;
}

}  // namespace

std::optional<SlotClickCommand> slotClickCommand(const GameState& state, int64_t index, TimeMs now,
                                                 const std::optional<std::string>& selectedSeed) {
  // Unlike plotTip and plotFace, this accepts a bad index and answers with no command.
  if (index < 0 || index >= static_cast<int64_t>(state.slots.size())) return std::nullopt;
  const PlotSlot& plot = state.slots[static_cast<size_t>(index)];
  const std::string n = std::to_string(index + 1);

  switch (plot.type) {
    case SlotType::obstacle:
      // A hive needs the "blast" form of the dig command, so it is told apart before the plain
      // dig.
      if (isHiveObstacle(plot)) return SlotClickCommand{"dig " + n + " blast", true};
      return SlotClickCommand{"dig " + n, true};
    case SlotType::empty:
      if (!selectedSeed || selectedSeed->empty()) return std::nullopt;
      if (isHiveSeed(*selectedSeed)) return SlotClickCommand{"hive " + n, false};
      return SlotClickCommand{"plant " + *selectedSeed + " " + n, false};
    case SlotType::plant:
      break;
  }

  // Pests come before growth, so a ripe plot with pests is not harvested by a click.
  if (!plot.pest) {
    if (isReady(state, index, now)) return SlotClickCommand{"harvest " + n, false};
    return SlotClickCommand{"water " + n, false};
  }
  // Spray is tried before the running shoo is looked at: with pesticide in stock a click sprays
  // even mid-shoo, and without it the click does nothing until the shoo ends.
  if (itemCount(state, "pesticide") >= 1) return SlotClickCommand{"spray " + n, false};
  if (shooingAt(plot, now)) return std::nullopt;
  return SlotClickCommand{"shoo " + n, false};
}

}  // namespace hedgeloom
