// SPDX-License-Identifier: GPL-3.0-or-later
// The greeting of a returning player: one line on what happened while the game was closed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/l10n/messages.h"
#include "core/models/game_state.h"

namespace hedgeloom {

// Shorter absences are not worth a summary.
inline constexpr int64_t kAwaySummaryMinGapMs = 600000;

// "while you were away 3h12m: 🧺 7 plots ready · 🐛 2 need pest care · 🍲 2 dishes ready ·
// 🔥
// 1
// burned · 🚶 2 guests left · ☀️→🌧️" in the language of `msg`. `before` is the game
// as it was loaded (or as it was before a long gap while it ran), `after` the same game once the
// first tick has caught up at `now`, and `awayMs` how long the player was gone. Ready plots are
// those `harvest` would take at `now`, the ripe ones it would leave for their pests are counted
// apart; good dishes are those waiting at `now`; burned dishes, guests who left and the weather are
// the changes from `before` to `after`. Only counts above 0 are named; with none, the line says
// that nothing happened. None when `awayMs` is below ten minutes.
std::optional<std::string> awaySummary(const GameState& before, const GameState& after,
                                       int64_t awayMs, TimeMs now, const GameMessages& msg);

}  // namespace hedgeloom
