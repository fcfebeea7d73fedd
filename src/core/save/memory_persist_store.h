// SPDX-License-Identifier: GPL-3.0-or-later
// The store used when the data directory cannot be prepared: the game runs, nothing survives it.
#pragma once

#include <optional>

#include "core/save/persist_store.h"

namespace hedgeloom {

class MemoryPersistStore final : public PersistStore {
 public:
  std::optional<GameState> loadGameState(TimeMs now) override;
  WriteResult saveGameState(const GameState& state) override;
  WriteResult wipeGameState() override;
  Json loadMeta() override;
  WriteResult saveMeta(const Json& meta) override;
  bool durable() const override { return false; }

 private:
  std::optional<Json> state_;  // the stored game document
  Json meta_ = Json::object();
};

}  // namespace hedgeloom
