// SPDX-License-Identifier: GPL-3.0-or-later
// The rows of the "kitchen" tab: burners and recipes on the cook sub-tab, customers and the
// pantry on the counter sub-tab; every click runs a kitchen command.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/l10n/messages.h"
#include "core/models/game_state.h"
#include "present/panel_rows.h"

namespace hedgeloom {

// A recipe's emoji, or "?" when the id is not in the recipe table.
std::string recipeEmojiOrUnknown(const std::string& id);
// A recipe's name, or the bare id when it is not in the recipe table.
std::string recipeTitleOrId(const std::string& id, const GameMessages& msg);

// ---- Cook sub-tab ----

// One burner as drawn: idle, cooking, or done (good or burned).
struct BurnerRowModel {
  int64_t number = 0;  // 1-based
  bool idle = true;
  std::string dish = {};  // emoji and name
  double progress = 0;
  bool done = false;
  bool success = false;
  bool burned = false;
  std::string status = {};                            // time left, or what a click does once done
  std::optional<std::string> command = std::nullopt;  // "claim n", only once the timer has ended

  bool operator==(const BurnerRowModel&) const = default;
};

// The burners heading: count and cooking success.
std::string burnersHeading(const GameState& state, const GameMessages& msg);
// One row per burner. A dish whose outcome is not decided yet shows as done without a verdict.
std::vector<BurnerRowModel> burnerRows(const GameState& state, TimeMs now, const GameMessages& msg);
// The hint, the recipes heading and one row per recipe in menu order.
std::vector<PanelEntry> recipeEntries(const GameState& state, const GameMessages& msg);

// ---- Counter sub-tab ----

enum class CardBorder { plain, ready, hurry };

// One waiting customer as drawn.
struct CustomerCardModel {
  std::string face;
  std::string name;
  std::string dishEmoji;
  std::string dishText;  // name, with " ×qty" for two or more
  std::string dishQty;   // that " ×qty" (or empty): kept whole where the text must be cut
  std::string pay;       // "+12$"
  std::string status;    // ready or waiting, with the time left
  double patience = 0;   // share left, 0..1
  bool ready = false;
  CardBorder border = CardBorder::plain;
  std::string command;  // "serve i"

  bool operator==(const CustomerCardModel&) const = default;
};

// One card per waiting customer, in queue order.
std::vector<CustomerCardModel> customerCards(const GameState& state, TimeMs now,
                                             const GameMessages& msg);
// The note under the stage: waiting, capacity and reputation.
std::string counterStatus(const GameState& state, const GameMessages& msg);

struct PantryChipModel {
  std::string text;     // emoji and " ×count"
  bool wanted = false;  // some waiting customer ordered it
  bool operator==(const PantryChipModel&) const = default;
};
std::vector<PantryChipModel> pantryChips(const GameState& state);

}  // namespace hedgeloom
