// SPDX-License-Identifier: GPL-3.0-or-later
// The ready notice: when it appears, and its wording with the plural forms of both languages.
#include "present/ready_notice.h"
#include "core/l10n/catalogs.h"

#include <gtest/gtest.h>

namespace hedgeloom {
namespace {

// Checks readyNotice, which compares earlier counts of ripe plots and finished dishes with the
// present ones and returns a text or nothing. A rise in either count is enough for a notice, even
// while the other falls; it then names both counts, leaving out one that is zero. The later tests
// start from zero, so that the wording for a number can be checked by itself. The language is an
// argument, so there is no shared setting to put back.
TEST(ReadyNoticeTest, AppearsOnlyWhenACountRises) {
  struct Case {
    const char* label;
    ReadyCounts before;
    ReadyCounts now;
    std::optional<std::string> english;
  };
  const Case cases[] = {
      {"nothing ready", {0, 0}, {0, 0}, std::nullopt},
      {"unchanged", {3, 1}, {3, 1}, std::nullopt},
      {"plots harvested", {3, 1}, {1, 1}, std::nullopt},
      {"a dish claimed", {2, 1}, {2, 0}, std::nullopt},
      {"first plot ripe", {0, 0}, {1, 0}, "🧺 1 plot ready"},
      {"more plots ripe", {2, 0}, {3, 0}, "🧺 3 plots ready"},
      {"a dish finished names the plots too",
       {3, 0},
       {3, 1},
       "🧺 3 plots ready · 🍲 1 dish ready"},
      {"two dishes, no plots", {0, 1}, {0, 2}, "🍲 2 dishes ready"},
      {"one rises while the other falls",
       {1, 2},
       {2, 1},
       "🧺 2 plots ready · 🍲 1 dish ready"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(readyNotice(c.before, c.now, AppLang::en), c.english) << c.label;
  }
}

// The numbers sit on the edges of the rule: 1 by itself, endings 2 to 4 except 12 to 14, and the
// rest. So 22 takes "poletka", while 12 and 21 take "poletek".
TEST(ReadyNoticeTest, PolishUsesItsThreePluralForms) {
  struct Case {
    int64_t n;
    const char* plots;
    const char* dishes;
  };
  const Case cases[] = {
      {1, "🧺 1 poletko gotowe", "🍲 1 danie gotowe"},
      {2, "🧺 2 poletka gotowe", "🍲 2 dania gotowe"},
      {4, "🧺 4 poletka gotowe", "🍲 4 dania gotowe"},
      {5, "🧺 5 poletek gotowych", "🍲 5 dań gotowych"},
      {12, "🧺 12 poletek gotowych", "🍲 12 dań gotowych"},
      {14, "🧺 14 poletek gotowych", "🍲 14 dań gotowych"},
      {21, "🧺 21 poletek gotowych", "🍲 21 dań gotowych"},
      {22, "🧺 22 poletka gotowe", "🍲 22 dania gotowe"},
      {32, "🧺 32 poletka gotowe", "🍲 32 dania gotowe"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(readyNotice({0, 0}, {c.n, 0}, AppLang::pl), c.plots) << c.n;
    EXPECT_EQ(readyNotice({0, 0}, {0, c.n}, AppLang::pl), c.dishes) << c.n;
  }
  EXPECT_EQ(readyNotice({0, 0}, {3, 1}, AppLang::pl),
            "🧺 3 poletka gotowe · 🍲 1 danie gotowe");
}

TEST(ReadyNoticeTest, EnglishSingularOnlyForOne) {
  // 21 ends in 1 but is still plural: the whole number counts, not its last digit.
  EXPECT_EQ(readyNotice({0, 0}, {21, 0}, AppLang::en), "🧺 21 plots ready");
  EXPECT_EQ(readyNotice({0, 0}, {0, 1}, AppLang::en), "🍲 1 dish ready");
}

}  // namespace
}  // namespace hedgeloom
