// SPDX-License-Identifier: GPL-3.0-or-later
// Current language, the `lang` command and duration texts.
#include "core/l10n/l10n.h"

#include "core/util/text.h"

namespace hedgeloom {

// Switches the current language, answers the `lang` command and words durations, with texts coming
// from msg(), which reads the catalog selected by lang_. lang_ is assigned before onLangApplied
// runs, so the callback and applyCommand's confirmation already use the new language.
void L10n::setLang(AppLang lang) {
  if (lang == lang_) return;
  lang_ = lang;
  if (onLangApplied) onLangApplied(lang);
}

namespace {
const char* langLabel(AppLang lang) {
  return lang == AppLang::pl ? "polski" : "English";
}
}  // namespace

L10n::CommandResult L10n::applyCommand(std::optional<std::string_view> argument) {
  if (!argument || argument->empty() || *argument == "?" || *argument == "status") {
    return {true, msg("lang_status", {{"label", langLabel(lang_)}, {"code", langCode(lang_)}})};
  }
  const std::string t = toLower(trim(*argument));
  if (t == "en" || t == "pl" || t == "english" || t == "polish" || t == "polski" || t == "pol") {
    setLang(parseLang(t));
    return {true, msg("lang_set", {{"label", langLabel(lang_)}, {"code", langCode(lang_)}})};
  }
  return {false, msg("lang_unknown", {{"raw", std::string(*argument)}})};
}

std::string formatDur(int64_t ms) {
  // Rounds up without adding to `ms`, so large inputs cannot overflow: 59001 gives 59 + 1 = 60 and
  // prints "1m". Zero and negative durations count as 0.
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
