// The ready notice, with the plural forms of each language.
#include "present/ready_notice.h"

#include <string_view>

#include "core/l10n/messages.h"

namespace hedgeloom {

namespace {

// The catalog key of a count: "<base>_one", "<base>_few" or "<base>_many". Polish takes "few"
// for 2–4 except 12–14, and "many" for the rest (0, 5–21, 25…); English has one and the others.
std::string pluralKey(std::string_view base, int64_t n, AppLang lang) {
  const char* form = "many";
  if (n == 1) {
    form = "one";
  } else if (lang == AppLang::pl) {
    const int64_t units = n % 10;
    const int64_t tens = n % 100;
    if (units >= 2 && units <= 4 && (tens < 12 || tens > 14)) form = "few";
  }
  return std::string(base) + "_" + form;
}

}  // namespace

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
