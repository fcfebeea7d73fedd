// What the garden's stock rail offers and how a click on it locks the seed for planting.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/models/game_state.h"

namespace hedgeloom {

class GameController;

// The rail's ids: the plants in stock in plant-table order, then "beehive" when one is owned.
std::vector<std::string> _stockIds(const GameState& state);

// True exactly for "beehive", the one tool that the rail offers.
bool _isHiveStock(std::string_view id);

// Toggles the selection: clicking the selected id clears it, any other id replaces it. Either way
// one "dim" line tells the player what a click on an empty plot will now do.
void _onSelectSeed(GameController& controller, const std::string& id);

// What a seed button shows for `id`.
struct SeedButtonFace {
  std::string emoji;
  std::string name;
  int64_t count = 0;
  bool empty = false;  // count below 1: drawn faded, count in red
  std::string tip;     // three lines

  bool operator==(const SeedButtonFace&) const = default;
};

// REQUIRES: `id` is "beehive" or a plant id.
SeedButtonFace seedButtonFace(const GameState& state, const std::string& id);

}  // namespace hedgeloom
