// SPDX-License-Identifier: GPL-3.0-or-later
// What a look at the game settles.
#include "core/world/looks.h"

#include "core/garden/quests.h"
#include "core/kitchen/cooking.h"
#include "core/kitchen/kitchen_upkeep.h"
#include "core/world/weather_info.h"

namespace hedgeloom {

void settleLooks(GameState& state, TimeMs now, Random& random, const GameMessages& msg) {
  ensureMeta(state, now);
  ensureKitchen(state, now);
  resolveReadyBurners(state, now, random);
  ensureQuest(state, now, random, msg);
}

}  // namespace hedgeloom
