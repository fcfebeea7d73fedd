// SPDX-License-Identifier: GPL-3.0-or-later
// Language choice at start-up and the `lang` command.
#include <gtest/gtest.h>

#include "core/l10n/app_lang.h"
#include "core/l10n/l10n.h"

namespace hedgeloom {
namespace {

// A stored choice wins over the platform, but only when it names a language: "xx" or an empty
// string on a Polish platform still gives Polish, while "eng" there gives English. Without a
// stored value, "pl" in either case, with or without a region, means Polish, and the other
// platforms tried, even an empty one, give English.
TEST(AppLangTest, ResolvesFromStoredValueThenPlatform) {
  struct Case {
    const char* platform;
    std::optional<std::string_view> stored;
    AppLang expected;
  };
  const Case cases[] = {
      {"pl_PL", std::nullopt, AppLang::pl},
      {"pl-PL", std::nullopt, AppLang::pl},
      {"PL", std::nullopt, AppLang::pl},
      {"en_US", std::nullopt, AppLang::en},
      {"de", std::nullopt, AppLang::en},
      {"", std::nullopt, AppLang::en},
      {"en_US", "  Polski ", AppLang::pl},
      {"pl_PL", "xx", AppLang::pl},
      {"pl_PL", "eng", AppLang::en},
      {"de", "pol", AppLang::pl},
      {"pl", "", AppLang::pl},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(resolveInitialLang(c.platform, c.stored), c.expected)
        << c.platform << " / " << c.stored.value_or("(none)");
  }
}

TEST(LangCommandTest, ReportsSwitchesAndRefuses) {
  AppLang lang = AppLang::en;
  auto status = applyLangCommand(lang, std::nullopt);
  EXPECT_TRUE(status.ok);
  EXPECT_EQ(status.message, "language: English (en) · options: en pl");

  auto upper = applyLangCommand(lang, "Status");
  EXPECT_FALSE(upper.ok);
  EXPECT_EQ(upper.message, "unknown language \"Status\" — try: lang en|pl");

  // "eng" is accepted as a stored value at start-up, yet the command refuses it.
  auto eng = applyLangCommand(lang, "eng");
  EXPECT_FALSE(eng.ok);
  EXPECT_EQ(lang, AppLang::en) << "a refused word leaves the language";

  // Blanks and case are ignored here, and the reply is already worded in the new language.
  auto pl = applyLangCommand(lang, "  PL ");
  EXPECT_TRUE(pl.ok);
  EXPECT_EQ(pl.message, "język → polski (pl)");
  EXPECT_EQ(lang, AppLang::pl);

  auto again = applyLangCommand(lang, "pl");
  EXPECT_TRUE(again.ok);
  EXPECT_EQ(again.message, "język → polski (pl)");
  EXPECT_EQ(lang, AppLang::pl);

  // This refusal is in Polish because the switch above changed lang, so these steps depend on
  // their order.
  auto unknownInPolish = applyLangCommand(lang, "de");
  EXPECT_FALSE(unknownInPolish.ok);
  EXPECT_EQ(unknownInPolish.message, "nieznany język \"de\" — spróbuj: lang en|pl");
  EXPECT_EQ(lang, AppLang::pl);
}

}  // namespace
}  // namespace hedgeloom
