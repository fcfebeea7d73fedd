// SPDX-License-Identifier: GPL-3.0-or-later
// What the garden's stock rail offers: its ids and what each seed button shows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/l10n/messages.h"
#include "core/models/game_state.h"

namespace hedgeloom {

// The rail's ids: the plants in stock in plant-table order, then "beehive" when one is owned.
std::vector<std::string> stockIds(const GameState& state);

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
SeedButtonFace seedButtonFace(const GameState& state, const std::string& id,
                              const GameMessages& msg);

}  // namespace hedgeloom
