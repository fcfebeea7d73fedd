// SPDX-License-Identifier: GPL-3.0-or-later
// Digging, blasting and hives: costs, soils and moods left behind, loot draws, the dug counter.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/content/soils.h"
#include "core/garden/inventory.h"
#include "core/garden/obstacles.h"
#include "core/l10n/l10n.h"
#include "garden_fixture.h"

namespace hedgeloom {
namespace {

using testing::emptyField;
using testing::obstacle;
using testing::planted;

// The rule texts are checked in English.
GameState field() {
  // These tests have no fixture class with a SetUp, so the language is set along with each fresh
  // field.
  L10n::setInitial(AppLang::en);
  return emptyField();
}

PlotSlot obstacleOn(const std::string& obstacleId, const std::string& soilId,
                    const std::string& moodId) {
  // The mood time is 0, so a clearing at a later time shows up as a changed stamp.
  return PlotSlot(SlotType::obstacle, soilId, moodId, 0, obstacleId);
}

// Lets a table hold one text column for both outcomes. An empty optional never equals a text, so a
// missing message or error fails the comparison.
std::optional<std::string> textOf(const ActionResult& result) {
  return result.ok ? result.message : result.error;
}

// Separates clearings that count as dug from the blasting of a hive, which succeeds with this flag
// false.
bool dugFlag(const ClearResult& result) {
  return result.details.dug;
}

// An unknown id on an obstacle plot still yields a usable obstacle, the stone. Plants and empty
// plots yield a null pointer, which a caller has to check before reading the id.
TEST(GetObstacleTest, FallsBackToStoneForObstaclePlotsOnly) {
  EXPECT_EQ(getObstacle(obstacle("stump"))->id, "stump");
  EXPECT_EQ(getObstacle(obstacle("beehive"))->id, "beehive");
  EXPECT_EQ(getObstacle(obstacle("boulder"))->id, "stone");
  EXPECT_EQ(getObstacle(planted("carrot")), nullptr);
  EXPECT_EQ(getObstacle(PlotSlot(SlotType::empty, "loam", "fresh", 0)), nullptr);
}

// Digging keeps the soil but not the mood: the plot goes from exhausted to fresh, stamped with the
// time of the dig. An unaffordable dig changes nothing.
TEST(DigTest, CostsTheObstaclesPriceAndLeavesTheSoilFresh) {
  struct Case {
    const char* label;
    const char* obstacleId;
    int64_t credits;
    const char* text;
    int64_t creditsAfter;
  };
  // Prices are tested at their edge: 28 credits pay for a stone and leave 0, while 27 are refused.
  // An unknown obstacle costs the same as the stone it falls back to.
  const Case cases[] = {
      {"weeds", "weed", 10, "cleared 🌿 Wild Weeds @3 (−10) · 🧱 Clay", 0},
      {"a stone", "stone", 28, "cleared 🪨 Stone @3 (−28) · 🧱 Clay", 0},
      {"a stump", "stump", 50, "cleared 🪵 Tree Stump @3 (−48) · 🧱 Clay", 2},
      {"rubble", "rubble", 70, "cleared 🧱 Brick Rubble @3 (−70) · 🧱 Clay", 0},
      {"an unknown obstacle is a stone", "boulder", 28,
       "cleared 🪨 Stone @3 (−28) · 🧱 Clay", 0},
      {"one credit short", "stone", 27, "need 28$ (have 27$)", 27},
      {"rubble, short", "rubble", 69, "need 70$ (have 69$)", 69},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    GameState state = field();
    state.slots[2] = obstacleOn(c.obstacleId, "clay", "exhausted");
    state.credits = c.credits;
    const GameState before = state;
    // The draw must be at or above the loot chance of 0.35, otherwise the weeds row would gain a
    // loot text.
    ScriptedRandom random({}, {0.9});  // no loot for weeds
    auto result = clearObstacle(state, 2, 5000, false, random);
    EXPECT_EQ(textOf(result), c.text);
    EXPECT_EQ(state.credits, c.creditsAfter);
    if (result.ok) {
      EXPECT_TRUE(dugFlag(result));
      EXPECT_EQ(state.dug, 1);
      // Comparing the whole plot also proves that the obstacle id is gone, not just that the type
      // has changed.
      EXPECT_EQ(state.slots[2], PlotSlot(SlotType::empty, "clay", "fresh", 5000));
    } else {
      // The full copy catches any partial change, such as credits taken before the refusal.
      EXPECT_EQ(state, before);
    }
  }
}

// Two draws decide the loot. The first must be below 0.35, so 0.35 itself finds nothing; the
// second gives a water charge below 0.5 and a fertilizer from 0.5 up.
TEST(DigTest, OnlyWeedsDrawForLoot) {
  struct Case {
    const char* label;
    const char* obstacleId;
    std::initializer_list<double> draws;
    int drawsMade;
    int64_t watercans, fertilizers;
    const char* lootText;
  };
  const Case cases[] = {
      {"weeds at the loot chance find nothing", "weed", {0.35}, 1, 0, 0, ""},
      {"weeds below it hide a water charge", "weed", {0.34, 0.49}, 2, 1, 0, " · found 💧"},
      {"or a fertilizer", "weed", {0.0, 0.5}, 2, 0, 1, " · found 🧴"},
      {"a stone draws nothing", "stone", {0.0, 0.0}, 0, 0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    GameState state = field();
    state.slots[0] = obstacle(c.obstacleId);
    state.credits = 100;
    ScriptedRandom random({}, c.draws);
    auto result = clearObstacle(state, 0, 0, false, random);
    ASSERT_TRUE(result.ok);
    // The count matters as well as the loot: a failed first draw must not consume a second one,
    // and a stone must leave its two scripted values unused.
    EXPECT_EQ(random.draws(), c.drawsMade);
    EXPECT_EQ(itemCount(state, "watercan"), c.watercans);
    EXPECT_EQ(itemCount(state, "fertilizer"), c.fertilizers);
    // The loot text comes directly after the soil name, so with an empty loot text the message has
    // to end at the soil.
    EXPECT_TRUE(result.message->ends_with(std::string("🟫 Loam") + c.lootText))
        << *result.message;
  }
}

TEST(BlastTest, CostsOneChargeRollsASoilWithBetterOddsAndLeavesItTired) {
  struct Case {
    const char* label;
    double draw;
    const char* soilId;
  };
  // Weights 50, 26, 20 and 12 of 108 with rich earth favoured.
  const Case cases[] = {
      {"low roll", 0.0, "loam"},
      {"just under half stays loam", 0.46, "loam"},
      {"clay", 0.85, "clay"},
      {"a roll that is clay without the favour", 0.9, "rich"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    GameState state = field();
    // None of the expected plots is sand or blessed, so leftovers of the old soil or mood would be
    // noticed.
    state.slots[0] = obstacleOn("stump", "sand", "blessed");
    state.credits = 3;
    bagAdd(state.inventory.items, "dynamite", 2);
    ScriptedRandom random({}, {c.draw});
    auto result = clearObstacle(state, 0, 9000, true, random);
    ASSERT_TRUE(result.ok) << *result.error;
    EXPECT_TRUE(dugFlag(result));
    EXPECT_EQ(random.draws(), 1);
    EXPECT_EQ(state.slots[0], PlotSlot(SlotType::empty, c.soilId, "tired", 9000));
    // The price is one charge and no credits, so the 3 credits must remain even though a dug stump
    // costs 48.
    EXPECT_EQ(state.credits, 3);
    EXPECT_EQ(itemCount(state, "dynamite"), 1);
    EXPECT_EQ(state.dug, 1);
  }
}

TEST(BlastTest, NamesTheObstacleAndTheRevealedSoil) {
  GameState state = field();
  state.slots[4] = obstacle("rubble");
  bagAdd(state.inventory.items, "dynamite", 1);
  ScriptedRandom random({}, {0.99});
  EXPECT_EQ(textOf(clearObstacle(state, 4, 0, true, random)),
            "blasted 🧱 Brick Rubble @5 · −1💣 · revealed 💚 Rich earth");
  // Using up the last charge removes the key from the bag instead of leaving it at 0.
  EXPECT_FALSE(state.inventory.items.contains("dynamite"));
}

// The plot is checked first, then whether a hive is being dug, and the means of payment last. With
// no credits and no charges at all, the hive still gets its own message when dug.
TEST(ClearObstacleTest, TheFirstFailingCheckDecides) {
  struct Case {
    const char* label;
    int64_t index;
    bool blast;
    const char* error;
  };
  // Plot 1 empty, 2 a plant, 3 a hive, 4 a stone; no blast charges and no credits.
  const Case cases[] = {
      {"an empty plot", 0, false, "slot 1 is not an obstacle"},
      {"a plant, blasted", 1, true, "slot 2 is not an obstacle"},
      {"off the field", 24, true, "slot 25 is not an obstacle"},
      {"a hive is not dug, charges or not", 2, false,
       "slot 3 is a hive — dig won't work. blast it (the hive is lost)"},
      {"a hive without charges", 2, true, "no blast charges"},
      {"a stone without charges", 3, true, "no blast charges"},
      {"a stone without credits", 3, false, "need 28$ (have 0$)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    GameState state = field();
    state.slots[1] = planted("carrot");
    state.slots[2] = obstacle("beehive");
    state.slots[3] = obstacle("stone");
    const GameState before = state;
    ScriptedRandom random;
    EXPECT_EQ(clearObstacle(state, c.index, 0, c.blast, random).error, c.error);
    EXPECT_EQ(state, before);
    // A refusal must not consume random numbers either, or later rolls would shift.
    EXPECT_EQ(random.draws(), 0);
  }
}

// Follows one plot through both steps. Placing changes only the type and obstacle id; blasting
// clears them, tires the plot and stamps the time, while the clay stays throughout.
TEST(HiveTest, PlacingKeepsTheSoilAndBlastingLosesTheHive) {
  GameState state = field();
  state.slots[5] = PlotSlot(SlotType::empty, "clay", "blessed", 1234);
  bagAdd(state.inventory.items, "beehive", 2);

  ActionResult placed = placeHive(state, 5);
  EXPECT_EQ(textOf(placed), "placed 🐝 Hive @6 (hives ×1)");
  // Mood and mood time are carried over, so placing a hive does not restart anything on the plot.
  EXPECT_EQ(state.slots[5], PlotSlot(SlotType::obstacle, "clay", "blessed", 1234, "beehive"));
  EXPECT_EQ(itemCount(state, "beehive"), 1);

  bagAdd(state.inventory.items, "dynamite", 1);
  ScriptedRandom random;
  auto blasted = clearObstacle(state, 5, 7000, true, random);
  EXPECT_EQ(textOf(blasted), "blasted 🐝 Hive @6 · −1💣 · hive lost · 🧱 Clay");
  EXPECT_FALSE(dugFlag(blasted));
  // Losing a hive is not progress in clearing the field, so the counter stays where it was.
  EXPECT_EQ(state.dug, 0);
  EXPECT_EQ(random.draws(), 0) << "the hive's soil is kept";
  EXPECT_EQ(state.slots[5], PlotSlot(SlotType::empty, "clay", "tired", 7000));
  EXPECT_EQ(itemCount(state, "beehive"), 1) << "the hive is not returned";
  EXPECT_EQ(itemCount(state, "dynamite"), 0);
}

// The first row has both faults, no hive and slot 99, and must report the missing tool. This fixes
// which check comes first.
TEST(HiveTest, PlacingChecksTheToolBeforeThePlot) {
  struct Case {
    const char* label;
    int64_t hives;
    int64_t index;
    const char* error;
  };
  const Case cases[] = {
      {"no hive, even on a bad slot", 0, 99, "no hive in tools — tools buy beehive"},
      {"a bad slot", 1, 24, "bad slot"},
      {"an obstacle", 1, 0, "slot 1 blocked"},
      {"another hive", 1, 1, "slot 2 blocked"},
      {"a plant", 1, 2, "slot 3 occupied"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    GameState state = field();
    state.slots[0] = obstacle("weed");
    state.slots[1] = obstacle("beehive");
    state.slots[2] = planted("grass");
    bagAdd(state.inventory.items, "beehive", c.hives);
    // Copied after the setup, so the comparison covers the bag as well as the plots: a refused
    // placing must not use up the hive.
    const GameState before = state;
    EXPECT_EQ(placeHive(state, c.index).error, c.error);
    EXPECT_EQ(state, before);
  }
}

}  // namespace
}  // namespace hedgeloom
