// SPDX-License-Identifier: GPL-3.0-or-later
// The command context of a start: language, game and settings from the store.
#include "core/commands/boot_context.h"

#include <utility>

#include "core/save/lang_preference.h"
#include "core/save/seed_gift_record.h"
#include "core/save/stealth_preference.h"

namespace hedgeloom {

// The language is read first because loadOrCreate words its messages in it. The stealth settings
// and the last seed gift both come out of one loadMeta read, and the save callback is bound last.
BootedContext bootCommandContext(const std::shared_ptr<PersistStore>& store,
                                 const StateRules& rules, std::string_view platformLang,
                                 TimeMs now) {
  const AppLang lang = loadLangPreference(*store, platformLang);
  GameRepository::LoadResult loaded =
      GameRepository(*store, rules).loadOrCreate(now, GameMessages::forLang(lang));

  BootedContext booted;
  booted.isNew = loaded.isNew;
  booted.ctx.lang = lang;
  booted.ctx.state = std::move(loaded.state);
  // A loaded game leaves selectedSeed unset, so only a new player starts with a seed in hand.
  if (loaded.isNew) booted.ctx.selectedSeed = "grass";
  const Json meta = store->loadMeta();
  booted.ctx.stealth = stealthFromMeta(meta);
  booted.ctx.seedGiftAt = seedGiftFromMeta(meta);
  bindPersistence(booted.ctx, store);
  return booted;
}

void bindPersistence(CommandContext& ctx, const std::shared_ptr<PersistStore>& store) {
  // The lambda owns a copy of the shared pointer and receives the state as an argument. It refers
  // to nothing inside `ctx`, so it stays valid when the context is moved.
  ctx.onSave = [store](const GameState& state) { return store->saveGameState(state); };
}

}  // namespace hedgeloom
