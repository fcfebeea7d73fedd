// SPDX-License-Identifier: GPL-3.0-or-later
// The `lang` command and duration texts.
#include "core/l10n/l10n.h"

#include "core/util/text.h"

namespace hedgeloom {

namespace {
// Answers the `lang` command and words durations through the message catalogs. Report and
// confirmation share one helper that fills in label and code, while durations pick a template by
// their size.
const char* langLabel(AppLang lang) {
  return lang == AppLang::pl ? "polski" : "English";
}

std::string langLine(std::string_view key, AppLang lang) {
  return GameMessages::forLang(lang)(key, {{"label", langLabel(lang)}, {"code", langCode(lang)}});
}
}  // namespace

LangCommandResult applyLangCommand(AppLang& lang, std::optional<std::string_view> argument) {
  if (!argument || argument->empty() || *argument == "?" || *argument == "status") {
    return {true, langLine("lang_status", lang)};
  }
  const std::string t = toLower(trim(*argument));
  if (t == "en" || t == "pl" || t == "english" || t == "polish" || t == "polski" || t == "pol") {
    // Assigned before the reply is built, so the confirmation comes from the newly chosen
    // language's catalog.
    lang = parseLang(t);
    return {true, langLine("lang_set", lang)};
  }
  return {false, GameMessages::forLang(lang)("lang_unknown", {{"raw", std::string(*argument)}})};
}

std::string formatDur(const GameMessages& msg, int64_t ms) {
  // Rounds up without first adding to `ms`, which could overflow; zero and negatives give 0. 59001
  // ms becomes 60 s and so takes the minutes form.
  const int64_t s = ms <= 0 ? 0 : ms / 1000 + (ms % 1000 != 0);
  if (s < 60) return msg("dur_sec", {{"s", s}});
  int64_t m = s / 60;
  int64_t r = s % 60;
  if (m < 60) {
    return r != 0 ? msg("dur_min_sec", {{"m", m}, {"s", r}}) : msg("dur_min", {{"m", m}});
  }
  return msg("dur_hour_min", {{"h", m / 60}, {"m", m % 60}});
}

}  // namespace hedgeloom
