// SPDX-License-Identifier: GPL-3.0-or-later
// The command context of a start, wired to the store.
#pragma once

#include <memory>
#include <string_view>

#include "core/commands/command_context.h"
#include "core/save/game_repository.h"
#include "core/save/persist_store.h"

namespace hedgeloom {

// The command context of a start: the language, the stealth settings and the last seed gift from
// the store (or the platform's `platformLang`, such as "pl_PL"), the loaded or new game, an empty
// log, the garden view, "grass" selected for a new player, and the save callback bound to
// `store`; and whether the game was made new rather than loaded.
struct BootedContext {
  CommandContext ctx;
  bool isNew = false;
};
BootedContext bootCommandContext(const std::shared_ptr<PersistStore>& store,
                                 const StateRules& rules, std::string_view platformLang,
                                 TimeMs now);

// Installs the context's save callback; it keeps `store` alive.
void bindPersistence(CommandContext& ctx, const std::shared_ptr<PersistStore>& store);

}  // namespace hedgeloom
