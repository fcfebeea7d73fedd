// SPDX-License-Identifier: GPL-3.0-or-later
// Loading or creating the game, and the context's persistence callbacks.
#include "core/save/game_repository.h"

#include <utility>

#include "core/garden/new_game.h"
#include "core/l10n/l10n.h"
#include "core/save/seed_gift_record.h"
#include "core/save/stealth_preference.h"

namespace hedgeloom {

// Gets a playable game at start-up and ties it to its store. Booting picks the language, loads and
// repairs the saved state or creates and saves a new one, reads further settings from the store's
// metadata, then binds the save and wipe callbacks. The rules returned here hold `random` by
// reference, so it must outlive them.
StateRules gardenStateRules(Random& random) {
  return {.repair = [&random](GameState& state, TimeMs now) { hydrate(state, now, random); },
          .createNew = [&random](TimeMs now) { return createDefaultState(now, random); }};
}

GameRepository::GameRepository(PersistStore& store, StateRules rules)
    : store_(store), rules_(std::move(rules)) {}

GameRepository::LoadResult GameRepository::loadOrCreate(TimeMs now) {
  if (std::optional<GameState> loaded = store_.loadGameState(now)) {
    // Repairs the loaded state in place; the result is returned without being written back here.
    rules_.repair(*loaded, now);
    return {false, std::move(*loaded)};
  }
  GameState created = rules_.createNew(now);
  // Blocks until the store's write has finished, so a new game isn't handed out while its first
  // save is pending.
  store_.saveGameState(created).wait();
  return {true, std::move(created)};
}

WriteResult GameRepository::save(const GameState& state) {
  return store_.saveGameState(state);
}

BootedContext bootCommandContext(const std::shared_ptr<PersistStore>& store,
                                 const StateRules& rules, std::string_view platformLang,
                                 TimeMs now) {
  L10n::loadFromStore(*store, platformLang);
  GameRepository::LoadResult loaded = GameRepository(*store, rules).loadOrCreate(now);

  BootedContext booted;
  booted.isNew = loaded.isNew;
  booted.ctx.state = std::move(loaded.state);
  if (loaded.isNew) booted.ctx.selectedSeed = "grass";
  const Json meta = store->loadMeta();
  booted.ctx.stealth = stealthFromMeta(meta);
  booted.ctx.seedGiftAt = seedGiftFromMeta(meta);
  bindPersistence(booted.ctx, store);
  return booted;
}

void bindPersistence(CommandContext& ctx, const std::shared_ptr<PersistStore>& store) {
  // Each callback holds its own shared_ptr, which keeps the store alive for as long as the
  // callback exists.
  ctx.onSave = [store](const GameState& state) { return store->saveGameState(state); };
  ctx.onWipe = [store] { return store->wipeGameState(); };
}

}  // namespace hedgeloom
