// SPDX-License-Identifier: GPL-3.0-or-later
// What the world does when the wall clock went back while the game ran (set back by hand, a
// corrected clock, a visit to the future and back).
#pragma once

#include "core/models/game_state.h"

namespace hedgeloom {

// When `now` lies before the heartbeat of the last tick (`lastActiveAt`), the clock went back by
// that much: every time of the game moves back by as much, so a crop keeps the growth it had, a
// ripe one stays ripe, and the weather, the guests, the burners, the pest check and the next
// quest keep the time they had left. What still lies further ahead than the rules set it is then
// brought back into range as a load does. Returns how far the clock went back; 0 (and nothing
// changed) when it did not.
TimeMs followClockSetBack(GameState& state, TimeMs now);

}  // namespace hedgeloom
