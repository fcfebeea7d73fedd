// SPDX-License-Identifier: GPL-3.0-or-later
// Selling crops and scrapping tools: quantities, the order of the checks, credits and counters.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "core/garden/inventory.h"
#include "core/garden/market.h"
#include "core/l10n/l10n.h"

namespace hedgeloom {
namespace {

// The expected messages are English literals and the language is shared static state, so it is set
// before each test body rather than relied on from an earlier test.
class MarketTest : public ::testing::Test {
 protected:
  void SetUp() override { L10n::setInitial(AppLang::en); }
};

// Parsing and validation are separate steps: 0 and -2 come back as numbers here, and sellCrops
// refuses them later as an invalid quantity.
TEST_F(MarketTest, ParseQtyReadsAbsentAllAndWholeNumbers) {
  struct Case {
    const char* label;
    // An absent argument and an empty one differ: nullopt means one unit, while "" fails to parse.
    std::optional<std::string_view> argument;
    std::optional<int64_t> expected;
  };
  const Case cases[] = {
      {"absent means one", std::nullopt, 1},
      {"all means everything owned", "all", 7},
      {"a number", "3", 3},
      {"zero parses (the sale refuses it)", "0", 0},
      {"a negative number parses (the sale refuses it)", "-2", -2},
      {"words do not parse", "lots", std::nullopt},
      {"a fraction does not parse", "1.5", std::nullopt},
      {"trailing junk does not parse", "3x", std::nullopt},
      {"all is matched exactly", "ALL", std::nullopt},
      {"empty text does not parse", "", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The owned count of 7 occurs nowhere else in the table, so a result of 7 can only come from
    // "all".
    EXPECT_EQ(detail::parseQty(c.argument, 7), c.expected);
  }
}

// The checks run in the order crop id, quantity, stock. "carot" with "many" reports the unknown
// crop, and "all" of 0 carrots becomes a quantity of 0, which is invalid before the stock is
// compared.
TEST_F(MarketTest, SellCropsChecksInOrderAndPaysTheSellPrice) {
  struct Case {
    const char* label;
    const char* plantId;
    int64_t carrots;  // carrots in stock before
    std::optional<std::string_view> quantity;
    const char* text;  // message or error
    // Each row starts with 10 credits, so three carrots at 2 give 16, and a refused sale must
    // still show 10.
    int64_t creditsAfter;
    int64_t carrotsAfter;
  };
  const Case cases[] = {
      {"one by default", "carrot", 5, std::nullopt, "sold 🥕 ×1 @2$ → +2$ (stock ×4)", 12, 4},
      {"a number", "carrot", 5, "3", "sold 🥕 ×3 @2$ → +6$ (stock ×2)", 16, 2},
      {"all", "carrot", 5, "all", "sold 🥕 ×5 @2$ → +10$ (stock ×0)", 20, 0},
      {"more than owned", "carrot", 2, "3", "only have 2 carrot", 10, 2},
      {"zero", "carrot", 5, "0", "invalid quantity", 10, 5},
      {"negative", "carrot", 5, "-1", "invalid quantity", 10, 5},
      {"all of nothing", "carrot", 0, "all", "invalid quantity", 10, 0},
      {"words", "carrot", 5, "many", "invalid quantity", 10, 5},
      {"unknown crop before a bad quantity", "carot", 5, "many", "unknown crop \"carot\"", 10, 5},
      {"a tool is not a crop", "watercan", 5, std::nullopt, "unknown crop \"watercan\"", 10, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    GameState state;
    state.credits = 10;
    addStock(state, "carrot", c.carrots);
    auto result = sellCrops(state, c.plantId, c.quantity);
    // Both fields are optional strings, so one comparison covers the success message and the
    // error, and also fails if the expected one was never set.
    EXPECT_EQ(result.ok ? result.message : result.error, std::optional<std::string>(c.text));
    EXPECT_EQ(state.credits, c.creditsAfter);
    EXPECT_EQ(stockCount(state, "carrot"), c.carrotsAfter);
    // The counter rises by units, not by sales: going from 5 carrots to 2 adds 3. For refused rows
    // the difference is 0, so they must not count at all.
    EXPECT_EQ(state.stats.sold, c.carrots - c.carrotsAfter);
  }
}

// "all" covers only the named crop: two coconuts at 38 earn 76, with the grass left out of the
// sum.
TEST_F(MarketTest, SellingCropsReportsWhatWasSoldAndEmptiesTheKey) {
  GameState state;
  addStock(state, "grass", 6);
  addStock(state, "coconut", 2);
  auto result = sellCrops(state, "coconut", "all");
  ASSERT_TRUE(result.ok);
  EXPECT_EQ(result.details.sold, 2);
  EXPECT_EQ(result.details.earned, 76);
  EXPECT_EQ(result.details.id, "coconut");
  // Checked on the map itself, because a count of zero would look the same whether the key was
  // removed or left behind with 0.
  EXPECT_FALSE(state.inventory.stock.contains("coconut"));
  EXPECT_EQ(state.credits, 76);
}

// Scrapping adds credits but is not a sale, so the sold counter stays at 0. The "had" figure in
// the message is what remains afterwards: scrapping 1 of 3 water charges prints ×2.
TEST_F(MarketTest, SellToolsPaysTheScrapPriceWithoutCountingSales) {
  struct Case {
    const char* label;
    const char* itemId;
    std::optional<std::string_view> quantity;
    bool ok;
    const char* text;
    int64_t creditsAfter;
  };
  const Case cases[] = {
      {"one water charge", "watercan", std::nullopt, true,
       "scrapped 💧 ×1 @1$ → +1$ (junk rate · had ×2)", 1},
      {"all blast charges", "dynamite", "all", true,
       "scrapped 💣 ×3 @10$ → +30$ (junk rate · had ×0)", 30},
      {"a hive", "beehive", "1", true, "scrapped 🐝 ×1 @110$ → +110$ (junk rate · had ×0)", 110},
      {"more than owned", "watercan", "4", false, "only have 3 watercan", 0},
      {"none owned", "pesticide", std::nullopt, false, "only have 0 pesticide", 0},
      {"zero", "watercan", "0", false, "invalid quantity", 0},
      {"a crop is not a tool", "carrot", std::nullopt, false, "unknown tool \"carrot\"", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    GameState state;
    bagAdd(state.inventory.items, "watercan", 3);
    bagAdd(state.inventory.items, "dynamite", 3);
    bagAdd(state.inventory.items, "beehive", 1);
    // Carrots are in stock so that the "carrot" row is refused for being a crop and not for being
    // absent.
    addStock(state, "carrot", 4);
    auto result = sellTools(state, c.itemId, c.quantity);
    EXPECT_EQ(result.ok, c.ok);
    EXPECT_EQ(result.ok ? result.message : result.error, std::optional<std::string>(c.text));
    EXPECT_EQ(state.credits, c.creditsAfter);
    EXPECT_EQ(state.stats.sold, 0);
    EXPECT_EQ(stockCount(state, "carrot"), 4);
    // The details are compared only for a completed sale; refused rows are judged by their error
    // text and the unchanged counters.
    if (result.ok) {
      EXPECT_EQ(result.details.id, c.itemId);
    }
  }
}

// The largest int64 count times a price of 38, plus the 5 credits held, does not fit in int64.
// Plain signed arithmetic would overflow, which is undefined behaviour, so the total has to stop
// at the maximum.
TEST_F(MarketTest, HugeSavedCountsSaturateTheCredits) {
  GameState state;
  state.credits = 5;
  addStock(state, "coconut", std::numeric_limits<int64_t>::max());
  auto result = sellCrops(state, "coconut", "all");
  ASSERT_TRUE(result.ok);
  EXPECT_EQ(state.credits, std::numeric_limits<int64_t>::max());
  EXPECT_GT(state.stats.sold, 0);
}

// Coconut is added first but expected last, so the result cannot simply follow the order in which
// stock was added. "mystery" is owned yet left out, because it is not in the plant table.
TEST_F(MarketTest, OwnedStockIdsFollowThePlantTableAndSkipOtherIds) {
  GameState state;
  addStock(state, "coconut", 1);
  addStock(state, "mystery", 3);
  addStock(state, "grass", 2);
  addStock(state, "mushroom", 1);
  EXPECT_EQ(ownedStockIds(state), (std::vector<std::string>{"grass", "mushroom", "coconut"}));
}

}  // namespace
}  // namespace hedgeloom
