// SPDX-License-Identifier: GPL-3.0-or-later
// Language codes and the start-up language choice.
#include "core/l10n/app_lang.h"

#include "core/util/text.h"

namespace hedgeloom {

// Turns typed, stored and platform text into one of the two languages. tryParseLang can answer
// none, which lets resolveInitialLang go on to the platform code; parseLang and langFromPlatform
// settle whatever they don't know as English.
const char* langCode(AppLang lang) {
  return lang == AppLang::pl ? "pl" : "en";
}

std::optional<AppLang> tryParseLang(std::optional<std::string_view> value) {
  if (!value) return std::nullopt;
  const std::string t = toLower(trim(*value));
  if (t == "pl" || t == "pol" || t == "polish" || t == "polski") return AppLang::pl;
  if (t == "en" || t == "eng" || t == "english") return AppLang::en;
  return std::nullopt;
}

AppLang parseLang(std::string_view value) {
  return tryParseLang(value).value_or(AppLang::en);
}

AppLang langFromPlatform(std::string_view code) {
  const std::string t = toLower(trim(code));
  // Without a separator find_first_of gives npos, so the whole code is the subtag; "pol", which
  // tryParseLang accepts, therefore gives English here.
  const std::string subtag = t.substr(0, t.find_first_of("-_"));
  return subtag == "pl" ? AppLang::pl : AppLang::en;
}

AppLang resolveInitialLang(std::string_view platformCode, std::optional<std::string_view> stored) {
  if (auto lang = tryParseLang(stored)) return *lang;
  return langFromPlatform(platformCode);
}

}  // namespace hedgeloom
