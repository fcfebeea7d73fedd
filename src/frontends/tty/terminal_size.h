// SPDX-License-Identifier: GPL-3.0-or-later
// The size of the terminal that standard output writes to.
#pragma once

namespace hedgeloom {

// A terminal's size in character cells; 0 where the terminal reports none.
struct TerminalSize {
  int rows = 0;
  int columns = 0;
};

// The size of the terminal on standard output; zeros when the output is not a terminal.
TerminalSize terminalSize();

// The terminal's width in columns, or 80 when the output is not a terminal.
int terminalColumns();

}  // namespace hedgeloom
