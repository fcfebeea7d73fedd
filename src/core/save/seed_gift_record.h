// SPDX-License-Identifier: GPL-3.0-or-later
// When the game last gave a seed out of a dead end, kept in the store's settings map.
#pragma once

#include <optional>

#include "core/models/game_state.h"
#include "core/save/json_text.h"

namespace hedgeloom {

// The time of the last seed gift found in `meta`; none when the key is missing or unusable, so
// settings maps written before it existed give a first gift as usual.
std::optional<TimeMs> seedGiftFromMeta(const Json& meta);

// Writes `at` into `meta` under its own key and leaves every other key as it is.
void putSeedGiftInMeta(Json& meta, TimeMs at);

}  // namespace hedgeloom
