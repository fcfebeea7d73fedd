// SPDX-License-Identifier: GPL-3.0-or-later
// Loading or creating the game at start, and wiring the command context to the store.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "core/commands/command_context.h"
#include "core/save/persist_store.h"
#include "core/util/random.h"

namespace hedgeloom {

// The two garden rules the repository needs, passed in so that saving does not depend on the
// garden code: the repair step every loaded game goes through, and a new game (already repaired).
struct StateRules {
  std::function<void(GameState&, TimeMs)> repair;
  std::function<GameState(TimeMs)> createNew;
};

// The game's own rules: `hydrate` repairs, `createDefaultState` makes a new game; both draw from
// `random`. REQUIRES: `random` outlives the rules.
StateRules gardenStateRules(Random& random);

class GameRepository {
 public:
  // REQUIRES: `store` outlives the repository; both rules are set.
  GameRepository(PersistStore& store, StateRules rules);

  struct LoadResult {
    bool isNew = false;
    GameState state;
  };
  // The stored game, repaired; or, when there is none or it is unusable, a new game that has been
  // written before this returns.
  LoadResult loadOrCreate(TimeMs now);

  WriteResult save(const GameState& state);

 private:
  PersistStore& store_;
  StateRules rules_;
};

// The command context of a start: the language, the stealth settings and the last seed gift from
// the store (or the platform's `platformLang`, such as "pl_PL"), the loaded or new game, an empty
// log, the garden view, "grass" selected for a new player, and the save and wipe callbacks bound to
// `store`; and whether the game was made new rather than loaded.
struct BootedContext {
  CommandContext ctx;
  bool isNew = false;
};
BootedContext bootCommandContext(const std::shared_ptr<PersistStore>& store,
                                 const StateRules& rules, std::string_view platformLang,
                                 TimeMs now);

// Installs the context's save and wipe callbacks; they keep `store` alive.
void bindPersistence(CommandContext& ctx, const std::shared_ptr<PersistStore>& store);

}  // namespace hedgeloom
