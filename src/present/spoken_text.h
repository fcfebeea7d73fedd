// SPDX-License-Identifier: GPL-3.0-or-later
// Text as a listener hears it: each emoji that stands for something of the game (a crop, a dish,
// a tool, a soil, a mood, a marker) said as its name in the game's language, the decorative ones
// left out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace hedgeloom {

// Whether code point `cp` is (part of) an emoji: a pictograph, a joiner, a selector, a skin tone,
// a flag letter or a tag.
bool isEmojiPart(char32_t cp);

// One emoji of a text and what a listener hears for it: `said` is empty for a decorative emoji and
// for one whose name the text says next to it anyway.
struct SpokenEmoji {
  size_t from = 0;  // byte offsets of the whole sequence (selectors, joiners, skin tones)
  size_t to = 0;
  std::string said;
};

// Every emoji sequence of `text`, in order, with its spoken name in the current language. Crops
// and dishes above `level` are only named when nothing else has the same emoji: a new farmer's
// "🥣" is field fodder, not mushroom soup.
std::vector<SpokenEmoji> spokenEmoji(std::string_view text,
                                     int64_t level = std::numeric_limits<int64_t>::max());

// `text` as it is said: its emoji replaced as spokenEmoji tells, " · " separators said as commas,
// line breaks as spaces, runs of spaces made one; words and numbers stay.
std::string spokenText(std::string_view text, int64_t level = std::numeric_limits<int64_t>::max());

}  // namespace hedgeloom
