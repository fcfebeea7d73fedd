// SPDX-License-Identifier: GPL-3.0-or-later
// The count bags: counts never go below 1, takes are all-or-nothing, order of keys is kept.
#include <gtest/gtest.h>

#include <limits>

#include "core/garden/inventory.h"

namespace hedgeloom {
namespace {

// The key order matters to the last check in the add test, and the single onion is there to be
// driven below zero.
Bag carrotsAndOnions() {
  Bag bag;
  bag["carrot"] = 3;
  bag["onion"] = 1;
  return bag;
}

// A take either succeeds in full or leaves the bag as it was: 4 of 3 carrots fails and 3 remain.
// Taking exactly 3 succeeds and drops the key, so no zero count is left behind.
TEST(BagTest, TakeIsAllOrNothingAndRemovesEmptiedKeys) {
  struct Case {
    const char* label;
    const char* id;
    int64_t n;
    bool ok;
    int64_t countAfter;
    bool keyKept;
  };
  const Case cases[] = {
      {"part of the count", "carrot", 2, true, 1, true},
      {"the whole count removes the key", "carrot", 3, true, 0, false},
      {"more than owned changes nothing", "carrot", 4, false, 3, true},
      {"an absent id", "grass", 1, false, 0, false},
      {"zero of an absent id does not create it", "grass", 0, true, 0, false},
      {"zero keeps the count", "carrot", 0, true, 3, true},
      {"a negative amount is refused", "carrot", -2, false, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Bag bag = carrotsAndOnions();
    EXPECT_EQ(bagTake(bag, c.id, c.n), c.ok);
    EXPECT_EQ(bagCount(bag, c.id), c.countAfter);
    // A count of 0 alone can't tell an absent key from one stored as 0. Checking after bagCount
    // also shows that reading a missing id does not create it.
    EXPECT_EQ(bag.contains(c.id), c.keyKept);
    EXPECT_EQ(bagCount(bag, "onion"), 1) << "other keys are untouched";
  }
}

// Adding follows the same rule as taking: a result below 1 removes the key, so -5 on one onion
// leaves no entry and no negative count.
TEST(BagTest, AddCreatesAtTheEndAndNeverLeavesACountBelowOne) {
  struct Case {
    const char* label;
    const char* id;
    int64_t n;
    int64_t countAfter;
    bool keyKept;
  };
  const Case cases[] = {
      {"to an existing key", "carrot", 2, 5, true},
      {"a new key", "grass", 4, 4, true},
      {"zero of a new key creates nothing", "grass", 0, 0, false},
      {"a negative amount down to zero removes the key", "carrot", -3, 0, false},
      {"a negative amount below zero removes the key", "onion", -5, 0, false},
      {"a huge amount saturates", "carrot", std::numeric_limits<int64_t>::max(),
       std::numeric_limits<int64_t>::max(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Bag bag = carrotsAndOnions();
    // Adding the largest int64_t to 3 carrots would overflow, so the count has to stop at the
    // maximum.
    bagAdd(bag, c.id, c.n);
    EXPECT_EQ(bagCount(bag, c.id), c.countAfter);
    EXPECT_EQ(bag.contains(c.id), c.keyKept);
    // Checks the whole bag, not just the key that was changed.
    for (const auto& [id, count] : bag) EXPECT_GE(count, 1) << id;
  }
  Bag bag = carrotsAndOnions();
  bagAdd(bag, "grass", 1);
  // The bag keeps insertion order. Sorted keys would put "grass" before "onion".
  EXPECT_EQ(bag.begin()->first, "carrot");
  EXPECT_EQ((bag.end() - 1)->first, "grass") << "new keys go last";
}

// Stock and items are separate bags, so an id added to one is not visible in the other. Leaving
// out the amount means 1, so two calls give two watering cans.
TEST(BagTest, StateWrappersWorkOnTheirOwnBag) {
  GameState state;
  addStock(state, "carrot", 2);
  addItem(state, "watercan");
  addItem(state, "watercan");
  EXPECT_EQ(stockCount(state, "carrot"), 2);
  EXPECT_EQ(itemCount(state, "watercan"), 2);
  EXPECT_EQ(stockCount(state, "watercan"), 0);
  EXPECT_EQ(itemCount(state, "carrot"), 0);

  EXPECT_TRUE(takeItem(state, "watercan"));
  // The refused take of 3 must leave both carrots, or the take of 2 on the next line would fail.
  EXPECT_FALSE(takeStock(state, "carrot", 3));
  EXPECT_TRUE(takeStock(state, "carrot", 2));
  EXPECT_FALSE(state.inventory.stock.contains("carrot"));
  EXPECT_EQ(itemCount(state, "watercan"), 1);
  // Nothing above goes into the pantry, the third bag of the inventory.
  EXPECT_TRUE(state.inventory.pantry.empty());
}

}  // namespace
}  // namespace hedgeloom
