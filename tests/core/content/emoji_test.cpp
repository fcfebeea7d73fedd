// SPDX-License-Identifier: GPL-3.0-or-later
// Content emoji are exact code point sequences, selectors and joiners included.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/content/items.h"
#include "core/content/plants.h"
#include "core/content/recipes.h"
#include "core/content/soils.h"
#include "core/content/upgrades.h"
#include "core/content/weather.h"

namespace hedgeloom {
namespace {

// Decodes UTF-8 into code points; an invalid byte decodes as U+FFFD so a mismatch shows.
std::vector<char32_t> codePoints(const std::string& text) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte tells how many bytes follow: none below 0x80, one from 0xC0, two from 0xE0,
    // three from 0xF0. Values from 0x80 to 0xBF can only continue a sequence, so they give -1.
    int extra = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    // The sign is tested first because -1 would wrap when cast to size_t. The second half catches
    // a sequence cut off by the end of the text, which the inner loop would read past.
    if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) {
      out.push_back(0xFFFD);
      // Skips one byte only, so a valid sequence right after the bad byte is still decoded.
      ++i;
      continue;
    }
    // The shifted mask strips the length bits, leaving 0x1F, 0x0F or 0x07. For E2 98 98 the lead
    // gives 0x2, the next byte makes it 0x98 and the last 0x2618, the clover.
    char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      cp = (cp << 6) | (static_cast<unsigned char>(text[i + static_cast<size_t>(k)]) & 0x3F);
    }
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

TEST(ContentEmojiTest, ExactCodePoints) {
  struct Case {
    const char* label;
    std::string emoji;
    std::vector<char32_t> expected;
  };
  // The lookups are dereferenced while the array is built, so each id used here must exist in its
  // table.
  const Case cases[] = {
      {"clover carries the presentation selector", findPlant("clover")->emoji, {0x2618, 0xFE0F}},
      {"grass is one code point", findPlant("grass")->emoji, {0x1F331}},
      {"cook: woman, zero-width joiner, frying pan",
       findUpgrade("cookskill")->emoji,
       {0x1F469, 0x200D, 0x1F373}},
      {"sunny", findWeather("sunny")->emoji, {0x2600, 0xFE0F}},
      {"clear", findWeather("clear")->emoji, {0x1F324, 0xFE0F}},
      {"rain", findWeather("rain")->emoji, {0x1F327, 0xFE0F}},
      {"drought", findWeather("drought")->emoji, {0x1F3DC, 0xFE0F}},
      {"storm", findWeather("storm")->emoji, {0x26C8, 0xFE0F}},
      {"unknown weather", weatherEmoji("fog"), {0x2753}},
      {"stone", findObstacle("stone")->emoji, {0x1FAA8}},
      {"stump", findObstacle("stump")->emoji, {0x1FAB5}},
      {"tomato salsa jar", findRecipe("tomato_salsa")->emoji, {0x1FAD9}},
      {"sunflower oil", findRecipe("sunflower_oil")->emoji, {0x1FAD7}},
      {"hive tool", findItem("beehive")->emoji, {0x1F41D}},
  };
  for (const Case& c : cases) EXPECT_EQ(codePoints(c.emoji), c.expected) << c.label;
}

}  // namespace
}  // namespace hedgeloom
