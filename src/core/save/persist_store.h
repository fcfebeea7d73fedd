// SPDX-License-Identifier: GPL-3.0-or-later
// Where the game and its settings are kept between runs: the store interface shared by the save
// file and its in-memory twin.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/models/game_state.h"
#include "core/save/json_text.h"
#include "core/save/write_result.h"

namespace hedgeloom {

// The stored game under "game-state" and the settings map under "meta". Writes run one after
// another in the order they were requested; loads read whatever is stored when they run.
class PersistStore {
 public:
  virtual ~PersistStore() = default;

  // The stored game read by parseState (not yet repaired), or none when there is none or it is
  // unusable.
  virtual std::optional<GameState> loadGameState(TimeMs now) = 0;
  // Stores the game document of `state`, serialized before this returns.
  virtual WriteResult saveGameState(const GameState& state) = 0;
  // Removes the stored game and keeps the settings map.
  virtual WriteResult wipeGameState() = 0;
  // A copy of the settings map; an empty object when there is none.
  virtual Json loadMeta() = 0;
  // Replaces the settings map with `meta` (an object).
  virtual WriteResult saveMeta(const Json& meta) = 0;
  // Changes some keys of the settings map: `change` is applied to the map as stored when the
  // write runs, after every write requested before it, so settings changed one after the other
  // (the language, then hiding) never undo each other. This default reads and writes at once.
  virtual WriteResult updateMeta(std::function<void(Json&)> change) {
    Json meta = loadMeta();
    change(meta);
    return saveMeta(meta);
  }

  // Whether what is stored outlives the process.
  virtual bool durable() const { return true; }
  // Whether the last write that finished failed: the game then lives in memory only until a
  // write succeeds again. Safe to ask from any thread.
  virtual bool lastWriteFailed() const { return false; }
  // Where the game is kept, as the player would look for it (a file's path); may be empty.
  virtual std::string location() const { return {}; }

  // A stored game that a load found but could not read: where a copy of its file was kept
  // (`keptAs`), or an empty `keptAs` while the file is left as it is.
  struct UnreadableGame {
    std::string keptAs;
    bool tooLarge = false;  // the file is larger than the reader takes (moved, not copied)
  };
  // The unreadable game the last load found, once; none when there was none or it was told.
  virtual std::optional<UnreadableGame> takeUnreadableGame() { return std::nullopt; }
};

}  // namespace hedgeloom
