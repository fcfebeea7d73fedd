// SPDX-License-Identifier: GPL-3.0-or-later
// Language choice at start-up and the `lang` command.
#include <gtest/gtest.h>

#include "core/l10n/app_lang.h"
#include "core/l10n/l10n.h"

namespace hedgeloom {
namespace {

TEST(AppLangTest, ResolvesFromStoredValueThenPlatform) {
  struct Case {
    const char* platform;
    std::optional<std::string_view> stored;
    AppLang expected;
  };
  // A recognised stored value beats the platform, whatever its case or outer spaces, and "eng" and
  // "pol" count as well. An unrecognised one such as "xx" leaves the choice to the platform, where
  // anything not Polish gives English.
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

class LangCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    L10n::setInitial(AppLang::en);
    L10n::onLangApplied = [this](AppLang lang) { applied.push_back(lang); };
  }
  void TearDown() override {
    // The callback holds a pointer to this fixture, which gtest destroys after the test, so it
    // must be cleared here. L10n is shared by all tests, hence the language reset too.
    L10n::onLangApplied = nullptr;
    L10n::setInitial(AppLang::en);
  }
  std::vector<AppLang> applied;
};

TEST_F(LangCommandTest, ReportsSwitchesAndRefuses) {
  auto status = L10n::applyCommand(std::nullopt);
  EXPECT_TRUE(status.ok);
  EXPECT_EQ(status.message, "language: English (en) · options: en pl");

  auto upper = L10n::applyCommand("Status");
  EXPECT_FALSE(upper.ok);
  EXPECT_EQ(upper.message, "unknown language \"Status\" — try: lang en|pl");

  // The command is stricter than the stored value: "eng" is accepted at start-up but refused here.
  auto eng = L10n::applyCommand("eng");
  EXPECT_FALSE(eng.ok);

  // Spaces and case are ignored, and the reply is already in the language just chosen.
  auto pl = L10n::applyCommand("  PL ");
  EXPECT_TRUE(pl.ok);
  EXPECT_EQ(pl.message, "język → polski (pl)");
  EXPECT_EQ(L10n::lang(), AppLang::pl);
  ASSERT_EQ(applied.size(), 1u);

  // Choosing the current language still succeeds with the same reply, but applied keeps its single
  // entry.
  auto again = L10n::applyCommand("pl");
  EXPECT_TRUE(again.ok);
  EXPECT_EQ(again.message, "język → polski (pl)");
  EXPECT_EQ(applied.size(), 1u) << "no callback when the language does not change";
}

}  // namespace
}  // namespace hedgeloom
