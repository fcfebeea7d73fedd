// SPDX-License-Identifier: GPL-3.0-or-later
// Small kitchen states for the rule and command tests: a farmer level, stock, burners, customers.
#pragma once

#include <string>

#include "core/content/progression.h"
#include "core/log_line_printer.h"
#include "core/models/game_state.h"

namespace hedgeloom::testing {

// A game at farmer level `level` with an empty field, two idle burners, an empty counter whose
// next arrival check is far away, and the last kitchen tick at `now`.
inline GameState kitchenAt(int64_t level, TimeMs now = 1000000) {
  GameState state;
  state.farmXp = farmerXpTable()[static_cast<size_t>(level)];
  state.kitchen.counter.nextAt = now + 3600000;
  state.lastActiveAt = now;
  state.questReadyAt = now + 3600000;  // no quest rolls during a test unless one is set
  return state;
}

// A dish on a burner, started at `startedAt`, ready at `readyAt`.
inline BurnerJob job(const std::string& recipeId, TimeMs startedAt, TimeMs readyAt,
                     std::optional<bool> succeeded = std::nullopt, bool notified = false) {
  return BurnerJob{recipeId, startedAt, readyAt, notified, succeeded};
}

// A customer who arrived at `arrivedAt` and waits `patienceMs`.
inline Customer customer(const std::string& name, const std::string& recipeId, int64_t qty,
                         int64_t pay, TimeMs arrivedAt, TimeMs patienceMs,
                         const std::string& face = "\U0001F9D4") {
  return Customer{"c-" + std::to_string(arrivedAt) + "-" + name,
                  face,
                  name,
                  recipeId,
                  qty,
                  pay,
                  arrivedAt,
                  arrivedAt + patienceMs};
}

}  // namespace hedgeloom::testing
