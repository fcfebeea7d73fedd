// SPDX-License-Identifier: GPL-3.0-or-later
// The rows of the "tools" tab: buy tools, sell them back for scrap, and buy upgrade tiers.
#pragma once

#include <vector>

#include "core/l10n/messages.h"
#include "core/models/game_state.h"
#include "present/panel_rows.h"

namespace hedgeloom {

// The buy desk: every tool at its current price; a missing upgrade is named before a level lock.
std::vector<PanelEntry> toolsBuyEntries(const GameState& state, const GameMessages& msg);
// The scrap desk: the warning and the tools owned, or a note when there are none.
std::vector<PanelEntry> toolsSellEntries(const GameState& state, const GameMessages& msg);
// The upgrades: the next tier of each, or its top tier when fully upgraded.
std::vector<PanelEntry> toolsUpgradeEntries(const GameState& state, const GameMessages& msg);

}  // namespace hedgeloom
