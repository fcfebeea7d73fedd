// SPDX-License-Identifier: GPL-3.0-or-later
// What owned upgrade tiers give, and the effect labels of the listings.
#include <gtest/gtest.h>

#include "core/content/upgrade_effects.h"
#include "core/l10n/l10n.h"

namespace hedgeloom {
namespace {

// Checks the numbers that owned upgrade tiers turn into, then the texts that show them. The
// per-tier functions are called directly, also with tiers outside their tables, while
// cookSuccessPercent, yieldBonus and toolBuyPrice look the tier up in state.upgrades. The label
// test runs in English and Polish and changes a language setting shared by the whole process, so
// its fixture puts English back.
TEST(CookSuccessTest, PercentPerTier) {
  struct Case {
    int64_t tier;
    int64_t percent;
  };
  const Case cases[] = {{-1, 50}, {0, 50}, {1, 60}, {2, 70}, {3, 80},  {4, 90},
                        {5, 92},  {6, 94}, {7, 96}, {8, 98}, {9, 100}, {10, 50}};
  for (const Case& c : cases) EXPECT_EQ(cookSuccessPercentForTier(c.tier), c.percent) << c.tier;
}

// An empty upgrades map gives the base 50. The clamp has to come before the per-tier lookup,
// because that lookup drops back to 50 at tier 10.
TEST(CookSuccessTest, ReadsTheClampedOwnedTier) {
  GameState state;
  EXPECT_EQ(cookSuccessPercent(state), 50);
  state.upgrades["cookskill"] = 12;  // above the top tier: read as tier 9
  EXPECT_EQ(cookSuccessPercent(state), 100);
}

TEST(HiveEffectTest, ReductionsAndMultipliersPerStoredTier) {
  struct Case {
    int64_t tier;
    int64_t grow, pest;
    double growMult, pestMult;
  };
  // Each multiplier is 1 − percent / 100, so 15 % at tier 2 gives 0.85. Tier 4 improves only the
  // pest side. Tier 5 lies past the table and has no effect at all, rather than keeping tier 4's.
  const Case cases[] = {
      {-1, 0, 0, 1.0, 1.0},    {0, 0, 0, 1.0, 1.0},     {1, 10, 45, 0.90, 0.55},
      {2, 15, 50, 0.85, 0.50}, {3, 20, 55, 0.80, 0.45}, {4, 20, 60, 0.80, 0.40},
      {5, 0, 0, 1.0, 1.0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(hiveGrowReducePercentForTier(c.tier), c.grow) << c.tier;
    EXPECT_EQ(hivePestReducePercentForTier(c.tier), c.pest) << c.tier;
    EXPECT_DOUBLE_EQ(hiveGrowMultForTier(c.tier), c.growMult) << c.tier;
    EXPECT_DOUBLE_EQ(hivePestMultForTier(c.tier), c.pestMult) << c.tier;
  }
}

TEST(HarvestSkillTest, BumperChanceGrowsOnePercentPerTier) {
  EXPECT_DOUBLE_EQ(harvestCritChanceForTier(-2), 0.01);
  EXPECT_DOUBLE_EQ(harvestCritChanceForTier(0), 0.01);
  EXPECT_DOUBLE_EQ(harvestCritChanceForTier(1), 0.02);
  EXPECT_DOUBLE_EQ(harvestCritChanceForTier(6), 0.07);
}

TEST(YieldSkillTest, BonusStopsAtTwo) {
  // Past the last tier the bonus stays at 2, unlike the cook and hive tables, which fall back to
  // their base values.
  const std::pair<int64_t, int64_t> cases[] = {{-1, 0}, {0, 0}, {1, 1}, {2, 2}, {3, 2}};
  for (const auto& [tier, bonus] : cases) EXPECT_EQ(yieldBonusForTier(tier), bonus) << tier;
  GameState state;
  state.upgrades["yieldskill"] = 1;
  EXPECT_EQ(yieldBonus(state), 1);
}

TEST(ToolBuyPriceTest, RegularsCardTakesTenPercentButAtLeastOneCredit) {
  struct Case {
    int64_t base;
    int64_t withoutCard;
    int64_t withCard;
  };
  // The discounted price is rounded down: 14 gives 12.6 → 12. A price of 1 gives 0.9 → 0 and is
  // lifted to 1, but that minimum holds for positive prices only, so 0 stays 0.
  const Case cases[] = {
      {0, 0, 0},   {-5, -5, 0},  {1, 1, 1},    {2, 2, 1},    {3, 3, 2},       {9, 9, 8},
      {10, 10, 9}, {14, 14, 12}, {25, 25, 22}, {65, 65, 58}, {970, 970, 873},
  };
  GameState plain;
  GameState carded;
  carded.upgrades["loyalcard"] = 1;
  for (const Case& c : cases) {
    EXPECT_EQ(toolBuyPrice(plain, c.base), c.withoutCard) << c.base;
    EXPECT_EQ(toolBuyPrice(carded, c.base), c.withCard) << c.base;
  }
  GameState revoked;
  revoked.upgrades["loyalcard"] = 0;
  EXPECT_EQ(toolBuyPrice(revoked, 10), 10) << "a stored tier of 0 is no card";
}

class UpgradeLabelTest : public ::testing::Test {
 protected:
  void SetUp() override { L10n::setInitial(AppLang::en); }
  // The label test ends in Polish, which would otherwise carry over to later tests in the same
  // process.
  void TearDown() override { L10n::setInitial(AppLang::en); }
};

TEST_F(UpgradeLabelTest, EffectLabelsPerUpgrade) {
  struct Case {
    const char* id;
    int64_t tier;
    const char* en;
    const char* pl;
  };
  // Labels show the effective value, not the tier: yieldskill 3 prints the capped +2 and hive 5
  // prints −0%. An unknown id falls back to "T" and the tier.
  const Case cases[] = {
      {"weathercal", 0, "often wrong", "często się myli"},
      {"weathercal", 1, "often wrong", "często się myli"},
      {"weathercal", 2, "can be wrong", "potrafi się mylić"},
      {"weathercal", 3, "almost always right", "prawie zawsze się sprawdza"},
      {"loyalcard", 1, "tools −10%", "tools −10%"},
      {"cookskill", 0, "cook 50%", "gotuj 50%"},
      {"cookskill", 4, "cook 90%", "gotuj 90%"},
      {"harvestskill", 0, "bumper 1%", "obfity 1%"},
      {"harvestskill", 6, "bumper 7%", "obfity 7%"},
      {"yieldskill", 3, "+2 crop", "+2 plony"},
      {"fieldrow", 1, "4×8 plots", "pole 4×8"},
      {"hive", 2, "−15% grow · −50% pests", "−15% wzrostu · −50% robaków"},
      {"hive", 5, "−0% grow · −0% pests", "−0% wzrostu · −0% robaków"},
      {"mystery", 3, "T3", "T3"},
  };
  for (const Case& c : cases) {
    L10n::setInitial(AppLang::en);
    EXPECT_EQ(upgradeStatusLabel(c.id, c.tier), c.en) << c.id << " T" << c.tier;
    L10n::setInitial(AppLang::pl);
    EXPECT_EQ(upgradeStatusLabel(c.id, c.tier), c.pl) << c.id << " T" << c.tier;
  }
}

}  // namespace
}  // namespace hedgeloom
