// SPDX-License-Identifier: GPL-3.0-or-later
// The shown tab as plain text rows for the terminal: what the window's tab shows, aligned.
#pragma once

#include <string>
#include <vector>

namespace hedgeloom {

struct CommandContext;

// The rows of the tab `ctx.view` (a tab id of the tab table; anything else is the garden) with
// its shown sub-tab, under a heading naming both, in the current language, at the context clock's
// "now". No row is wider than `columns` terminal cells: a row too long is cut with "…", never
// wrapped. Rows hold no escape codes.
std::vector<std::string> tabTextRows(const CommandContext& ctx, int columns);

// The rows of the pages the window draws its own way, under the tab's heading; same rules.
// The garden: the stock, the field map and its legends.
std::vector<std::string> gardenTextRows(const CommandContext& ctx, int columns);
// The kitchen's cook sub-tab: the burners, then the recipes.
std::vector<std::string> cookTextRows(const CommandContext& ctx, int columns);
// The kitchen's counter sub-tab: the customers, the counter's state and the ready dishes.
std::vector<std::string> counterTextRows(const CommandContext& ctx, int columns);

// `rows` in at most `height` lines of at most `columns` cells, for a terminal that shows no more
// at once. Rows that fit are kept as they are. Otherwise what can be used now leads: the locked
// rows ("🔒") go into one line at the end that counts them and names the next; when that is still
// too many, the first rows that fit and one line counting the rest. A height below 2 keeps all.
std::vector<std::string> fitTextRows(std::vector<std::string> rows, int height, int columns);

}  // namespace hedgeloom
