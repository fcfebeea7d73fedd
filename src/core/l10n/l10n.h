// SPDX-License-Identifier: GPL-3.0-or-later
// Duration texts and the body of the `lang` command, both in a language they are given.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/l10n/app_lang.h"
#include "core/l10n/messages.h"

namespace hedgeloom {

struct LangCommandResult {
  bool ok = false;
  std::string message;
};
// The `lang` command: reports `lang`, switches it (worded in the new language), or refuses.
LangCommandResult applyLangCommand(AppLang& lang, std::optional<std::string_view> argument);

// Short duration text: 45s, 1m1s, 20m, 1h0m (seconds rounded up, hours drop seconds).
std::string formatDur(const GameMessages& msg, int64_t ms);

}  // namespace hedgeloom
