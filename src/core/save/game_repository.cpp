// SPDX-License-Identifier: GPL-3.0-or-later
// Loading or creating the game through the store.
#include "core/save/game_repository.h"

#include <utility>

namespace hedgeloom {

GameRepository::GameRepository(PersistStore& store, StateRules rules)
    : store_(store), rules_(std::move(rules)) {}

GameRepository::LoadResult GameRepository::loadOrCreate(TimeMs now, const GameMessages& msg) {
  if (std::optional<GameState> loaded = store_.loadGameState(now)) {
    rules_.repair(*loaded, now, msg);
    return {false, std::move(*loaded)};
  }
  GameState created = rules_.createNew(now, msg);
  store_.saveGameState(created).wait();
  return {true, std::move(created)};
}

WriteResult GameRepository::save(const GameState& state) {
  return store_.saveGameState(state);
}

}  // namespace hedgeloom
