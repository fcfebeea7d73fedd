// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing the stealth settings in the settings map.
#include "core/save/stealth_preference.h"

namespace hedgeloom {

namespace {
// The settings keys; part of the save format. Versions that do not know them leave them alone.
constexpr const char* kIdleKey = "stealthIdleSeconds";
constexpr const char* kBlurKey = "stealthOnBlur";
constexpr const char* kAnyKeyKey = "stealthAnyKey";
constexpr const char* kNotifyKey = "quietNotify";
constexpr const char* kDisguiseKey = "stealthDisguise";

bool flag(const Json& meta, const char* key) {
  const auto it = meta.find(key);
  return it != meta.end() && it->is_boolean() && it->get<bool>();
}
}  // namespace

StealthSettings stealthFromMeta(const Json& meta) {
  StealthSettings settings;
  if (!meta.is_object()) return settings;
  if (const auto it = meta.find(kIdleKey); it != meta.end() && it->is_number_integer()) {
    const auto seconds = it->get<int64_t>();
    // A hand-edited value outside what the command takes means off rather than a surprise.
    if (seconds >= kStealthIdleMinSeconds && seconds <= kStealthIdleMaxSeconds) {
      settings.idleSeconds = seconds;
    }
  }
  settings.onBlur = flag(meta, kBlurKey);
  settings.anyKey = flag(meta, kAnyKeyKey);
  settings.notify = flag(meta, kNotifyKey);
  settings.disguise = flag(meta, kDisguiseKey);
  return settings;
}

void putStealthInMeta(Json& meta, const StealthSettings& settings) {
  if (!meta.is_object()) meta = Json::object();
  meta[kIdleKey] = settings.idleSeconds;
  meta[kBlurKey] = settings.onBlur;
  meta[kAnyKeyKey] = settings.anyKey;
  meta[kNotifyKey] = settings.notify;
  meta[kDisguiseKey] = settings.disguise;
}

}  // namespace hedgeloom
