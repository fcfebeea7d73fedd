// SPDX-License-Identifier: GPL-3.0-or-later
// Small games for the tab tests: a context over a state whose clock stands still.
#pragma once

#include <string>
#include <vector>

#include "core/commands/command_context.h"
#include "core/content/progression.h"
#include "core/garden/garden_fixture.h"

namespace hedgeloom::presenttest {

inline constexpr TimeMs kNow = 1'700'000'000'000;

// A game at farmer level `level`: 24 empty loam plots, nothing owned, no money, two idle burners,
// no customer due and no quest due for an hour.
inline GameState gameAt(int64_t level) {
  GameState state = testing::emptyField(24, kNow);
  state.farmXp = farmerXpTable()[static_cast<size_t>(level)];
  state.kitchen.counter.nextAt = kNow + 3600000;
  state.lastActiveAt = kNow;
  state.questReadyAt = kNow + 3600000;
  return state;
}

// A context over `state` at kNow in `lang`, showing `view` with the given sub-tab.
inline CommandContext contextOver(GameState state, std::string view, std::string mode = "",
                                  AppLang lang = AppLang::en) {
  CommandContext ctx;
  ctx.lang = lang;
  ctx.state = std::move(state);
  ctx.clock = [] { return kNow; };
  ctx.view = view;
  if (view == "shop" && !mode.empty()) ctx.shopMode = mode;
  if (view == "tools" && !mode.empty()) ctx.toolsMode = mode;
  if (view == "kitchen" && !mode.empty()) ctx.kitchenMode = mode;
  return ctx;
}

}  // namespace hedgeloom::presenttest
