// SPDX-License-Identifier: GPL-3.0-or-later
// The game document: the whole GameState as one JSON object, and the tolerant reader that turns a
// stored document (also from older versions) back into a state.
#pragma once

#include <optional>

#include "core/models/game_state.h"
#include "core/save/json_text.h"

namespace hedgeloom {

// The game document of `state`. Keys follow the field order of the records; only the fields of a
// plot's type are written, "shooUntil" only while a shoo runs and "shooYieldPenalty" only when set.
// The key names and layout are the save format: do not change them.
Json serializeGameState(const GameState& state);

// Reads a game document. Missing fields and wrong value types fall back to defaults (`now` for
// times), and negative counts (money, experience, harvests, statistics, waterings, payments,
// quest progress) are repaired to 0; older plots without "type" and the two older inventory layouts
// are understood. Plots naming an unknown crop or obstacle become empty, burners cooking an unknown
// dish idle, and guests ordering one are left out. None only when "slots" is not an array of 24 or
// 32 entries (or `doc` is no object). The result is not yet repaired: the caller runs the repair
// step on it (unknown soils, weather, kitchen size, quest...).
std::optional<GameState> parseState(const Json& doc, TimeMs now);

// True when `doc` has what parseState needs to give a state: an object whose "slots" is an array of
// 24 or 32 entries.
bool isUsableGameDocument(const Json& doc);

// The three bags from a stored inventory in any of its layouts: current ({"stock", "items",
// "pantry"}), split ({"seeds", "crops", "items"}) or flat (id → count). Counts below 1 are dropped;
// anything but an object gives three empty bags.
Inventory normalizeInventory(const Json& inventory);

// The step below is exposed only so tests can pin it down.
namespace detail {

// The integer rule of the reader: an integer as it is; another number truncated toward zero; any
// other value parsed from its text as a decimal integer; `fallback` when that fails or the number
// is out of range.
int64_t asInt(const Json& value, int64_t fallback);

}  // namespace detail

}  // namespace hedgeloom
