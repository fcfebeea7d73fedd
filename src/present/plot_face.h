// SPDX-License-Identifier: GPL-3.0-or-later
// What a plot tile of the garden grid shows: symbol, growth bar and the small text under it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/garden/grow.h"
#include "core/models/game_state.h"

namespace hedgeloom {

// True while pests sit on the plot and no shoo has run its course (a running shoo still counts).
bool pestsActive(const PlotSlot& plot, TimeMs now);
// True while a shoo is running on pests.
bool shooing(const PlotSlot& plot, TimeMs now);
// Milliseconds until plant plot `index` is ready at `now`, never below 0; a missing planting time
// counts as `now`, so such a crop shows its whole grow time.
int64_t plotRemainingMs(const GameState& state, int64_t index, TimeMs now);
// The same from the plot's growth, worked out beforehand.
int64_t plotRemainingMs(const PlotSlot& plot, const PlotGrowth& growth, TimeMs now);

enum class PlotCaptionTone { faint, amber };

// The content of one tile, computed from the state at `now`.
struct PlotFace {
  SlotType type = SlotType::empty;
  std::string symbol;         // centre emoji; "·" on an empty plot
  bool shooHand = false;      // a small "✋" over the symbol's corner
  std::optional<double> bar;  // growth bar value in 0..1, plants only
  bool ready = false;         // progress reached 1
  bool pests = false;         // pestsActive
  std::string caption;        // one small line under the symbol; may be empty
  PlotCaptionTone captionTone = PlotCaptionTone::faint;

  bool operator==(const PlotFace&) const = default;
};

// REQUIRES: 0 <= index < state.slots.size().
PlotFace plotFace(const GameState& state, int64_t index, TimeMs now);
// The same from the plot's growth, worked out beforehand (GameController::fieldGrowth).
PlotFace plotFace(const GameState& state, int64_t index, TimeMs now, const PlotGrowth& growth);

}  // namespace hedgeloom
