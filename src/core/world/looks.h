// SPDX-License-Identifier: GPL-3.0-or-later
// What the rules let a display settle when it looks at the game, done once by whoever shows it.
#pragma once

#include "core/l10n/messages.h"
#include "core/models/game_state.h"
#include "core/util/random.h"

namespace hedgeloom {

// Settles what a look at the game may settle: a known weather and the farmer's experience, the
// kitchen kept in step with the farmer's level, the outcome of every burner that is ready, and a
// quest rolled once its pause is over (without an announcement: only the world tick announces the
// quests it rolls).
void settleLooks(GameState& state, TimeMs now, Random& random, const GameMessages& msg);

}  // namespace hedgeloom
