// SPDX-License-Identifier: GPL-3.0-or-later
// How the terminal front end prints the game's log: the lines added since the last look, each
// formatted with its kind's colour.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/commands/log_follower.h"
#include "core/commands/terminal_log.h"

namespace hedgeloom {

struct EchoStyle {
  bool colour = false;  // ANSI colours of the theme
  bool kinds = false;   // prefix each line with its kind and a tab
};

// One printed line, without the newline: the text, then " <url>" when the line carries a link
// that its text does not already show. Control characters in either are replaced.
std::string formatLogLine(const LogLine& line, const EchoStyle& style);

// The prompt "pm ~/jobs $ ", coloured like the window's prompt when `colour` is set; each colour
// code is then enclosed in two \1 characters so line editing knows it takes no room.
std::string promptText(bool colour);

}  // namespace hedgeloom
