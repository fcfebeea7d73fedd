// SPDX-License-Identifier: GPL-3.0-or-later
// Aligned plain-text columns that fit a terminal's width.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace hedgeloom {

// How one column of a text table is laid out.
struct TextColumn {
  bool alignRight = false;
  int gapBefore = 2;      // blank cells between this column and the one before it
  int minWidth = 0;       // the column is never squeezed below this (unless nothing else fits)
  int shrinkOrder = -1;   // columns are squeezed in rising order; -1 is never squeezed
  bool optional = false;  // left out when the table does not fit otherwise
};

// The rows with their cells aligned in columns, no row wider than `columns` cells. A table too
// wide first loses its optional columns, then squeezes columns (their cells cut with "…"), and
// last has its rows cut. Empty columns take no room. Trailing blanks are dropped. Control
// characters in the cells are replaced (printableText), as in wrapText.
std::vector<std::string> layoutTable(const std::vector<std::vector<std::string>>& rows,
                                     const std::vector<TextColumn>& layout, int columns);

// `text` in lines of at most `columns` cells, never broken inside a word: broken where " · "
// separates its parts (the separator is dropped at a break), and between the words of a part
// too long for a line of its own; a word longer than a line is cut with "…".
std::vector<std::string> wrapText(std::string_view text, int columns);

// Upper case of ASCII and Polish letters; other characters are kept.
std::string toUpperText(std::string_view text);

}  // namespace hedgeloom
