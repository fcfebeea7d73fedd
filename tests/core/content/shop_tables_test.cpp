// SPDX-License-Identifier: GPL-3.0-or-later
// The plant and tool tables and the shop listings built from them.
#include <gtest/gtest.h>

#include "core/content/items.h"
#include "core/content/plants.h"
#include "core/content/shops.h"

namespace hedgeloom {
namespace {

// Checks the plant and tool tables, the lookups by id and the shop listings made from them. The
// tables are the source: plantShop and toolShop carry over their prices, unlock levels and emoji,
// and buyShop joins the two, tools first. Order is part of what is tested, so tables, id lists and
// listings are walked side by side with a running index. A lookup answers an unknown id with a
// null pointer.
TEST(PlantTableTest, KeepsItsOrderWithMushroomAfterTomato) {
  ASSERT_EQ(plants().size(), 23u);
  // The id list must be as long as the table, or the index in the loop below would run past its
  // end.
  ASSERT_EQ(plantIds().size(), 23u);
  EXPECT_EQ(plantIds().front(), "grass");
  EXPECT_EQ(plantIds().back(), "coconut");
  EXPECT_EQ(plantIds()[7], "tomato");
  EXPECT_EQ(plantIds()[8], "mushroom");
  size_t i = 0;
  for (const auto& [id, plant] : plants()) {
    EXPECT_EQ(id, plant.id);
    EXPECT_EQ(id, plantIds()[i++]) << "plantIds follows the table";
  }
}

TEST(PlantTableTest, SpotRows) {
  struct Case {
    const char* id;
    TimeMs growMs;
    int64_t buy, sell, yield, unlock, xp;
  };
  const Case cases[] = {
      {"grass", 47000, 3, 1, 2, 0, 1},       {"clover", 74000, 5, 2, 2, 0, 1},
      {"mushroom", 205000, 18, 3, 4, 7, 1},  {"eggplant", 430000, 42, 6, 5, 10, 2},
      {"melon", 1620000, 135, 14, 6, 22, 4}, {"coconut", 4320000, 480, 38, 7, 35, 10},
  };
  for (const Case& c : cases) {
    const PlantDef* plant = findPlant(c.id);
    // The rows below read through the pointer, so an unknown id has to end the test here.
    ASSERT_NE(plant, nullptr) << c.id;
    EXPECT_EQ(plant->growMs, c.growMs) << c.id;
    EXPECT_EQ(plant->buyPrice, c.buy) << c.id;
    EXPECT_EQ(plant->sellPrice, c.sell) << c.id;
    EXPECT_EQ(plant->baseYield, c.yield) << c.id;
    EXPECT_EQ(plant->unlockLevel, c.unlock) << c.id;
    EXPECT_EQ(plant->harvestXp, c.xp) << c.id;
  }
}

TEST(PlantTableTest, UnlockLevelsRiseAlongTheTable) {
  // The shop order follows the unlock level, even where grow times do not (mushroom).
  int64_t previous = -1;
  for (const auto& [id, plant] : plants()) {
    // Equal levels are allowed, as grass and clover both unlock at 0. Starting from -1 lets the
    // first row pass as well.
    EXPECT_GE(plant.unlockLevel, previous) << id;
    previous = plant.unlockLevel;
  }
}

// The order of the tools matters beyond this table, because the buy shop opens with them. A new
// tool has to be added to the expected order and to the counts here and in the listing tests.
TEST(ToolTableTest, OrderSpotRowsAndTheHiveRequirement) {
  ASSERT_EQ(items().size(), 5u);
  const std::vector<std::string> expectedOrder{"watercan", "fertilizer", "pesticide", "dynamite",
                                               "beehive"};
  EXPECT_EQ(itemIds(), expectedOrder);
  EXPECT_EQ(findItem("dynamite")->buyPrice, 65);
  EXPECT_EQ(findItem("dynamite")->scrapPrice, 10);
  EXPECT_EQ(findItem("beehive")->buyPrice, 970);
  EXPECT_EQ(findItem("beehive")->scrapPrice, 110);
  for (const auto& [id, item] : items()) {
    EXPECT_EQ(item.id, id);
    EXPECT_EQ(item.unlockLevel, 0) << id << ": tools are sold from the start";
    // Buying and scrapping again must never make money.
    EXPECT_LT(item.scrapPrice, item.buyPrice) << id;
    // Only the hive waits for an upgrade, its own.
    EXPECT_EQ(item.requiresUpgrade,
              id == "beehive" ? std::optional<std::string>("hive") : std::nullopt)
        << id;
  }
}

// Ids are matched exactly, so a capital letter or a trailing space is enough to miss. A recipe id
// such as garden_stew is not something the shop sells.
TEST(ContentLookupTest, UnknownIdsGiveNothing) {
  const char* unknown[] = {"", "Carrot", "weathercal", "garden_stew", "carrot "};
  for (const char* id : unknown) {
    EXPECT_EQ(findPlant(id), nullptr) << id;
    EXPECT_EQ(findItem(id), nullptr) << id;
    EXPECT_EQ(findShopEntry(id), nullptr) << id;
  }
  // Each table answers for its own ids only; findShopEntry is the lookup that covers plants and
  // tools together.
  EXPECT_EQ(findPlant("watercan"), nullptr) << "tools are not plants";
  EXPECT_EQ(findItem("carrot"), nullptr) << "plants are not tools";
}

TEST(ShopListingTest, PlantShopCopiesEveryPlantWithoutScrapPrice) {
  ASSERT_EQ(plantShop().size(), 23u);
  size_t i = 0;
  for (const auto& [id, entry] : plantShop()) {
    const PlantDef& plant = *findPlant(id);
    // Ties the listing to the order of the plant table, which is the order of rising unlock
    // levels.
    EXPECT_EQ(id, plantIds()[i++]);
    EXPECT_EQ(entry.kind, "plant") << id;
    EXPECT_EQ(entry.id, id);
    EXPECT_EQ(entry.emoji, plant.emoji) << id;
    EXPECT_EQ(entry.price, plant.buyPrice) << id;
    EXPECT_EQ(entry.unlockLevel, plant.unlockLevel) << id;
    // Left empty rather than set to 0, so "cannot be scrapped" stays distinct from "scrapped for
    // nothing".
    EXPECT_FALSE(entry.scrapPrice.has_value()) << id;
  }
}

TEST(ShopListingTest, ToolShopCarriesScrapPricesButNotTheUpgradeGate) {
  ASSERT_EQ(toolShop().size(), 5u);
  const ShopEntry& hive = toolShop().at("beehive");
  EXPECT_EQ(hive.kind, "item");
  EXPECT_EQ(hive.price, 970);
  EXPECT_EQ(hive.scrapPrice, std::optional<int64_t>(110));
  // Level 0 alone would suggest that the hive is free to buy from the start. The upgrade it waits
  // for is found in the requiresUpgrade of the tool, so code that sells it has to look there too.
  EXPECT_EQ(hive.unlockLevel, 0);
  EXPECT_EQ(hive.emoji, findItem("beehive")->emoji);
}

// The 28 rows are the 5 tools followed by the 23 plants.
TEST(ShopListingTest, BuyShopListsToolsFirstThenPlants) {
  ASSERT_EQ(buyShop().size(), 28u);
  auto it = buyShop().begin();
  EXPECT_EQ(it->first, "watercan");
  // Steps over the five tools to land on the first plant; a sixth tool would change this offset.
  std::advance(it, 5);
  EXPECT_EQ(it->first, "grass");
  EXPECT_EQ((buyShop().end() - 1)->first, "coconut");
  ASSERT_NE(findShopEntry("dynamite"), nullptr);
  EXPECT_EQ(findShopEntry("dynamite")->kind, "item");
  ASSERT_NE(findShopEntry("coconut"), nullptr);
  EXPECT_EQ(findShopEntry("coconut")->price, 480);
}

// Changing the price in a freshly built listing must not reach the one that toolShop returns,
// which still shows 3. Callers can therefore adjust a built listing without affecting others.
TEST(ShopListingTest, BuildersMakeFreshEqualListings) {
  OrderedMap<ShopEntry> fresh = buildToolShop();
  fresh.at("watercan").price = 999;
  EXPECT_EQ(toolShop().at("watercan").price, 3) << "a built listing is a copy";
  EXPECT_EQ(buildPlantShop().size(), plantShop().size());
}

}  // namespace
}  // namespace hedgeloom
