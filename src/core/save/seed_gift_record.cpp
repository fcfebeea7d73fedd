// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing the time of the last seed gift in the settings map.
#include "core/save/seed_gift_record.h"

namespace hedgeloom {

namespace {
// The settings key; part of the save format. Versions that do not know it leave it alone.
constexpr const char* kSeedGiftKey = "seedGiftAt";
}  // namespace

std::optional<TimeMs> seedGiftFromMeta(const Json& meta) {
  if (!meta.is_object()) return std::nullopt;
  const auto it = meta.find(kSeedGiftKey);
  if (it == meta.end() || !it->is_number_integer()) return std::nullopt;
  return it->get<TimeMs>();
}

void putSeedGiftInMeta(Json& meta, TimeMs at) {
  if (!meta.is_object()) meta = Json::object();
  meta[kSeedGiftKey] = at;
}

}  // namespace hedgeloom
