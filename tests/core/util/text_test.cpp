// SPDX-License-Identifier: GPL-3.0-or-later
// The log's aligned columns: padding counts UTF-16 code units and never cuts.
#include "core/util/text.h"

#include <gtest/gtest.h>

namespace hedgeloom {
namespace {

// Checks that padToUtf16Length appends spaces up to the width and returns the text unchanged when
// it is already that long or the width is zero or negative.
TEST(PadToUtf16LengthTest, FillsUpToTheWidthAndKeepsLongerTextsWhole) {
  struct Case {
    const char* label;
    const char* text;
    int64_t width;
    const char* padded;
  };
  // 🥕x is 2 + 1 units, so width 5 adds two spaces. Counting code points would add three, counting
  // UTF-8 bytes none.
  const Case cases[] = {
      {"short id", "carrot", 11, "carrot     "},
      {"exactly the width", "watering_ca", 11, "watering_ca"},
      {"longer is not cut", "Watering can XL", 12, "Watering can XL"},
      {"empty text", "", 3, "   "},
      {"zero width", "pea", 0, "pea"},
      {"negative width", "pea", -4, "pea"},
      {"two-byte letters count one each", "Żółw", 6, "Żółw  "},
      {"CJK counts one", "茶", 3, "茶  "},
      {"an emoji beyond the BMP counts two", "🥕x", 5, "🥕x  "},
      {"a symbol and its selector count one each", "☀️", 4, "☀️  "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(padToUtf16Length(c.text, c.width), c.padded) << c.label;
  }
}

}  // namespace
}  // namespace hedgeloom
