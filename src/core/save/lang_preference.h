// SPDX-License-Identifier: GPL-3.0-or-later
// The language preference kept in the store's settings map under "locale".
#pragma once

#include <string_view>

#include "core/l10n/app_lang.h"
#include "core/save/persist_store.h"
#include "core/save/write_result.h"

namespace hedgeloom {

// The start-up language: the store's "locale" setting when it names one, else the platform's
// language code `platformLang` (such as "pl_PL").
AppLang loadLangPreference(PersistStore& store, std::string_view platformLang);

// Stores the code of `lang` as the "locale" setting.
WriteResult saveLangPreference(PersistStore& store, AppLang lang);

}  // namespace hedgeloom
