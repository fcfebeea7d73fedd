// SPDX-License-Identifier: GPL-3.0-or-later
// The title bar's status line: the game's vital numbers dressed up as a process monitor's output.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/garden/grow.h"
#include "core/models/game_state.h"

namespace hedgeloom {

// One run of text in the status line and how it is coloured.
struct StatusSpan {
  enum class Tone {
    plain,  // the line's faint colour
    money,  // green, medium weight
    ok,     // green
  };
  std::string text;
  Tone tone = Tone::plain;
  bool operator==(const StatusSpan&) const = default;
};

// The status line at `now`, in the current language: weather, credits, level and selection, then
// the stock, pantry, growing, ripe, pest, burner and customer counts where there are any, and the
// quest.
std::vector<StatusSpan> statusChipSpans(const GameState& state,
                                        const std::optional<std::string>& selectedSeed, TimeMs now);
// The same from the field's growth, worked out beforehand (GameController::fieldGrowth).
std::vector<StatusSpan> statusChipSpans(const GameState& state,
                                        const std::optional<std::string>& selectedSeed, TimeMs now,
                                        const std::vector<PlotGrowth>& growth);

// The status line in words, for screen readers (who would hear emoji names): weather, credits,
// level, ready plots, waiting customers and the quest, in the current language.
std::string statusSummary(const GameState& state, TimeMs now);
std::string statusSummary(const GameState& state, TimeMs now,
                          const std::vector<PlotGrowth>& growth);

// The spans joined into plain text.
std::string statusChipText(const std::vector<StatusSpan>& spans);

}  // namespace hedgeloom
