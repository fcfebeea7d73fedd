// SPDX-License-Identifier: GPL-3.0-or-later
// Care of the field: planting seeds, watering, fertilizing, spraying and shooing pests by hand.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/l10n/messages.h"
#include "core/models/game_state.h"

namespace hedgeloom {

// Waterings per planting, and how long shooing pests by hand takes.
inline constexpr int64_t kMaxWaterings = 4;
inline constexpr TimeMs kShooDurationMs = 1200000;

// Plants one seed of `plantId` from stock on the empty plot `index`; the soil mood wears one
// step. Checks, first failure wins: unknown plant, no stock (worded by the level gate), plot
// outside the field, plot blocked or occupied.
ActionResult plantSeed(GameState& state, const std::string& plantId, int64_t index, TimeMs now,
                       const GameMessages& msg);

// The first empty plot, or -1.
int64_t findEmptySlot(const GameState& state);

// Waters the plots at `indexes` in order, one water charge each, up to four times per planting.
// Plots that cannot be watered get a line each; running out of charges ends the batch.
BatchLogs waterSlots(GameState& state, const std::vector<int64_t>& indexes, TimeMs now,
                     const GameMessages& msg);

// Fertilizes plant plot `index` once; its soil mood improves one step.
ActionResult fertilizeSlot(GameState& state, int64_t index, TimeMs now, const GameMessages& msg);

// Clears the pests of plant plot `index` with one pesticide, cancelling a running shoo and any
// harvest penalty.
ActionResult spraySlot(GameState& state, int64_t index, TimeMs now, const GameMessages& msg);

// Starts shooing the pests of plant plot `index` by hand; they are gone after 20 minutes and the
// next harvest of the plot yields one crop less.
ActionResult shooSlot(GameState& state, int64_t index, TimeMs now, const GameMessages& msg);

// Ends the plot's shoo when it is due: pests gone, harvest penalty set. True when it ended one.
// Writes no line.
bool finishShooIfDue(PlotSlot& plot, TimeMs now);

// The world tick's part: ends every due shoo, counts the cleared pests and reports each plot.
std::vector<GameLogLine> tickShoo(GameState& state, TimeMs now, const GameMessages& msg);

}  // namespace hedgeloom
