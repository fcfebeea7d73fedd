// SPDX-License-Identifier: GPL-3.0-or-later
// The current weather of a state, repaired when its stored id is unknown.
#pragma once

#include "core/models/game_state.h"

namespace hedgeloom {

struct WeatherDef;

// Starts a fresh five-minute "clear" period when the stored weather is not a known kind, and makes
// sure the farmer xp is set.
void ensureMeta(GameState& state, TimeMs now);

// The definition of the current weather, after ensureMeta.
const WeatherDef& weatherInfo(GameState& state, TimeMs now);
// The weather of `state` as it stands: the default weather when the stored id is unknown.
const WeatherDef& weatherInfo(const GameState& state);

}  // namespace hedgeloom
