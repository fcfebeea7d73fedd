// SPDX-License-Identifier: GPL-3.0-or-later
// Aligned text columns and wrapped notes: squeezing, optional columns, breaks between words.
#include "present/text_table.h"

#include <gtest/gtest.h>

namespace hedgeloom {
namespace {

using Rows = std::vector<std::vector<std::string>>;
using Lines = std::vector<std::string>;

TEST(TextTableTest, AlignsSqueezesAndDropsOptionalColumns) {
  const Rows rows = {{"🥕", "Carrot", "(×4)", "8$", "› shop buy carrot"},
                     {"🌱", "Grass", "(×12)", "13$", "› shop buy grass"}};
  // Columns without a gapBefore get two blanks before them. The lower shrinkOrder gives way first,
  // and neither squeezed column goes below its minWidth of 3 cells, ellipsis included.
  const std::vector<TextColumn> layout = {{.gapBefore = 0},
                                          {.gapBefore = 1, .minWidth = 3, .shrinkOrder = 0},
                                          {.minWidth = 3, .shrinkOrder = 1},
                                          {.alignRight = true},
                                          {.optional = true}};
  struct Case {
    const char* label;
    int columns;
    Lines lines;
  };
  // In cells, 2+1+6+2+5+2+3 makes 21 without the optional column, and its gap and 17 cells bring
  // that to 40. Squeezing the name from 6 to 3 gives 18, then the detail from 5 to 3 gives 16. At
  // 10 nothing can shrink further, so each row keeps 9 cells and an ellipsis.
  const Case cases[] = {
      {"everything fits",
       50,
       {"🥕 Carrot  (×4)    8$  › shop buy carrot", "🌱 Grass   (×12)  13$  › shop buy grass"}},
      {"the optional column goes first", 30, {"🥕 Carrot  (×4)    8$", "🌱 Grass   (×12)  13$"}},
      {"then the name is squeezed", 18, {"🥕 Ca…  (×4)    8$", "🌱 Gr…  (×12)  13$"}},
      {"then the detail", 16, {"🥕 Ca…  (×…   8$", "🌱 Gr…  (×…  13$"}},
      {"last the rows are cut", 10, {"🥕 Ca…  (…", "🌱 Gr…  (…"}},
  };
  for (const Case& c : cases) EXPECT_EQ(layoutTable(rows, layout, c.columns), c.lines) << c.label;
}

TEST(TextTableTest, EmptyColumnsTakeNoRoomAndTrailingBlanksGo) {
  const Rows rows = {{"a", "", "b", ""}, {"cc", "", "", ""}};
  // The three blanks are one padding "a" to the width of "cc" plus one gap of two; the empty
  // second column adds no gap of its own.
  EXPECT_EQ(layoutTable(rows, {{.gapBefore = 0}, {}, {}, {}}, 40), (Lines{"a   b", "cc"}));
}

TEST(TextTableTest, WrapsBetweenPartsThenBetweenWordsNeverInsideOne) {
  struct Case {
    const char* label;
    std::string text;
    int columns;
    Lines lines;
  };
  // Limits are inclusive: "harvest or buy first" fills exactly 20 cells, and the first emoji line
  // exactly 21. Only a word wider than a whole line is cut, to 9 letters and an ellipsis at 10
  // columns, and its remainder is dropped.
  const Case cases[] = {
      {"fits", "counter 2/2 · rep 0", 40, {"counter 2/2 · rep 0"}},
      {"breaks at the separator and drops it",
       "counter 2/2 · rep 0 · cook what they want",
       25,
       {"counter 2/2 · rep 0", "cook what they want"}},
      {"a long part breaks between words",
       "no plant stock — harvest or buy first",
       20,
       {"no plant stock —", "harvest or buy first"}},
      {"a word longer than a line is cut",
       "a supercalifragilistic word",
       10,
       {"a", "supercali…", "word"}},
      {"emoji count two cells",
       "🐛 pests · ✋ shooing · 💧 water",
       21,
       {"🐛 pests · ✋ shooing", "💧 water"}},
      {"empty text is one empty line", "", 10, {""}},
  };
  for (const Case& c : cases) EXPECT_EQ(wrapText(c.text, c.columns), c.lines) << c.label;
}

TEST(TextTableTest, UpperCaseKnowsPolishLetters) {
  EXPECT_EQ(toUpperText("rośliny — sadź lub sprzedaj"), "ROŚLINY — SADŹ LUB SPRZEDAJ");
  // Together with the ś and ź above, this covers all nine Polish letters, which are multi-byte in
  // UTF-8.
  EXPECT_EQ(toUpperText("gotowe dania · żółć ąęłńó"), "GOTOWE DANIA · ŻÓŁĆ ĄĘŁŃÓ");
  EXPECT_EQ(toUpperText("cook 50% 🍳"), "COOK 50% 🍳");
}

}  // namespace
}  // namespace hedgeloom
