// SPDX-License-Identifier: GPL-3.0-or-later
// Aligned text columns cut to a width.
#include "present/text_table.h"

#include <algorithm>
#include <numeric>

#include "core/util/display_width.h"

namespace hedgeloom {

std::vector<std::string> layoutTable(const std::vector<std::vector<std::string>>& table,
                                     const std::vector<TextColumn>& layout, int columns) {
  // Widths are measured on the cleaned cells, because replacing a character may change how much
  // room it takes.
  std::vector<std::vector<std::string>> rows;
  rows.reserve(table.size());
  for (const auto& row : table) {
    std::vector<std::string> clean;
    clean.reserve(row.size());
    for (const std::string& cell : row) clean.push_back(printableText(cell));
    rows.push_back(std::move(clean));
  }
  const size_t count = layout.size();
  std::vector<int> widths(count, 0);
  for (const auto& row : rows) {
    // Rows need not match the layout: cells beyond its last column are ignored, and missing ones
    // count as empty.
    for (size_t c = 0; c < count && c < row.size(); ++c) {
      widths[c] = std::max(widths[c], displayWidth(row[c]));
    }
  }
  std::vector<bool> shown(count);
  for (size_t c = 0; c < count; ++c) shown[c] = widths[c] > 0;
  // Recomputed on each call from the current `widths` and `shown`. The first visible column brings
  // no gap: widths 2, 10 and 4 with gaps 0, 1 and 2 make 2 + 1 + 10 + 2 + 4 = 19.
  const auto total = [&] {
    int sum = 0;
    bool first = true;
    for (size_t c = 0; c < count; ++c) {
      if (!shown[c]) continue;
      sum += widths[c] + (first ? 0 : layout[c].gapBefore);
      first = false;
    }
    return sum;
  };
  if (total() > columns) {
    // The optional columns go together, even if dropping one of them would be enough.
    for (size_t c = 0; c < count; ++c) {
      if (layout[c].optional) shown[c] = false;
    }
  }
  std::vector<size_t> order;
  for (size_t c = 0; c < count; ++c) {
    if (layout[c].shrinkOrder >= 0) order.push_back(c);
  }
  // The stable sort lets columns with the same shrink order give way from left to right.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return layout[a].shrinkOrder < layout[b].shrinkOrder;
  });
  for (size_t c : order) {
    const int excess = total() - columns;
    if (excess <= 0) break;
    if (!shown[c]) continue;
    // Each column gives what it can and the next one covers the rest. With an excess of 10, a
    // column of 12 with a minimum of 6 gives 6, and the next is asked for 4. The inner maximum
    // keeps a column already below its minimum from being widened.
    widths[c] -= std::min(excess, std::max(0, widths[c] - layout[c].minWidth));
  }

  std::vector<std::string> lines;
  lines.reserve(rows.size());
  for (const auto& row : rows) {
    std::string line;
    bool first = true;
    for (size_t c = 0; c < count; ++c) {
      if (!shown[c]) continue;
      // The cast requires `gapBefore` not to be negative.
      if (!first) line.append(static_cast<size_t>(layout[c].gapBefore), ' ');
      first = false;
      const std::string cell = c < row.size() ? row[c] : std::string();
      line += layout[c].alignRight ? padLeftToWidth(cell, widths[c]) : padToWidth(cell, widths[c]);
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    // The last resort, for when the columns at their minimum widths are still too wide together.
    lines.push_back(cutToWidth(line, columns));
  }
  return lines;
}

namespace {

// Splits `text` at every occurrence of `separator`.
std::vector<std::string_view> splitAt(std::string_view text, std::string_view separator) {
  // The parts are views into `text`, which must outlive them. Empty parts are kept, so an empty
  // text gives one empty part. `separator` must not be empty, or the search would never move on.
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(separator, start);
    if (end == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, end - start));
    start = end + separator.size();
  }
}

}  // namespace

std::vector<std::string> wrapText(std::string_view raw, int columns) {
  static constexpr std::string_view kSeparator = " · ";
  const std::string clean = printableText(raw);
  const std::string_view text = clean;
  std::vector<std::string> lines;
  std::string line;
  // Adds `piece` to the current line after `glue`, or starts a new line with it when it does not
  // fit; reports whether it was placed.
  const auto place = [&](std::string_view piece, std::string_view glue) {
    // A false result leaves `line` empty, with the earlier line already stored, so the caller can
    // start breaking the piece up on a fresh line.
    if (line.empty()) {
      if (displayWidth(piece) > columns) return false;
      line = std::string(piece);
      return true;
    }
    std::string joined = line + std::string(glue) + std::string(piece);
    if (displayWidth(joined) <= columns) {
      line = std::move(joined);
      return true;
    }
    lines.push_back(line);
    line.clear();
    if (displayWidth(piece) > columns) return false;
    line = std::string(piece);
    return true;
  };
  // At 10 columns "Loam · Sand · Very long part" becomes "Loam", "Sand", "Very long" and "part":
  // the first two together need 11 cells, and the last part needs 14, so it is split into words.
  for (std::string_view part : splitAt(text, kSeparator)) {
    if (place(part, kSeparator)) continue;
    // A part too long for a line of its own breaks between its words.
    bool first = true;
    for (std::string_view word : splitAt(part, " ")) {
      if (!place(word, first ? kSeparator : " ")) {
        if (!line.empty()) lines.push_back(line);
        line = cutToWidth(word, columns);
      }
      first = false;
    }
  }
  // An empty text still gives one empty line, so callers get at least one row.
  if (!line.empty() || lines.empty()) lines.push_back(line);
  return lines;
}

std::string toUpperText(std::string_view text) {
  // clang-format off
  static constexpr std::pair<std::string_view, std::string_view> kPolish[] = {
      {"ą", "Ą"}, {"ć", "Ć"}, {"ę", "Ę"}, {"ł", "Ł"}, {"ń", "Ń"},
      {"ó", "Ó"}, {"ś", "Ś"}, {"ź", "Ź"}, {"ż", "Ż"},
  };
  // clang-format on
  std::string upper;
  // The Polish letters take two bytes in both cases, so the result is as long as the input.
  upper.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (c >= 'a' && c <= 'z') {
      upper += static_cast<char>(c - 'a' + 'A');
      ++i;
      continue;
    }
    bool mapped = false;
    for (const auto& [lower, big] : kPolish) {
      if (text.substr(i, lower.size()) == lower) {
        upper += big;
        i += lower.size();
        mapped = true;
        break;
      }
    }
    // Other characters are copied byte by byte and come out whole, because in UTF-8 the first byte
    // of a listed letter cannot occur inside another character.
    if (!mapped) upper += text[i++];
  }
  return upper;
}

}  // namespace hedgeloom
