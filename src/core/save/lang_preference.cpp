// SPDX-License-Identifier: GPL-3.0-or-later
// The language preference kept in the store's settings map under "locale".
#include "core/l10n/l10n.h"
#include "core/save/persist_store.h"

namespace hedgeloom {

namespace {
// The settings key of the language; part of the save format.
constexpr const char* kLocaleKey = "locale";
}  // namespace

void L10n::loadFromStore(PersistStore& store, std::string_view platformLang) {
  const Json meta = store.loadMeta();
  std::optional<std::string> stored;
  if (auto it = meta.find(kLocaleKey); it != meta.end() && !it->is_null()) {
    stored = it->is_string() ? it->get<std::string>() : it->dump();
  }
  setInitial(resolveInitialLang(platformLang,
                                stored ? std::optional<std::string_view>(*stored) : std::nullopt));
}

WriteResult L10n::saveToStore(PersistStore& store) {
  return store.updateMeta(
      [code = std::string(langCode(lang_))](Json& meta) { meta[kLocaleKey] = code; });
}

}  // namespace hedgeloom
