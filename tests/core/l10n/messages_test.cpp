// SPDX-License-Identifier: GPL-3.0-or-later
// Message catalogs: placeholder filling, lookup fallback, and that both catalogs hold every key.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "core/l10n/catalogs.h"
#include "core/l10n/l10n.h"
#include "core/l10n/messages.h"

namespace hedgeloom {
namespace {

TEST(TrTest, FillsPlaceholdersInInsertionOrder) {
  struct Case {
    const char* label;
    const char* templ;
    MsgArgs values;
    const char* expected;
  };
  const Case cases[] = {
      {"same placeholder twice", "{n}/{n}", {{"n", 3}}, "3/3"},
      {"value containing a later placeholder", "{a}{b}", {{"a", "{b}"}, {"b", "x"}}, "xx"},
      {"missing value stays verbatim", "{a}", {}, "{a}"},
      {"none inserts nothing", "[{a}]", {{"a", std::nullopt}}, "[]"},
      {"unused value has no effect", "plain", {{"x", 1}}, "plain"},
      {"negative integer", "{n}", {{"n", int64_t{-42}}}, "-42"},
      {"emoji text kept", "watered {emoji} @{n}", {{"emoji", "🥕"}, {"n", 5}}, "watered 🥕 @5"},
  };
  for (const Case& c : cases) EXPECT_EQ(tr(c.templ, c.values), c.expected) << c.label;
}

TEST(GameMessagesTest, RawFallsBackToTheKeyItself) {
  for (AppLang lang : {AppLang::en, AppLang::pl}) {
    EXPECT_EQ(GameMessages::forLang(lang).raw("no_such_key_anywhere"), "no_such_key_anywhere");
  }
}

std::set<std::string> placeholders(std::string_view text) {
  static const std::regex re("\\{([A-Za-z]+)\\}");
  std::set<std::string> names;
  std::string s(text);
  for (auto it = std::sregex_iterator(s.begin(), s.end(), re); it != std::sregex_iterator(); ++it) {
    names.insert((*it)[1]);
  }
  return names;
}

TEST(GameMessagesTest, BothCatalogsHoldExactlyTheListedKeysWithTheSamePlaceholders) {
  std::set<std::string> listed;
  for (auto key : messageKeys()) EXPECT_TRUE(listed.insert(std::string(key)).second) << key;

  const auto& en = GameMessages::forLang(AppLang::en);
  const auto& pl = GameMessages::forLang(AppLang::pl);
  for (auto key : messageKeys()) {
    EXPECT_TRUE(en.has(key)) << "English lacks " << key;
    EXPECT_TRUE(pl.has(key)) << "Polish lacks " << key;
    if (en.has(key) && pl.has(key)) {
      EXPECT_EQ(placeholders(en.raw(key)), placeholders(pl.raw(key))) << key;
    }
  }
  for (const auto& e : englishMessages()) EXPECT_TRUE(listed.count(std::string(e.key))) << e.key;
  for (const auto& e : polishMessages()) EXPECT_TRUE(listed.count(std::string(e.key))) << e.key;
}

TEST(GameMessagesTest, CatalogRowsFollowTheKeyOrder) {
  const auto keys = messageKeys();
  for (auto rows : {englishMessages(), polishMessages()}) {
    ASSERT_EQ(rows.size(), keys.size());
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].key, keys[i]) << "row " << i;
  }
}

TEST(GameMessagesTest, ImportantTextsAreExactInBothLanguages) {
  struct Case {
    const char* key;
    const char* english;
    const char* polish;
  };
  const Case cases[] = {
      {"watered", "watered {emoji} @{n} ({water}/{max}) · −1💧",
       "podlano {emoji} @{n} ({water}/{max}) · −1💧"},
      {"not_found", "not found: {cmd}", "nie znaleziono: {cmd}"},
      {"quest_harvest", "Harvest {name} {n}×", "Zbierz {name} {n}×"},
      {"level_up", "★ farmer level {level}! check the shop for new crops",
       "★ poziom farmera {level}! zajrzyj do sklepu po nowe plony"},
      {"sell_usage", "usage: sell <plant|tool> [n|all] · sell all (all crops)",
       "użycie: sell <roślina|narzędzie> [n|all] · sell all (wszystkie plony)"},
      {"ui_upgrade_owned_tip", "{blurb}\nowned T{tier} · {status}",
       "{blurb}\nposiadasz T{tier} · {status}"},
      {"dig_usage", "usage: dig <slot>   or   dig <slot> blast",
       "użycie: dig <slot>   lub   dig <slot> blast"},
      {"ready_plots_one", "{n} plot ready", "{n} poletko gotowe"},
      {"ready_plots_few", "{n} plots ready", "{n} poletka gotowe"},
      {"ready_plots_many", "{n} plots ready", "{n} poletek gotowych"},
      {"ready_dishes_one", "{n} dish ready", "{n} danie gotowe"},
      {"ready_dishes_few", "{n} dishes ready", "{n} dania gotowe"},
      {"ready_dishes_many", "{n} dishes ready", "{n} dań gotowych"},
      {"txt_burner_ready", "READY · claim {n}", "GOTOWE · claim {n}"},
      {"txt_burner_burned", "BURNED · claim {n} tosses it", "SPALONE · claim {n} wyrzuca"},
      {"txt_customer_ready", "ready · serve {i} · {left}", "gotowe · serve {i} · {left}"},
      {"txt_field_legend",
       "🐛 pests · ✋ shooing · 💧 water · ✦ fertilizer · 🤝 companion · 🐝 bees",
       "🐛 szkodniki · ✋ odganianie · 💧 woda · ✦ nawóz · 🤝 sąsiedztwo · 🐝 "
       "pszczoły"},
      {"txt_field_hint", "plant <plant> <slot> · water · harvest · spray · dig <slot>",
       "plant <roślina> <slot> · water · harvest · spray · dig <slot>"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GameMessages::forLang(AppLang::en).raw(c.key), c.english) << c.key;
    EXPECT_EQ(GameMessages::forLang(AppLang::pl).raw(c.key), c.polish) << c.key;
  }
}

TEST(FormatDurTest, Boundaries) {
  struct Case {
    int64_t ms;
    const char* expected;
  };
  const Case cases[] = {
      {-5, "0s"},          {0, "0s"},         {1, "1s"},         {59000, "59s"},
      {59001, "1m"},       {60000, "1m"},     {61000, "1m1s"},   {1200000, "20m"},
      {3599000, "59m59s"}, {3600000, "1h0m"}, {3659000, "1h0m"}, {3659999, "1h1m"},
  };
  for (AppLang lang : {AppLang::en, AppLang::pl}) {
    for (const Case& c : cases) {
      EXPECT_EQ(formatDur(GameMessages::forLang(lang), c.ms), c.expected) << c.ms << "ms";
    }
  }
}

}  // namespace
}  // namespace hedgeloom
