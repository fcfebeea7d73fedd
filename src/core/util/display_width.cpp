// SPDX-License-Identifier: GPL-3.0-or-later
// Terminal cell widths of UTF-8 text, cluster by cluster.
#include "core/util/display_width.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace hedgeloom {

namespace {

struct Range {
  char32_t first;
  char32_t last;
};

// clang-format off
// Characters that take no cell of their own: combining marks, joiners, variation selectors and
// tags. U+200D and U+FE0E/U+FE0F are handled before this table is read.
constexpr Range kZeroWidth[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x05BF, 0x05BF}, {0x05C1, 0x05C2},
    {0x05C4, 0x05C5}, {0x05C7, 0x05C7}, {0x0610, 0x061A}, {0x064B, 0x065F}, {0x0670, 0x0670},
    {0x06D6, 0x06DC}, {0x06DF, 0x06E4}, {0x06E7, 0x06E8}, {0x06EA, 0x06ED}, {0x0E31, 0x0E31},
    {0x0E34, 0x0E3A}, {0x0E47, 0x0E4E}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF}, {0x200B, 0x200F},
    {0x202A, 0x202E}, {0x2060, 0x2064}, {0x20D0, 0x20FF}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F},
    {0xFEFF, 0xFEFF}, {0xE0000, 0xE0FFF},
};

// Characters two cells wide: East Asian wide and full-width forms, and the emoji shown as emoji
// without a selector.
constexpr Range kWide[] = {
    {0x1100, 0x115F},   {0x231A, 0x231B},   {0x2329, 0x232A},   {0x23E9, 0x23EC},
    {0x23F0, 0x23F0},   {0x23F3, 0x23F3},   {0x25FD, 0x25FE},   {0x2614, 0x2615},
    {0x2648, 0x2653},   {0x267F, 0x267F},   {0x2693, 0x2693},   {0x26A1, 0x26A1},
    {0x26AA, 0x26AB},   {0x26BD, 0x26BE},   {0x26C4, 0x26C5},   {0x26CE, 0x26CE},
    {0x26D4, 0x26D4},   {0x26EA, 0x26EA},   {0x26F2, 0x26F3},   {0x26F5, 0x26F5},
    {0x26FA, 0x26FA},   {0x26FD, 0x26FD},   {0x2705, 0x2705},   {0x270A, 0x270B},
    {0x2728, 0x2728},   {0x274C, 0x274C},   {0x274E, 0x274E},   {0x2753, 0x2755},
    {0x2757, 0x2757},   {0x2795, 0x2797},   {0x27B0, 0x27B0},   {0x27BF, 0x27BF},
    {0x2B1B, 0x2B1C},   {0x2B50, 0x2B50},   {0x2B55, 0x2B55},   {0x2E80, 0x303E},
    {0x3041, 0x33FF},   {0x3400, 0x4DBF},   {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},
    {0xA960, 0xA97F},   {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},   {0xFE10, 0xFE19},
    {0xFE30, 0xFE6F},   {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},   {0x16FE0, 0x16FE4},
    {0x17000, 0x18CFF}, {0x1B000, 0x1B2FF}, {0x1F004, 0x1F004}, {0x1F0CF, 0x1F0CF},
    {0x1F18E, 0x1F18E}, {0x1F191, 0x1F19A}, {0x1F200, 0x1F202}, {0x1F210, 0x1F23B},
    {0x1F240, 0x1F248}, {0x1F250, 0x1F251}, {0x1F260, 0x1F265}, {0x1F300, 0x1F64F},
    {0x1F680, 0x1F6FF}, {0x1F7E0, 0x1F7EB}, {0x1F7F0, 0x1F7F0}, {0x1F90C, 0x1F9FF},
    {0x1FA70, 0x1FAFF}, {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
};
// clang-format on

constexpr char32_t kZwj = 0x200D;
constexpr char32_t kEmojiSelector = 0xFE0F;
constexpr char32_t kTextSelector = 0xFE0E;
constexpr char32_t kInvalid = 0xFFFFFFFF;

bool inRanges(const Range* begin, const Range* end, char32_t cp) {
  const Range* it =
      std::upper_bound(begin, end, cp, [](char32_t c, const Range& r) { return c < r.first; });
  return it != begin && cp <= std::prev(it)->last;
}

bool isRegionalIndicator(char32_t cp) {
  return cp >= 0x1F1E6 && cp <= 0x1F1FF;
}

bool isSkinTone(char32_t cp) {
  return cp >= 0x1F3FB && cp <= 0x1F3FF;
}

// Cells of one code point on its own.
int codePointWidth(char32_t cp) {
  if (cp == kInvalid) return 1;
  if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) return 0;
  if (inRanges(std::begin(kZeroWidth), std::end(kZeroWidth), cp)) return 0;
  if (inRanges(std::begin(kWide), std::end(kWide), cp)) return 2;
  return 1;
}

