// SPDX-License-Identifier: GPL-3.0-or-later
// Constructors and names of the game record.
#include "core/models/game_state.h"

#include <utility>

namespace hedgeloom {

// Names plot types and builds plot and action result records. A planted plot passes through the
// general constructor first and then receives its care fields; an action result built here fills
// either the message or the error, never both.
const char* slotTypeName(SlotType type) {
  switch (type) {
    case SlotType::empty:
      return "empty";
    case SlotType::plant:
      return "plant";
    case SlotType::obstacle:
      return "obstacle";
  }
  // Reached only by a value outside the enumerators, which then counts as empty.
  return "empty";
}

PlotSlot::PlotSlot(SlotType type, std::string soilId, std::string moodId, TimeMs moodAt,
                   std::optional<std::string> obstacleId, std::optional<std::string> plantId,
                   std::optional<TimeMs> plantedAt)
    : type(type),
      soilId(std::move(soilId)),
      moodId(std::move(moodId)),
      moodAt(moodAt),
      obstacleId(std::move(obstacleId)),
      plantId(std::move(plantId)),
      plantedAt(plantedAt) {}

PlotSlot PlotSlot::plant(PlantArgs a) {
  PlotSlot slot(SlotType::plant, std::move(a.soilId), std::move(a.moodId), a.moodAt, std::nullopt,
                std::move(a.plantId), a.plantedAt);
  // The constructor takes no care values, so without these copies the plot would keep the
  // defaults, such as 0 waters.
  slot.waters = a.waters;
  slot.fert = a.fert;
  slot.pest = a.pest;
  slot.shooUntil = a.shooUntil;
  slot.shooYieldPenalty = a.shooYieldPenalty;
  return slot;
}

ActionResult ActionResult::success(std::string message) {
  return ActionResult{true, std::move(message), std::nullopt};
}

ActionResult ActionResult::failure(std::string error) {
  return ActionResult{false, std::nullopt, std::move(error)};
}

}  // namespace hedgeloom
