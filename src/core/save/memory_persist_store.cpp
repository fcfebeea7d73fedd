// SPDX-License-Identifier: GPL-3.0-or-later
// The in-memory store.
#include "core/save/memory_persist_store.h"

#include "core/save/game_state_json.h"

namespace hedgeloom {

// Holds the game as a serialized document and the settings as a separate map, so wiping one leaves
// the other alone. A load parses the document again, and every write is complete before its future
// is returned.
WriteResult finishedWrite(bool ok) {
  std::promise<bool> done;
  done.set_value(ok);
  return done.get_future().share();
}

std::optional<GameState> MemoryPersistStore::loadGameState(TimeMs now) {
  if (!state_) return std::nullopt;
  return parseState(*state_, now);
}

WriteResult MemoryPersistStore::saveGameState(const GameState& state) {
  state_ = serializeGameState(state);
  return finishedWrite(true);
}

WriteResult MemoryPersistStore::wipeGameState() {
  state_.reset();
  return finishedWrite(true);
}

Json MemoryPersistStore::loadMeta() {
  return meta_;
}

WriteResult MemoryPersistStore::saveMeta(const Json& meta) {
  // Anything but an object is stored as an empty one.
  meta_ = meta.is_object() ? meta : Json::object();
  return finishedWrite(true);
}

}  // namespace hedgeloom