// Reads one code point at `pos` and moves past it; a byte that does not start a valid sequence
// is read alone as kInvalid.
char32_t nextCodePoint(std::string_view text, size_t& pos) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  int length = 0;
  char32_t cp = 0;
  if (lead < 0x80) {
    ++pos;
    return lead;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    cp = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    cp = lead & 0x07;
  } else {
    ++pos;
    return kInvalid;
  }
  if (pos + static_cast<size_t>(length) > text.size()) {
    ++pos;
    return kInvalid;
  }
  for (int i = 1; i < length; ++i) {
    const unsigned char next = byte(pos + static_cast<size_t>(i));
    if ((next & 0xC0) != 0x80) {
      ++pos;
      return kInvalid;
    }
    cp = (cp << 6) | (next & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not valid.
  const bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
  if (overlong || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
    ++pos;
    return kInvalid;
  }
  pos += static_cast<size_t>(length);
  return cp;
}

// One user-perceived character: its bytes and its cells.
struct Cluster {
  size_t begin = 0;
  size_t end = 0;
  int width = 0;
};

// Reads the cluster starting at `pos` and moves past it.
Cluster nextCluster(std::string_view text, size_t& pos) {
  Cluster cluster{pos, pos, 0};
  const char32_t base = nextCodePoint(text, pos);
  const int baseWidth = codePointWidth(base);
  cluster.width = baseWidth;
  bool joining = false;
  bool flagDone = !isRegionalIndicator(base);
  while (pos < text.size()) {
    size_t next = pos;
    const char32_t cp = nextCodePoint(text, next);
    if (joining) {
      // Whatever a joiner glues on becomes part of one picture.
      cluster.width = std::max(cluster.width, codePointWidth(cp));
      joining = false;
    } else if (cp == kZwj) {
      joining = true;
    } else if (cp == kEmojiSelector) {
      if (baseWidth == 1) cluster.width = 2;
    } else if (cp == kTextSelector) {
      if (baseWidth == 2 && base >= 0x2000 && base < 0x3000) cluster.width = 1;
    } else if (isSkinTone(cp) && baseWidth == 2) {
      // A skin tone only recolours the emoji before it.
    } else if (!flagDone && isRegionalIndicator(cp)) {
      cluster.width = 2;
      flagDone = true;
    } else if (cp != kInvalid && codePointWidth(cp) == 0 && cp >= 0xA0) {
      // A combining mark rides on the base.
    } else {
      break;
    }
    pos = next;
  }
  cluster.end = pos;
  return cluster;
}

}  // namespace

int displayWidth(std::string_view text) {
  int width = 0;
  for (size_t pos = 0; pos < text.size();) width += nextCluster(text, pos).width;
  return width;
}

std::string cutToWidth(std::string_view text, int cells) {
  if (cells <= 0) return {};
  if (displayWidth(text) <= cells) return std::string(text);
  const int room = cells - 1;  // the ellipsis takes one cell
  int used = 0;
  size_t keep = 0;
  for (size_t pos = 0; pos < text.size();) {
    const Cluster cluster = nextCluster(text, pos);
    if (used + cluster.width > room) break;
    used += cluster.width;
    keep = cluster.end;
  }
  std::string cut(text.substr(0, keep));
  // A cut between words leaves no dangling blank before the ellipsis.
  while (!cut.empty() && cut.back() == ' ') cut.pop_back();
  return cut + "…";
}

std::string printableText(std::string_view text) {
  static constexpr std::string_view kReplacement = "\uFFFD";
  std::string clean;
  clean.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) {
    const size_t start = pos;
    const char32_t cp = nextCodePoint(text, pos);
    // Bidirectional embeddings, overrides and isolates reorder the text after them on screen
    // (a name that shows as something else), and so can the direction marks beside them.
    const bool control = cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || (cp >= 0x202A && cp <= 0x202E) ||
                         (cp >= 0x2066 && cp <= 0x2069) || cp == 0x061C || cp == 0x200E ||
                         cp == 0x200F;
    if (cp == kInvalid || control) {
      clean += kReplacement;
    } else {
      clean.append(text.substr(start, pos - start));
    }
  }
  return clean;
}

std::string padToWidth(std::string_view text, int cells) {
  std::string cut = cutToWidth(text, cells);
  const int width = displayWidth(cut);
  if (width < cells) cut.append(static_cast<size_t>(cells - width), ' ');
  return cut;
}

std::string padLeftToWidth(std::string_view text, int cells) {
  std::string cut = cutToWidth(text, cells);
  const int width = displayWidth(cut);
  if (width < cells) cut.insert(0, static_cast<size_t>(cells - width), ' ');
  return cut;
}

}  // namespace hedgeloom
