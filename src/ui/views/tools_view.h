// SPDX-License-Identifier: GPL-3.0-or-later
// The "tools" tab: buy tools, sell them back for scrap, and buy upgrade tiers.
#pragma once

#include "present/tools_rows.h"
#include "ui/views/tabbed_panel_view.h"

namespace hedgeloom {

// The buy desk, the scrap desk and the upgrade list, for a TabbedPanelView.
PanelTab toolsTab();

}  // namespace hedgeloom
