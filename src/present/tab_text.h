// SPDX-License-Identifier: GPL-3.0-or-later
// The shown tab as plain text rows for the terminal: what the window's tab shows, aligned.
#pragma once

#include <string>
#include <vector>

namespace hedgeloom {

struct CommandContext;

// The rows of the tab `ctx.view` ("garden", "shop", "tools", "kitchen" or "inv"; anything else
// is the garden) with its sub-tab (`shopMode`, `toolsMode`, `kitchenMode`), in the current
// language, at the context clock's "now". No row is wider than `columns` terminal cells: a row
// too long is cut with "…", never wrapped. Rows hold no escape codes.
std::vector<std::string> tabTextRows(const CommandContext& ctx, int columns);

}  // namespace hedgeloom
