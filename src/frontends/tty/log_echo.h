// SPDX-License-Identifier: GPL-3.0-or-later
// How the terminal front end prints the game's log: the lines added since the last look, each
// formatted with its kind's colour.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/commands/terminal_log.h"

namespace hedgeloom {

// Hands out each line of a log once, in order, as it is added. A `clear` of the log drops what
// was not handed out before it; more than the log's 200 kept lines between two looks lose the
// oldest ones.
class LogFollower {
 public:
  explicit LogFollower(const TerminalLog& log) : log_(log) {}

  // The lines added since the previous call; the first call hands out the whole log.
  std::vector<LogLine> takeNew();

 private:
  const TerminalLog& log_;
  uint64_t seen_ = 0;
};

// How many colours the output takes: none, the 16 basic ones, the 256-colour palette, or any
// colour given as red, green and blue.
enum class ColourDepth { none, basic16, palette256, trueColour };

// What decides the colours: the --color choice ("auto", "always" or "never"), the environment
// (unset variables as empty texts) and whether standard output is a terminal.
struct ColourEnvironment {
  std::string_view choice = "auto";
  std::string_view term;
  std::string_view colorTerm;
  std::string_view noColor;
  bool outputIsTerminal = false;
};

// "never" gives none; "auto" gives none where the output is not a terminal, TERM is unset or
// "dumb", or NO_COLOR is set (not empty). Otherwise the terminal's depth: every colour when
// COLORTERM says "truecolor" or "24bit", the palette for a TERM ending in "-256color", else 16.
ColourDepth chooseColourDepth(const ColourEnvironment& env);

struct EchoStyle {
  ColourDepth colour = ColourDepth::none;  // the theme's colours, at this depth
  bool kinds = false;                      // prefix each line with its kind and a tab
};

// One printed line, without the newline: the text, then " <url>" when the line carries a link
// that its text does not already show. Control characters in either are replaced.
std::string formatLogLine(const LogLine& line, const EchoStyle& style);

// The prompt "pm ~/jobs $ ", coloured like the window's prompt unless `colour` is none; each
// colour code is then enclosed in two \1 characters so line editing knows it takes no room.
std::string promptText(ColourDepth colour);

}  // namespace hedgeloom
