// SPDX-License-Identifier: GPL-3.0-or-later
// Terminal cell widths of UTF-8 text, and cutting and padding to a width.
#include "core/util/display_width.h"

#include <gtest/gtest.h>

namespace hedgeloom {
namespace {

// Checks how text is fitted into terminal cells, with tables of labelled cases run one after
// another. displayWidth measures a string, cutToWidth shortens it, padToWidth and padLeftToWidth
// fill it out with spaces, and printableText replaces characters that could steer the terminal.
// Widths follow what is drawn, not bytes or code points, so the expected results of cutting and
// padding rest on the same counts as the first table. The tests share no state.
TEST(DisplayWidthTest, CountsCellsAsATerminalShowsThem) {
  struct Case {
    const char* label;
    std::string text;
    int width;
  };
  // A hex escape swallows the hex digits after it, so literals are split where a following letter
  // such as b would be read as part of the byte. Joined emoji count once: the family of four takes
  // 2 cells, not 4 × 2 = 8. Bytes that form no valid UTF-8 count one cell each, so "a" with two
  // bytes of a truncated sequence gives 3.
  const Case cases[] = {
      {"empty", "", 0},
      {"ascii", "carrot 12$", 10},
      {"polish letters are narrow", "Ziemniak łąka źdźbło", 20},
      {"typographic marks are narrow", "— · → × − …", 11},
      {"emoji of the pictograph blocks", "🥕🐛💣", 6},
      {"narrow symbol", "✦", 1},
      {"narrow symbol turned emoji by U+FE0F", "☀️", 2},
      {"wide symbol stays wide with U+FE0F", "✋\xEF\xB8\x8F", 2},
      {"narrow symbol kept as text by U+FE0E", "☀\xEF\xB8\x8E", 1},
      {"wide symbol turned text by U+FE0E", "⌚\xEF\xB8\x8E", 1},
      {"emoji joined with U+200D", "🧑\xE2\x80\x8D🌾", 2},
      {"joined emoji with selector", "👁\xEF\xB8\x8F\xE2\x80\x8D🗨\xEF\xB8\x8F", 2},
      {"family of four joined", "👨\xE2\x80\x8D👩\xE2\x80\x8D👧\xE2\x80\x8D👦", 2},
      {"skin tone rides on the emoji", "👋🏽", 2},
      {"flag of two regional indicators", "🇵🇱", 2},
      {"lone regional indicator", "🇵", 1},
      {"keycap sequence", "1\xEF\xB8\x8F\xE2\x83\xA3", 2},
      {"combining acute accent", "e\xCC\x81", 1},
      {"coloured square and circle", "🟫🟢", 4},
      {"CJK ideographs", "日本", 4},
      {"full-width letter", "Ａ", 2},
      {"hangul syllable", "한", 2},
      {"zero-width space",
       "a\xE2\x80\x8B"
       "b",
       2},
      {"control characters take no cell",
       "a\x1b"
       "b\x07",
       2},
      {"stray continuation byte",
       "a\x80"
       "b",
       3},
      {"truncated sequence", "a\xE2\x82", 3},
      {"overlong encoding of a slash", "\xC0\xAF", 2},
      {"encoded surrogate", "\xED\xA0\x80", 3},
  };
  for (const Case& c : cases) EXPECT_EQ(displayWidth(c.text), c.width) << c.label;
}

TEST(DisplayWidthTest, CutsWholeClustersAndEndsWithAnEllipsis) {
  struct Case {
    const char* label;
    std::string text;
    int cells;
    std::string cut;
  };
  // Text that is too wide gives up one cell to the ellipsis, and whole clusters must fit in the
  // rest. With 4 cells, "ab🥕cd" has 3 left: "ab" takes 2 and the carrot needs 2 more, so it goes
  // and the result is only 3 cells wide. With 5 cells the carrot fits exactly.
  const Case cases[] = {
      {"fits exactly", "carrot", 6, "carrot"},
      {"one too long", "carrots", 6, "carro…"},
      {"no room at all", "carrot", 0, ""},
      {"negative room", "carrot", -3, ""},
      {"only the ellipsis", "carrot", 1, "…"},
      {"an emoji is not split", "ab🥕cd", 4, "ab…"},
      {"emoji before the cut is kept", "ab🥕cd", 5, "ab🥕…"},
      {"a joined emoji is kept whole or dropped", "x🧑\xE2\x80\x8D🌾yz", 4,
       "x🧑\xE2\x80\x8D🌾…"},
      {"a flag is kept whole or dropped", "🇵🇱🇵🇱", 3, "🇵🇱…"},
      {"a selector stays with its symbol", "☀️☀️☀️", 5, "☀️☀️…"},
      {"no blank before the ellipsis", "buy seeds now", 5, "buy…"},
      {"a cut inside a word", "buy seeds now", 6, "buy s…"},
      {"polish letters count one each", "źdźbło trawy", 7, "źdźbło…"},
  };
  for (const Case& c : cases) EXPECT_EQ(cutToWidth(c.text, c.cells), c.cut) << c.label;
}

// Padding counts cells too: the carrot fills 2 of 4, so two spaces follow it. Text wider than the
// column is cut with an ellipsis instead of overflowing.
TEST(DisplayWidthTest, PadsToExactlyTheWidth) {
  EXPECT_EQ(padToWidth("🥕", 4), "🥕  ");
  EXPECT_EQ(padToWidth("carrots", 4), "car…");
  EXPECT_EQ(padLeftToWidth("5$", 4), "  5$");
  EXPECT_EQ(padLeftToWidth("🥕x", 4), " 🥕x");
}

TEST(DisplayWidthTest, PrintableTextReplacesWhatCouldDriveATerminal) {
  struct Case {
    const char* label;
    std::string text;
    std::string printable;
  };
  // One U+FFFD stands for one code point or one stray byte: U+009B is two bytes in UTF-8 yet
  // leaves a single mark, as the lone byte 9B does. What follows an escape stays as plain text.
  // U+200D is kept, or joined emoji would fall apart.
  const Case cases[] = {
      {"plain text is kept", "Anna 🧑\xE2\x80\x8D🌾 — łąka",
       "Anna 🧑\xE2\x80\x8D🌾 — łąka"},
      {"an OSC 52 clipboard write", "Eve\x1b]52;c;aGk=\x07", "Eve\uFFFD]52;c;aGk=\uFFFD"},
      {"tab, line break and DEL", "a\tb\nc\x7f", "a\uFFFDb\uFFFDc\uFFFD"},
      {"a C1 control (CSI as U+009B)",
       "x\xC2\x9B"
       "31m",
       "x\uFFFD31m"},
      {"a byte that is not UTF-8",
       "x\x9B"
       "31m",
       "x\uFFFD31m"},
      {"a right-to-left override reversing what follows", "Eve\u202Egnp.exe", "Eve\uFFFDgnp.exe"},
      {"every bidirectional embedding, override and isolate",
       "\u202A\u202B\u202C\u202D\u202E\u2066\u2067\u2068\u2069\u061C",
       "\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
      // A regression: they passed the filter in typed input and the update line.
      {"the left-to-right and right-to-left marks", "a\u200Eb\u200Fc", "a\uFFFDb\uFFFDc"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(printableText(c.text), c.printable) << c.label;
    EXPECT_EQ(displayWidth(printableText(c.text)), displayWidth(c.printable)) << c.label;
  }
}

}  // namespace
}  // namespace hedgeloom
