// SPDX-License-Identifier: GPL-3.0-or-later
// Help pages: topic aliases, the page chosen in each language, the level page and unknown topics.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/l10n/help.h"
#include "core/log_line_printer.h"
#include "core/util/display_width.h"

namespace hedgeloom {
namespace {

// The resolver trims and lowercases the typed word before it looks for an alias: " Topics "
// becomes "topics", which opens "overview". A word without an alias is returned in that cleaned
// form instead of being replaced, so "Nonsense" gives "nonsense", and the blank inside "soil
// types" stays.
TEST(ResolveHelpTopicTest, MapsAliasesAndLeavesOtherWordsCleaned) {
  struct Case {
    const char* typed;
    const char* topic;
  };
  const Case cases[] = {
      {"", "overview"},         {"help", "overview"},
      {" Topics ", "overview"}, {"overview", "overview"},
      {"basics", "basics"},     {"field", "garden"},
      {"shop", "economy"},      {"items", "tools"},
      {"cook", "kitchen"},      {"recipes", "kitchen"},
      {"pantry", "kitchen"},    {"weather", "weather"},
      {"calendar", "upgrades"}, {"forecast", "upgrades"},
      {"upgrade", "upgrades"},  {"statistics", "stats"},
      {"status", "stats"},      {"pest", "pests"},
      {"SOILS", "soil"},        {"companion", "companions"},
      {"quest", "quests"},      {"leveling", "level"},
      {"farmer", "level"},      {"mouse", "clicks"},
      {"commands", "cmds"},     {"cmds", "cmds"},
      {"Nonsense", "nonsense"}, {"soil types", "soil types"},
  };
  for (const Case& c : cases) EXPECT_EQ(resolveHelpTopic(c.typed), c.topic) << c.typed;
}

// The heading of every topic page in both languages: guards the topic → page wiring.
TEST(HelpTopicTest, EveryTopicOpensItsOwnPageInBothLanguages) {
  struct Case {
    const char* topic;
    const char* english;
    const char* polish;
  };
  const Case cases[] = {
      {"overview", "── hedgeloom · help ──", "── hedgeloom · pomoc ──"},
      {"basics", "── basics ──", "── podstawy ──"},
      {"garden", "── garden ──", "── ogród ──"},
      {"economy", "── economy & shop ──", "── ekonomia i sklep ──"},
      {"tools", "── tools tab ──", "── zakładka narzędzi ──"},
      {"kitchen", "── kitchen ──", "── kuchnia ──"},
      {"weather", "── weather ──", "── pogoda ──"},
      {"soil", "── soil types & moods ──", "── rodzaje gleby i nastroje ──"},
      {"pests", "── pests ──", "── szkodniki ──"},
      {"companions", "── companions ──", "── dobre sąsiedztwo ──"},
      {"quests", "── quests ──", "── zadania ──"},
      {"level", "── farmer level ──", "── poziom farmera ──"},
      {"upgrades", "── upgrades ──", "── ulepszenia ──"},
      {"stats", "── stats ──", "── statystyki ──"},
      {"clicks", "── mouse & UI ──", "── mysz i interfejs ──"},
      {"cmds", "── command list ──", "── lista komend ──"},
  };
  // The extra one is "overview", which is a page but not a listed key: 15 keys and the overview
  // make the 16 rows. A new topic key without a row here stops the test.
  ASSERT_EQ(std::size(cases), helpTopicKeys().size() + 1);
  // The values are the level, the xp gained in it, the xp it needs and whether it is the top
  // level. Only the level page's heading and line kinds are looked at here, so the numbers
  // themselves are arbitrary.
  const XpProgress xp{4, 10, 100, false};
  for (const Case& c : cases) {
    const HelpPage en = helpTopic(AppLang::en, c.topic, xp);
    const HelpPage pl = helpTopic(AppLang::pl, c.topic, xp);
    // Empty pages must stop the test before front() is called on them, which is undefined for an
    // empty container.
    ASSERT_FALSE(en.empty()) << c.topic;
    ASSERT_FALSE(pl.empty()) << c.topic;
    EXPECT_EQ(en.front(), (GameLogLine{c.english, "system"})) << c.topic;
    EXPECT_EQ(pl.front(), (GameLogLine{c.polish, "system"})) << c.topic;
    // Both languages print the same shape: one line per line, with the same kinds.
    ASSERT_EQ(en.size(), pl.size()) << c.topic;
    // The equal sizes asserted above make it valid to index both pages with one counter.
    for (size_t i = 0; i < en.size(); ++i) {
      EXPECT_EQ(en[i].kind, pl[i].kind) << c.topic << " line " << i + 1;
      EXPECT_EQ(en[i].text.empty(), pl[i].text.empty()) << c.topic << " line " << i + 1;
      // Blank lines must sit at the same places in both languages, and they carry the kind "dim".
      if (en[i].text.empty()) {
        EXPECT_EQ(en[i].kind, "dim") << c.topic << " blank line " << i + 1;
      }
    }
  }
}

TEST(HelpTopicTest, TopicKeysComeInOverviewOrderAndAreAllReachable) {
  const char* expected[] = {"basics",  "garden",   "economy", "tools",      "kitchen",
                            "weather", "soil",     "pests",   "companions", "quests",
                            "level",   "upgrades", "stats",   "clicks",     "cmds"};
  const auto keys = helpTopicKeys();
  // Checked first so that the loop cannot read past the end of expected.
  ASSERT_EQ(keys.size(), std::size(expected));
  for (size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(keys[i], expected[i]);
    // Each key must resolve to itself. If a key were also an alias of another topic, its own page
    // could not be opened by name.
    EXPECT_EQ(resolveHelpTopic(keys[i]), keys[i]);
  }
}

TEST(HelpTopicTest, OverviewHasTheQuickLoopAndTopicListInBothLanguages) {
  for (AppLang lang : {AppLang::en, AppLang::pl}) {
    const HelpPage page = helpTopic(lang, "", XpProgress{});
    // The checks below read fixed positions up to index 18, so a shorter page has to stop the test
    // here. The empty topic also shows that helpTopic resolves aliases itself.
    ASSERT_EQ(page.size(), 19u);
    EXPECT_EQ(page[3].kind, "success");
    EXPECT_EQ(page[16].kind, "warning");
    // Topic keys are typed words and are not translated, so both languages print the same two
    // lines. Their 8 and 7 words are the 15 keys in the order of helpTopicKeys().
    EXPECT_EQ(page[17].text, "  basics  garden  economy  tools  kitchen  weather  soil  pests");
    EXPECT_EQ(page[18].text, "  companions  quests  level  upgrades  stats  clicks  cmds");
  }
  EXPECT_EQ(helpTopic(AppLang::pl, "help", XpProgress{})[4].text,
            "  1. dig usuwa przeszkody → wolne poletka");
  EXPECT_EQ(helpTopic(AppLang::pl, "overview", XpProgress{})[16].text, "więcej: help <temat>");
}

// The hiding page opens by its own name and by "notify", and no other page mentions it: a glance
// at the help (or at Tab) does not show that the game can hide.
TEST(HelpTopicTest, StealthHasAPageOfItsOwnThatNoOtherPageLists) {
  const struct {
    AppLang lang;
    const char* heading;
    const char* firstKey;
  } cases[] = {
      {AppLang::en, "── stealth ──",
       "Ctrl+Shift+G         hide the game behind a process monitor; again to come back"},
      {AppLang::pl, "── stealth ──",
       "Ctrl+Shift+G         ukryj grę za monitorem procesów; ponownie, by wrócić"},
  };
  for (const auto& c : cases) {
    for (const char* typed : {"stealth", "Stealth", "notify"}) {
      const HelpPage page = helpTopic(c.lang, typed, XpProgress{});
      ASSERT_GE(page.size(), 2u) << typed;
      EXPECT_EQ(page[0], (GameLogLine{c.heading, "system"})) << typed;
      EXPECT_EQ(page[1].text, c.firstKey) << typed;
    }
    // The overview is added by hand because helpTopicKeys() leaves it out. If "stealth" ever
    // became a listed key, its own heading would fail the search below.
    std::vector<std::string_view> topics(helpTopicKeys().begin(), helpTopicKeys().end());
    topics.push_back("overview");
    for (std::string_view topic : topics) {
      for (const GameLogLine& line : helpTopic(c.lang, topic, XpProgress{})) {
        // The search is case-sensitive and looks for the lowercase words only.
        EXPECT_EQ(line.text.find("stealth"), std::string::npos) << topic << ": " << line.text;
        EXPECT_EQ(line.text.find("notify"), std::string::npos) << topic << ": " << line.text;
      }
    }
  }
}

// The clicks page had a seventh line about the screen reader's keys; the page is the six lines
// players were promised, and those keys have a page of their own.
TEST(HelpTopicTest, ClicksPageHoldsExactlyItsSixLines) {
  // clang-format off
  const HelpPage expected = {
      {"── mouse & UI ──", "system"},
      {"empty plot + crop locked → plant (−1 stock)", "dim"},
      {"empty plot + hive locked → place hive", "dim"},
      {"growing → water · ready ✓ → harvest · 🐛 → spray (or shoo if no 🧪) · rock → dig×2", "dim"},
      {"hive on a plot → blast×2 (hive is lost)", "dim"},
      {"drag titlebar · zoom 125|150|175 · Ctrl+Shift+E / G", "dim"},
  };
  // clang-format on
  EXPECT_EQ(helpTopic(AppLang::en, "clicks", XpProgress{}), expected);
  // The Polish page is opened through an alias and compared by length only; the wording is pinned
  // for English alone.
  EXPECT_EQ(helpTopic(AppLang::pl, "mouse", XpProgress{}).size(), expected.size());
}

// "narzędzia:" and "ulepszenia:" pushed their commands out of the label column.
TEST(HelpTopicTest, PolishCommandListKeepsItsLabelColumn) {
  const HelpPage page = helpTopic(AppLang::pl, "cmds", XpProgress{});
  ASSERT_EQ(page.size(), 10u);
  std::set<int> columns;
  // Skips the heading and the last line, which leaves the 8 labelled lines of the 10.
  for (size_t i = 1; i + 1 < page.size(); ++i) {
    const std::string& text = page[i].text;
    const size_t colon = text.find(':');
    ASSERT_NE(colon, std::string::npos) << text;
    const size_t command = text.find_first_not_of(' ', colon + 1);
    // The column is the display width of everything before the command, meaning the label, its
    // colon and the padding. Counting bytes would mislead: "narzędzia:" has 10 characters but
    // takes 11 bytes in UTF-8.
    columns.insert(displayWidth(text.substr(0, command)));
  }
  // A set keeps equal values once, so a single entry means that all the commands start in the same
  // column.
  EXPECT_EQ(columns.size(), 1u);
}

TEST(HelpTopicTest, TheScreenReaderKeysHaveAPageOfTheirOwn) {
  const struct {
    AppLang lang;
    const char* heading;
    const char* reviewKey;
  } cases[] = {
      {AppLang::en, "── screen reader ──",
       "F6                   read the log: arrows line by line, Home · End · PgUp · PgDn"},
      {AppLang::pl, "── czytnik ekranu ──",
       "F6                   czytaj dziennik: strzałki wiersz po wierszu, Home · End · PgUp · "
       "PgDn"},
  };
  for (const auto& c : cases) {
    for (const char* typed : {"reader", "Orca", "screenreader", "a11y", "accessibility"}) {
      const HelpPage page = helpTopic(c.lang, typed, XpProgress{});
      // Index 3 is read below, so the page needs at least four lines.
      ASSERT_GE(page.size(), 4u) << typed;
      EXPECT_EQ(page[0], (GameLogLine{c.heading, "system"})) << typed;
      EXPECT_EQ(page[3].text, c.reviewKey) << typed;
    }
  }
  // Beside the listed topics: the overview and completion stay as they are.
  for (std::string_view key : helpTopicKeys()) EXPECT_NE(key, "reader");
  const HelpPage en = helpTopic(AppLang::en, "reader", XpProgress{});
  const HelpPage pl = helpTopic(AppLang::pl, "reader", XpProgress{});
  // Guards the shared index of the loop below, which would otherwise run past the shorter page.
  ASSERT_EQ(en.size(), pl.size());
  for (size_t i = 0; i < en.size(); ++i) EXPECT_EQ(en[i].kind, pl[i].kind) << "line " << i + 1;
}

TEST(HelpTopicTest, LevelPageShowsProgressOrTheTopLevel) {
  struct Case {
    const char* label;
    AppLang lang;
    XpProgress xp;
    const char* levelLine;
    const char* progressLine;
  };
  // Below the top, {3, 42, 86, false} prints level 3 and "42/86 xp". With the last value true, a
  // closing sentence takes the place of the progress numbers, so the zeros in those rows never
  // show.
  const Case cases[] = {
      {"english below the top",
       AppLang::en,
       {3, 42, 86, false},
       "you are lv 3 / 35",
       "progress this level: 42/86 xp"},
      {"english at the top",
       AppLang::en,
       {35, 0, 0, true},
       "you are lv 35 / 35",
       "max level — you have seen every shop unlock."},
      {"polish below the top",
       AppLang::pl,
       {1, 0, 14, false},
       "jesteś na lv 1 / 35",
       "postęp na tym poziomie: 0/14 xp"},
      {"polish at the top",
       AppLang::pl,
       {35, 0, 0, true},
       "jesteś na lv 35 / 35",
       "maksymalny poziom — widziałeś już każdy odblokowany plon."},
  };
  for (const Case& c : cases) {
    const HelpPage page = helpTopic(c.lang, "levels", c.xp);
    // The page has the same length at the top level as below it, since the sentence replaces the
    // progress line instead of adding one.
    ASSERT_EQ(page.size(), 8u) << c.label;
    EXPECT_EQ(page[1], (GameLogLine{c.levelLine, "success"})) << c.label;
    EXPECT_EQ(page[2], (GameLogLine{c.progressLine, "dim"})) << c.label;
    EXPECT_EQ(page[3], (GameLogLine{"", "dim"})) << c.label;
  }
}

// An unknown topic still gives a page, not an empty result: an error line that quotes the word,
// then a hint. The commands in the hint stay in English in both languages because they are what
// the player types.
TEST(HelpTopicTest, UnknownTopicNamesItAndSuggestsOthers) {
  const HelpPage en = helpTopic(AppLang::en, "nonsense", XpProgress{});
  const HelpPage expectedEn = {
      {"unknown help topic \"nonsense\"", "error"},
      {"try: help · help upgrades · help stats · help cmds", "dim"},
  };
  EXPECT_EQ(en, expectedEn);
  const HelpPage pl = helpTopic(AppLang::pl, "bzdura", XpProgress{});
  const HelpPage expectedPl = {
      {"nieznany temat pomocy \"bzdura\"", "error"},
      {"spróbuj: help · help upgrades · help stats · help cmds", "dim"},
  };
  EXPECT_EQ(pl, expectedPl);
}

TEST(HelpTopicTest, CookSkillEmojiKeepsItsJoiner) {
  for (AppLang lang : {AppLang::en, AppLang::pl}) {
    bool found = false;
    for (const GameLogLine& line : helpTopic(lang, "upgrades", XpProgress{})) {
      // Looks for the plain text without the emoji, so a line whose emoji has lost its joiner is
      // still found and then fails the check below.
      if (line.text.find("cookskill  T1") != std::string::npos) {
        found = true;
        // Calling rfind with position 0 matches only at the start of the line. The zero-width
        // joiner U+200D binds the woman and the pan into one cook; without it they show as two
        // separate pictures.
        EXPECT_EQ(line.text.rfind("👩\u200d🍳 cookskill", 0), 0u) << line.text;
      }
    }
    // Without this, a page that no longer had the line would pass with nothing checked.
    EXPECT_TRUE(found);
  }
}

}  // namespace
}  // namespace hedgeloom
