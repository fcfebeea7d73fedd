// SPDX-License-Identifier: GPL-3.0-or-later
// The ready notice, with the plural forms of each language.
#include "present/ready_notice.h"

#include "core/l10n/messages.h"

namespace hedgeloom {

// Builds one line from two sets of ready counts. A rise in either count is the trigger, but the
// line then names both current counts above 0: plots 2 to 1 with dishes 0 to 1 still names the
// plot.
std::optional<std::string> readyNotice(const ReadyCounts& before, const ReadyCounts& now,
                                       AppLang lang) {
  if (now.plots <= before.plots && now.dishes <= before.dishes) return std::nullopt;
  const GameMessages& m = GameMessages::forLang(lang);
  std::string line;
  if (now.plots > 0)
    line = "🧺 " + m.call(pluralKey("ready_plots", now.plots, lang), {{"n", now.plots}});
  if (now.dishes > 0) {
    if (!line.empty()) line += " · ";
    line += "🍲 " + m.call(pluralKey("ready_dishes", now.dishes, lang), {{"n", now.dishes}});
  }
  return line;
}

}  // namespace hedgeloom
