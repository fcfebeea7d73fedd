// SPDX-License-Identifier: GPL-3.0-or-later
// The rows of the "inv" tab: balance, quest, and everything owned, each row a shortcut to where it
// is used.
#pragma once

#include <vector>

#include "core/l10n/messages.h"
#include "core/models/game_state.h"
#include "present/panel_rows.h"

namespace hedgeloom {

// The tab's entries, top to bottom: balance, the quest (or the wait for the next), then what is
// owned.
std::vector<PanelEntry> invEntries(const GameState& state, TimeMs now, const GameMessages& msg);

}  // namespace hedgeloom
