// SPDX-License-Identifier: GPL-3.0-or-later
// The language preference kept in the store's settings map under "locale".
#include "core/save/lang_preference.h"

#include <optional>
#include <string>

namespace hedgeloom {

namespace {
// The settings key of the language; part of the save format.
constexpr const char* kLocaleKey = "locale";
}  // namespace

AppLang loadLangPreference(PersistStore& store, std::string_view platformLang) {
  const Json meta = store.loadMeta();
  std::optional<std::string> stored;
  if (auto it = meta.find(kLocaleKey); it != meta.end() && !it->is_null()) {
    stored = it->is_string() ? it->get<std::string>() : it->dump();
  }
  return resolveInitialLang(platformLang,
                            stored ? std::optional<std::string_view>(*stored) : std::nullopt);
}

WriteResult saveLangPreference(PersistStore& store, AppLang lang) {
  return store.updateMeta(
      [code = std::string(langCode(lang))](Json& meta) { meta[kLocaleKey] = code; });
}

}  // namespace hedgeloom
