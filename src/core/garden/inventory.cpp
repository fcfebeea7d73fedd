// SPDX-License-Identifier: GPL-3.0-or-later
// The inventory's count bags: counting, adding and taking crops, tools and dishes.
#include "core/garden/inventory.h"

#include "core/content/plants.h"
#include "core/util/saturating.h"

namespace hedgeloom {

// Counts crops and tools by id through one set of bag functions, to which the state-level
// functions pass the matching bag. A count that reaches zero loses its key, so a missing key and a
// count of 0 mean the same to callers.
int64_t bagCount(const Bag& bag, const std::string& id) {
  auto it = bag.find(id);
  return it == bag.end() ? 0 : it->second;
}

void bagAdd(Bag& bag, const std::string& id, int64_t n) {
  // A negative amount subtracts: 5 with -7 gives -2, so the key goes.
  const int64_t sum = saturatingAdd(bagCount(bag, id), n);
  if (sum < 1) {
    bag.erase(id);
    return;
  }
  bag[id] = sum;
}

bool bagTake(Bag& bag, const std::string& id, int64_t n) {
  // Taking a negative amount would raise the count in the subtraction below.
  if (n < 0) return false;
  int64_t have = bagCount(bag, id);
  // Checked before the bag is touched, so a refused take leaves no partial change.
  if (have < n) return false;
  if (n == 0) return true;
  if (have == n) {
    bag.erase(id);
  } else {
    bag[id] = have - n;
  }
  return true;
}

int64_t stockCount(const GameState& state, const std::string& plantId) {
  return bagCount(state.inventory.stock, plantId);
}

int64_t itemCount(const GameState& state, const std::string& itemId) {
  return bagCount(state.inventory.items, itemId);
}

void addStock(GameState& state, const std::string& plantId, int64_t n) {
  bagAdd(state.inventory.stock, plantId, n);
}

void addItem(GameState& state, const std::string& itemId) {
  bagAdd(state.inventory.items, itemId, 1);
}

bool takeStock(GameState& state, const std::string& plantId, int64_t n) {
  return bagTake(state.inventory.stock, plantId, n);
}

bool takeItem(GameState& state, const std::string& itemId, int64_t n) {
  return bagTake(state.inventory.items, itemId, n);
}

bool isHiveSeed(std::string_view id) {
  return id == kHiveSeedId;
}

int64_t seedCount(const GameState& state, const std::string& id) {
  // Beehives lie in the tool bag although they are placed like seeds.
  return isHiveSeed(id) ? itemCount(state, id) : stockCount(state, id);
}

std::vector<std::string> ownedStockIds(const GameState& state) {
  std::vector<std::string> ids;
  for (const std::string& id : plantIds()) {
    if (stockCount(state, id) > 0) ids.push_back(id);
  }
  return ids;
}

}  // namespace hedgeloom
