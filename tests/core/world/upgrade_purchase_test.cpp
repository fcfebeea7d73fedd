// SPDX-License-Identifier: GPL-3.0-or-later
// Buying upgrade tiers: the gates in order, what a purchase changes, and the notes.
#include "core/world/upgrade_purchase.h"

#include <gtest/gtest.h>

#include "core/content/progression.h"
#include "core/content/upgrades.h"
#include "core/garden/garden_fixture.h"
#include "core/l10n/catalogs.h"
#include "core/l10n/l10n.h"
#include "core/util/random.h"

namespace hedgeloom {
namespace {

// Buys upgrades for a farmer of a chosen level and balance, then compares the returned text, the
// credits and the stored tier with fixed expectations. The table test goes through refusals and
// plain purchases, while two further tests cover upgrades that also change the garden or the
// weather forecast. Purchases in one test share a state, so a second call starts from the tier and
// credits the first one left. The last test asks for the effect notes directly, without buying,
// which lets it use tiers that no purchase would reach.
class UpgradePurchaseTest : public ::testing::Test {
 protected:
  static GameState farmer(int64_t level, int64_t credits) {
    GameState state = testing::emptyField();
    // The table is indexed by the level itself, so the farmer gets exactly the xp listed for it.
    // The level must therefore be a valid index.
    state.farmXp = farmerXpTable()[static_cast<size_t>(level)];
    state.credits = credits;
    return state;
  }
};

TEST_F(UpgradePurchaseTest, GatesAndOutcomes) {
  struct Case {
    const char* label;
    int64_t level;
    int64_t credits;
    // Tiers stored before the purchase. An empty map means nothing is owned, and the values may
    // lie outside the real range, as 12 and -4 do below.
    OrderedMap<int64_t> owned;
    const char* id;
    bool ok;
    std::string text;
    int64_t creditsAfter;
    int64_t storedTierAfter;
  };
  // The emoji is read from the upgrade table, so the expected texts follow it if it changes.
  const std::string chef = findUpgrade("cookskill")->emoji;
  const Case cases[] = {
      {"first tier",
       3,
       85,
       {},
       "cookskill",
       true,
       "unlocked " + chef + " Cooking skill T1 (−85$) · cook success 60%",
       0,
       1},
      {"next tier",
       4,
       200,
       {{"cookskill", 1}},
       "cookskill",
       true,
       "upgraded " + chef + " Cooking skill → T2 (−155$) · cook success 70%",
       45,
       2},
      {"level below the next tier",
       3,
       500,
       {{"cookskill", 1}},
       "cookskill",
       false,
       chef + " Cooking skill locked — farmer lv 4 (you: 3)",
       500,
       1},
      {"one credit short", 3, 84, {}, "cookskill", false, "need 85$ (have 84$)", 84, 0},
      {"top tier",
       35,
       99999,
       {{"yieldskill", 2}},
       "yieldskill",
       false,
       "🧺 Yield skill already maxed (T2)",
       99999,
       2},
      {"stored tier above the top reads as the top",
       35,
       99999,
       {{"cookskill", 12}},
       "cookskill",
       false,
       chef + " Cooking skill already maxed (T9)",
       99999,
       12},
      {"non-positive stored tier buys tier 1",
       1,
       310,
       {{"harvestskill", -4}},
       "harvestskill",
       true,
       "unlocked 🌾 Harvest skill T1 (−310$) · bumper harvest 2%",
       0,
       1},
      {"unknown id", 35, 99999, {}, "watercan", false, "unknown item \"watercan\"", 99999, 0},
      {"the level gate comes before the price",
       1,
       0,
       {},
       "weathercal",
       false,
       "📅 Weather calendar locked — farmer lv 7 (you: 1)",
       0,
       0},
  };
  for (const Case& c : cases) {
    GameState state = farmer(c.level, c.credits);
    state.upgrades = c.owned;
    // Taken after the owned tiers are set, so a refusal is compared with exactly what the purchase
    // was given.
    const GameState before = state;
    ScriptedRandom random;
    UpgradeBuyResult result = purchaseUpgrade(state, c.id, 0, random, english);
    EXPECT_EQ(result.ok, c.ok) << c.label;
    // Both fields are optional, and an empty optional never equals a string, so a missing text
    // fails here too.
    EXPECT_EQ(result.ok ? result.message : result.error, c.text) << c.label;
    EXPECT_FALSE(result.ok ? result.error.has_value() : result.message.has_value()) << c.label;
    EXPECT_EQ(state.credits, c.creditsAfter) << c.label;
    // This reads the raw stored value, not the capped one: a stored 12 is refused as T9 yet stays
    // 12, while a purchase from -4 stores 1. An unknown id reads as 0.
    EXPECT_EQ(storedUpgradeTier(state, c.id), c.storedTierAfter) << c.label;
    if (!c.ok) {
      EXPECT_EQ(state, before) << c.label << ": a failure changes nothing";
    }
  }
}

TEST_F(UpgradePurchaseTest, ExtraRowAppendsEightObstaclePlotsOnce) {
  GameState state = farmer(14, 20000);
  ScriptedRandom random;
  // The time 777 is an arbitrary marker that must come back as the mood time of each new plot.
  UpgradeBuyResult first = purchaseUpgrade(state, "fieldrow", 777, random, english);
  ASSERT_TRUE(first.ok);
  EXPECT_EQ(first.message, "unlocked 📐 Extra row T1 (−6380$) · 4×8 plots, buried in junk");
  // This has to stop the test on failure, because the loop below indexes up to slot 31. The field
  // starts with 24 plots and gains one row of 8.
  ASSERT_EQ(state.slots.size(), 32u);
  for (size_t i = 24; i < 32; ++i) {
    EXPECT_EQ(state.slots[i].type, SlotType::obstacle) << i;
    EXPECT_EQ(state.slots[i].moodAt, 777) << i;
  }
  EXPECT_EQ(state.slots[0].type, SlotType::empty) << "the old rows are untouched";

  // A different time, 778, and the same random source: the refusal must add no second row and take
  // no second payment, leaving 13620 credits.
  UpgradeBuyResult second = purchaseUpgrade(state, "fieldrow", 778, random, english);
  EXPECT_FALSE(second.ok);
  EXPECT_EQ(second.error, "📐 Extra row already maxed (T1)");
  EXPECT_EQ(state.slots.size(), 32u);
  EXPECT_EQ(state.credits, 20000 - 6380);
}

TEST_F(UpgradePurchaseTest, WeatherCalendarFillsTheForecastAtOnce) {
  GameState state = farmer(16, 10000);
  ScriptedRandom random;
  random.fallback(0.1);  // every pick is sunny
  ASSERT_TRUE(purchaseUpgrade(state, "weathercal", 0, random, english).ok);
  // Tier 1 looks 3 cycles ahead, and the list is already full when the purchase returns rather
  // than at the next rotation.
  EXPECT_EQ(state.weather.forecast.size(), 3u);
  UpgradeBuyResult second = purchaseUpgrade(state, "weathercal", 0, random, english);
  ASSERT_TRUE(second.ok);
  EXPECT_EQ(second.message, "upgraded 📅 Weather calendar → T2 (−2060$) · can be wrong · 4 cycles");
  // The upgrade to tier 2 widens the list from 3 to 4 entries, again within the purchase itself.
  EXPECT_EQ(state.weather.forecast.size(), 4u);
  EXPECT_EQ(state.credits, 10000 - 1370 - 2060);
}

TEST_F(UpgradePurchaseTest, PolishMessages) {
  GameState state = farmer(17, 6000);
  ScriptedRandom random;
  EXPECT_EQ(purchaseUpgrade(state, "hive", 0, random, polish).message,
            "odblokowano 🐝 Ul T1 (−5270$) · 8 sąsiadów −10% czasu wzrostu / −45% robaków");
  // The first purchase leaves tier 1 and 730 credits, so this call asks for tier 2, and the level
  // requirement of 27 stops it at level 17.
  EXPECT_EQ(purchaseUpgrade(state, "hive", 0, random, polish).error,
            "🐝 Ul zablokowane — poziom farmera 27 (masz: 17)");
}

TEST_F(UpgradePurchaseTest, NotesDescribeTheNewTier) {
  struct Case {
    const char* id;
    int64_t tier;
    const char* note;
  };
  // Tiers outside the real range show how each note behaves there: the calendar has no text for
  // tier 4, harvest tier 0 gives the base 1%, and yield tier 5 reads like its top tier 2. An
  // unknown id gives an empty note.
  const Case cases[] = {
      {"weathercal", 1, " · often wrong · 3 cycles"},
      {"weathercal", 3, " · almost always right · 5 cycles"},
      {"weathercal", 4, ""},
      {"loyalcard", 1, " · tools −10%"},
      {"cookskill", 9, " · cook success 100%"},
      {"harvestskill", 0, " · bumper harvest 1%"},
      {"harvestskill", 6, " · bumper harvest 7%"},
      {"yieldskill", 0, " · +0 per harvest"},
      {"yieldskill", 1, " · +1 per harvest"},
      {"yieldskill", 5, " · +2 per harvest"},
      {"fieldrow", 1, " · 4×8 plots, buried in junk"},
      {"hive", 3, " · 8 neighbors −20% grow time / −55% pests"},
      {"beehive", 1, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(upgradePurchaseNote(c.id, c.tier, english), c.note) << c.id << " T" << c.tier;
  }
}

}  // namespace
}  // namespace hedgeloom
