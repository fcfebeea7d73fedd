// SPDX-License-Identifier: GPL-3.0-or-later
// Message catalogs: placeholder filling, lookup fallback, and that both catalogs hold every key.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "core/l10n/l10n.h"
#include "core/l10n/messages.h"

namespace hedgeloom {
namespace {

// These tests first try tr() on literal templates, then read the English and Polish catalogs
// through GameMessages::forLang, with messageKeys() as the reference both must match in content
// and order. The helper placeholders() reduces a text to the set of names it uses, so the two
// languages may place them in a different order. Counted messages go through pluralKey() to choose
// a form and then call() to fill it. The duration test at the end sets the process-wide language
// and must put English back.
TEST(TrTest, FillsPlaceholdersInInsertionOrder) {
  struct Case {
    const char* label;
    const char* templ;
    MsgArgs values;
    const char* expected;
  };
  // Each value is replaced in turn over the whole text so far. For "{a}{b}" the first value gives
  // "{b}{b}" and the second then fills both, hence "xx"; a single pass would give "{b}x". A name
  // with no entry stays as written, while an entry holding nullopt removes its placeholder.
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
  // Only ASCII letters count as a name, so a placeholder with a digit or an underscore would go
  // unseen here. The regex is static because building it for every text is slow.
  static const std::regex re("\\{([A-Za-z]+)\\}");
  std::set<std::string> names;
  // The iterator and its matches point into this string, so it has to outlive the loop; a
  // string_view's iterators would not fit std::sregex_iterator.
  std::string s(text);
  for (auto it = std::sregex_iterator(s.begin(), s.end(), re); it != std::sregex_iterator(); ++it) {
    // Group 1 is the name without its braces, and the set drops repeats: "{n}/{n}" yields just
    // "n".
    names.insert((*it)[1]);
  }
  return names;
}

TEST(GameMessagesTest, BothCatalogsHoldExactlyTheListedKeysWithTheSamePlaceholders) {
  std::set<std::string> listed;
  // insert() reports false in its second member for a key already present, so a key listed twice
  // fails here.
  for (auto key : messageKeys()) EXPECT_TRUE(listed.insert(std::string(key)).second) << key;

  const auto& en = GameMessages::forLang(AppLang::en);
  const auto& pl = GameMessages::forLang(AppLang::pl);
  for (auto key : messageKeys()) {
    EXPECT_TRUE(en.has(key)) << "English lacks " << key;
    EXPECT_TRUE(pl.has(key)) << "Polish lacks " << key;
    // raw() answers a missing key with the key itself, so comparing without this guard would add a
    // misleading placeholder failure to the one already reported.
    if (en.has(key) && pl.has(key)) {
      EXPECT_EQ(placeholders(en.raw(key)), placeholders(pl.raw(key))) << key;
    }
  }
  // The loop above finds listed keys without a text; these two find the opposite, rows whose key
  // is not listed.
  for (const auto& e : englishMessages()) EXPECT_TRUE(listed.count(std::string(e.key))) << e.key;
  for (const auto& e : polishMessages()) EXPECT_TRUE(listed.count(std::string(e.key))) << e.key;
}

TEST(GameMessagesTest, CatalogRowsFollowTheKeyOrder) {
  const auto keys = messageKeys();
  for (auto rows : {englishMessages(), polishMessages()}) {
    // This must stop the test on a mismatch, because the loop below uses the row index on keys and
    // would read past its end if there were more rows. Equal sizes and equal order also rule out a
    // key repeated within a catalog.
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
  // The texts are compared unfilled, placeholders included, so changing a catalog text listed here
  // means changing its row too.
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

// "3 cykli w przód", "(2 odeszło)", "+2 plon": the counts of these lines took one form for every
// number. Each now agrees with its number in Polish, as 1, 2, 5 and 22 show.
TEST(GameMessagesTest, PolishCountsAgreeWithTheirNumber) {
  struct Case {
    const char* base;
    const char* count;  // the placeholder that holds the number
    MsgArgs others;
    const char* one;  // the texts for 1, 2, 5 and 22
    const char* two;
    const char* five;
    const char* twentyTwo;
  };
  // Polish uses one form for 1, another for 2 and 22, and a third for 5. The value 22 shows that
  // the choice looks at the last digits and not just at small numbers.
  const Case cases[] = {
      {"forecast_status",
       "cycles",
       {{"emoji", "📅"}, {"name", "Kalendarz"}, {"tier", 1}, {"reli", "r"}},
       "📅 Kalendarz T1 · r · 1 cykl w przód",
       "📅 Kalendarz T1 · r · 2 cykle w przód",
       "📅 Kalendarz T1 · r · 5 cykli w przód",
       "📅 Kalendarz T1 · r · 22 cykle w przód"},
      {"upgrade_note_weathercal",
       "cycles",
       {{"reli", "r"}},
       " · r · 1 cykl",
       " · r · 2 cykle",
       " · r · 5 cykli",
       " · r · 22 cykle"},
      {"kitchen_rep_lost",
       "n",
       {{"lost", 4}, {"rep", 10}},
       "reputacja −4 (1 gość odszedł) · rep 10",
       "reputacja −4 (2 goście odeszli) · rep 10",
       "reputacja −4 (5 gości odeszło) · rep 10",
       "reputacja −4 (22 goście odeszli) · rep 10"},
      {"kitchen_rep_offline_grace",
       "n",
       {},
       "1 gość odszedł w trakcie nieobecności — bez straty reputacji (offline > 4h)",
       "2 goście odeszli w trakcie nieobecności — bez straty reputacji (offline > 4h)",
       "5 gości odeszło w trakcie nieobecności — bez straty reputacji (offline > 4h)",
       "22 goście odeszli w trakcie nieobecności — bez straty reputacji (offline > 4h)"},
      {"yieldskill_effect", "n", {}, "+1 plon", "+2 plony", "+5 plonów", "+22 plony"},
  };
  const GameMessages& pl = GameMessages::forLang(AppLang::pl);
  const GameMessages& en = GameMessages::forLang(AppLang::en);
  for (const Case& c : cases) {
    const std::pair<int64_t, const char*> counts[] = {
        {1, c.one}, {2, c.two}, {5, c.five}, {22, c.twentyTwo}};
    for (const auto& [n, expected] : counts) {
      // A fresh copy for each number keeps an earlier count out of the arguments; with two entries
      // of the same name, the first would fill the placeholder.
      MsgArgs args = c.others;
      args.emplace_back(c.count, n);
      EXPECT_EQ(pl.call(pluralKey(c.base, n, AppLang::pl), args), expected) << c.base << " " << n;
      // English keeps its one text for every number.
      EXPECT_EQ(en.raw(pluralKey(c.base, n, AppLang::en)), en.raw(std::string(c.base) + "_many"))
          << c.base << " " << n;
    }
  }
}

TEST(FormatDurTest, Boundaries) {
  struct Case {
    int64_t ms;
    const char* expected;
  };
  // Part seconds round up: 1 ms shows as 1s, and 59001 ms becomes 60 seconds, shown as 1m with the
  // zero seconds left out. From an hour on, seconds are dropped but zero minutes stay: 3659000 ms
  // is 3659 seconds and gives 1h0m, while 3659999 ms rounds up to 3660 and gives 1h1m. Negative
  // input shows as 0s.
  const Case cases[] = {
      {-5, "0s"},          {0, "0s"},         {1, "1s"},         {59000, "59s"},
      {59001, "1m"},       {60000, "1m"},     {61000, "1m1s"},   {1200000, "20m"},
      {3599000, "59m59s"}, {3600000, "1h0m"}, {3659000, "1h0m"}, {3659999, "1h1m"},
  };
  for (AppLang lang : {AppLang::en, AppLang::pl}) {
    L10n::setInitial(lang);
    for (const Case& c : cases) EXPECT_EQ(formatDur(c.ms), c.expected) << c.ms << "ms";
  }
  // The language outlives this test, so English is restored for whichever test runs next in the
  // process.
  L10n::setInitial(AppLang::en);
}

}  // namespace
}  // namespace hedgeloom
