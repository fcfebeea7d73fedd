// SPDX-License-Identifier: GPL-3.0-or-later
// The two languages of the game and how the start-up language is chosen.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace hedgeloom {

// In this order: English is index 0, Polish index 1.
enum class AppLang { en = 0, pl = 1 };

// "en" or "pl".
const char* langCode(AppLang lang);
// Trimmed, lowercased: "pl", "pol", "polish", "polski" → pl; "en", "eng", "english" → en; else
// none.
std::optional<AppLang> tryParseLang(std::optional<std::string_view> value);
// tryParseLang, English when it gives none.
AppLang parseLang(std::string_view value);
// The language subtag of a platform locale code ("pl_PL", "pl-PL", "PL" → pl); English otherwise.
AppLang langFromPlatform(std::string_view code);
// The stored preference when it names a language, else the platform's language.
AppLang resolveInitialLang(std::string_view platformCode, std::optional<std::string_view> stored);

}  // namespace hedgeloom
