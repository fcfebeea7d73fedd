// SPDX-License-Identifier: GPL-3.0-or-later
// The "shop" tab: buy seeds and sell crops, one row per plant, each click a market command.
#pragma once

#include "present/shop_rows.h"
#include "ui/views/tabbed_panel_view.h"

namespace hedgeloom {

// The buy and sell desks, for a TabbedPanelView.
PanelTab shopTab();

}  // namespace hedgeloom
