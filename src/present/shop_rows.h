// SPDX-License-Identifier: GPL-3.0-or-later
// The rows of the "shop" tab: buy seeds and sell crops, one row per plant, each click a market
// command.
#pragma once

#include <vector>

#include "core/l10n/messages.h"
#include "core/models/game_state.h"
#include "present/panel_rows.h"

namespace hedgeloom {

// The buy desk: every plant of the shop, locked ones included.
std::vector<PanelEntry> shopBuyEntries(const GameState& state, const GameMessages& msg);
// The sell desk: the plants in stock, or a note when there are none.
std::vector<PanelEntry> shopSellEntries(const GameState& state, const GameMessages& msg);

}  // namespace hedgeloom
