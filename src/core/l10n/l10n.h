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

// The filled message for a count `n`: the plural form of `base` ("<base>_one", "_few" or "_many",
// by pluralKey) in the language of `msg`.
inline std::string msgFor(const GameMessages& msg, std::string_view base, int64_t n,
                          const MsgArgs& values = {}) {
  return msg(pluralKey(base, n, msg.lang()), values);
}

// Short duration text: 45s, 1m1s, 20m, 1h0m (seconds rounded up, hours drop seconds).
std::string formatDur(const GameMessages& msg, int64_t ms);

}  // namespace hedgeloom
