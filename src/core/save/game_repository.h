// SPDX-License-Identifier: GPL-3.0-or-later
// Loading or creating the game at start through the store.
#pragma once

#include <functional>

#include "core/l10n/messages.h"
#include "core/models/game_state.h"
#include "core/save/persist_store.h"

namespace hedgeloom {

// The two garden rules the repository needs, passed in so that saving does not depend on the
// garden code: the repair step every loaded game goes through, and a new game (already repaired).
// Both word what they write (a quest label, a nameless guest) in the catalog they are given.
struct StateRules {
  std::function<void(GameState&, TimeMs, const GameMessages&)> repair;
  std::function<GameState(TimeMs, const GameMessages&)> createNew;
};

class GameRepository {
 public:
  // REQUIRES: `store` outlives the repository; both rules are set.
  GameRepository(PersistStore& store, StateRules rules);

  struct LoadResult {
    bool isNew = false;
    GameState state;
  };
  // The stored game, repaired; or, when there is none or it is unusable, a new game that has been
  // written before this returns. What the rules word is worded in `msg`.
  LoadResult loadOrCreate(TimeMs now, const GameMessages& msg);

  WriteResult save(const GameState& state);

 private:
  PersistStore& store_;
  StateRules rules_;
};

}  // namespace hedgeloom
