// SPDX-License-Identifier: GPL-3.0-or-later
// How many terminal cells a UTF-8 text takes, and cutting or padding it to a number of cells.
#pragma once

#include <string>
#include <string_view>

namespace hedgeloom {

// The cells `text` takes in a terminal: East Asian wide characters and emoji count 2, combining
// marks and other zero-width characters 0, everything else 1. A cluster counts once: an emoji
// joined to others with U+200D, a pair of regional indicators (a flag), a skin tone after an
// emoji, and a base followed by U+FE0F (emoji presentation, 2 cells) or U+FE0E (text, 1 cell).
// Control characters count 0; a byte that is not valid UTF-8 counts 1.
int displayWidth(std::string_view text);

// `text` when it fits in `cells`; otherwise its longest leading run of whole clusters that fits
// in `cells` − 1, followed by "…". Nothing at all when `cells` is 0 or less.
std::string cutToWidth(std::string_view text, int cells);

// `text` with every control character (C0 including tab and line breaks, DEL, C1, and the
// bidirectional embeddings, overrides, isolates and marks) and every byte that is not valid UTF-8
// replaced by U+FFFD, so that printing it cannot drive a terminal and
// every cell it takes is counted by displayWidth.
std::string printableText(std::string_view text);

// `text` cut to `cells`, then followed by spaces up to exactly `cells`.
std::string padToWidth(std::string_view text, int cells);
// `text` cut to `cells`, with spaces in front up to exactly `cells`.
std::string padLeftToWidth(std::string_view text, int cells);

}  // namespace hedgeloom
