// SPDX-License-Identifier: GPL-3.0-or-later
// The stock rail's ids and its button texts.
#include "present/seed_stock.h"

#include <gtest/gtest.h>

#include "core/garden/garden_fixture.h"
#include "core/garden/inventory.h"
#include "core/l10n/l10n.h"

namespace hedgeloom {
namespace {

using testing::emptyField;

// Fills small inventories and checks which ids stockIds lists and what seedButtonFace shows for
// one id. Plants are counted in inventory.stock and the hive in inventory.items, so both functions
// depend on the two maps. Tomato goes in before carrot, yet carrot must be listed first, and the
// hive comes after the plants.
TEST(StockIds, PlantsInTableOrderThenTheHive) {
  GameState state = emptyField();
  state.inventory.stock["tomato"] = 2;
  state.inventory.stock["mandrake"] = 5;  // not a plant: no button
  state.inventory.stock["carrot"] = 1;
  EXPECT_EQ(stockIds(state), (std::vector<std::string>{"carrot", "tomato"}));
  state.inventory.items["beehive"] = 1;
  // Dynamite is a tool that cannot be planted or placed from the rail, so owning it must add no
  // id.
  state.inventory.items["dynamite"] = 4;
  EXPECT_EQ(stockIds(state), (std::vector<std::string>{"carrot", "tomato", "beehive"}));
  EXPECT_EQ(stockIds(emptyField()), std::vector<std::string>{});
}

// The whole id has to match: "hive", the key of the upgrade, is not a seed.
TEST(StockIds, OnlyTheBeehiveIsAToolSeed) {
  EXPECT_TRUE(isHiveSeed("beehive"));
  EXPECT_FALSE(isHiveSeed("hive"));
  EXPECT_FALSE(isHiveSeed("carrot"));
  EXPECT_FALSE(isHiveSeed(""));
}

// The label becomes part of the test's name, and the id also decides which inventory map receives
// the count.
struct FaceCase {
  const char* label;
  std::string id;
  int64_t count;
  std::string emoji;
  std::string tip;
};

class SeedButtonFaceTest : public ::testing::TestWithParam<FaceCase> {};

TEST_P(SeedButtonFaceTest, ShowsCountAndThreeLineTip) {
  const FaceCase& c = GetParam();
  L10n::setInitial(AppLang::en);
  GameState state = emptyField();
  // A count of 0 is not written at all, so the used-up cases check an id that has no entry instead
  // of a stored zero.
  if (c.count > 0) {
    (c.id == "beehive" ? state.inventory.items : state.inventory.stock)[c.id] = c.count;
  }
  const SeedButtonFace face = seedButtonFace(state, c.id);
  EXPECT_EQ(face.emoji, c.emoji);
  EXPECT_EQ(face.count, c.count);
  EXPECT_EQ(face.empty, c.count < 1);
  EXPECT_EQ(face.tip, c.tip);
}

// The last line of the tip depends on two things, plant or hive and owned or not, and the four
// cases cover each pairing.
INSTANTIATE_TEST_SUITE_P(
    Cases, SeedButtonFaceTest,
    ::testing::Values(
        FaceCase{"plant_in_stock", "carrot", 3, "🥕",
                 "🥕 Carrot · stock ×3\n"
                 "buy 8$ · sell 2$ · harvest returns several · keep some to replant\n"
                 "click to lock for planting · click again to clear"},
        FaceCase{"plant_out_of_stock", "carrot", 0, "🥕",
                 "🥕 Carrot · stock ×0\n"
                 "buy 8$ · sell 2$ · harvest returns several · keep some to replant\n"
                 "empty — buy in shop or harvest"},
        FaceCase{"hive_owned", "beehive", 1, "🐝",
                 "🐝 Hive · stock ×1\n"
                 "Place a hive on an empty plot. Bees care for the 8 plots around it.\n"
                 "click to lock for placing · click again to clear"},
        FaceCase{"hive_used_up", "beehive", 0, "🐝",
                 "🐝 Hive · stock ×0\n"
                 "Place a hive on an empty plot. Bees care for the 8 plots around it.\n"
                 "no hive in tools — tools buy beehive"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace hedgeloom
