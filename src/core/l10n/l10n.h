// SPDX-License-Identifier: GPL-3.0-or-later
// The process-wide current language, message shortcuts, and the body of the `lang` command.
#pragma once

#include <functional>
#include <future>
#include <optional>
#include <string>
#include <string_view>

#include "core/l10n/app_lang.h"
#include "core/l10n/messages.h"

namespace hedgeloom {

class PersistStore;

class L10n {
 public:
  static AppLang lang() { return lang_; }
  // The catalog of the current language.
  static const GameMessages& m() { return GameMessages::forLang(lang_); }

  // Sets the language without notifying (start-up choice).
  static void setInitial(AppLang lang) { lang_ = lang; }
  // Makes `lang` current and runs onLangApplied when it differs from the current one.
  static void setLang(AppLang lang);

  struct CommandResult {
    bool ok = false;
    std::string message;
  };
  // The `lang` command: report, switch (worded in the new language), or refuse.
  static CommandResult applyCommand(std::optional<std::string_view> argument);

  // Chooses the start-up language from the store's "locale" setting, else from the platform's
  // language code `platformLang` (such as "pl_PL"), without notifying.
  static void loadFromStore(PersistStore& store, std::string_view platformLang);
  // Stores the current language's code as the "locale" setting.
  static std::shared_future<bool> saveToStore(PersistStore& store);

  // Run after a language change (saves the preference, redraws); set once at boot.
  static inline std::function<void(AppLang)> onLangApplied;

 private:
  static inline AppLang lang_ = AppLang::en;
};

// The filled message `key` in the current language.
inline std::string msg(std::string_view key, const MsgArgs& values = {}) {
  return L10n::m().call(key, values);
}

// The filled message for a count `n`: the plural form of `base` ("<base>_one", "_few" or "_many",
// by pluralKey) in the current language.
inline std::string msgFor(std::string_view base, int64_t n, const MsgArgs& values = {}) {
  return msg(pluralKey(base, n, L10n::lang()), values);
}

// Short duration text: 45s, 1m1s, 20m, 1h0m (seconds rounded up, hours drop seconds).
std::string formatDur(int64_t ms);

}  // namespace hedgeloom
