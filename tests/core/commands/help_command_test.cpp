// SPDX-License-Identifier: GPL-3.0-or-later
// The help command: which page a typed line prints, with every line's own kind.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/commands/router.h"
#include "core/l10n/help.h"
#include "core/l10n/l10n.h"
#include "core/log_line_printer.h"

namespace hedgeloom {
namespace {

// Runs help lines through a router and compares what lands in the log with the page the help
// module builds, or with literal lines where the answer depends on the input or the farmer.
// Context and router live for a whole test, so tests that loop over cases clear the log before
// each one. The destructor restores English because one test switches to Polish.
class HelpCommandTest : public ::testing::Test {
 protected:
  HelpCommandTest() : router(ctx, std::make_shared<SystemRandom>()) { ctx.state.slots.resize(24); }
  ~HelpCommandTest() override { L10n::setInitial(AppLang::en); }

  // Reduces the log entries to text and kind, so that they compare directly with the lines of a
  // help page.
  std::vector<GameLogLine> logged() const {
    std::vector<GameLogLine> out;
    for (const auto& line : ctx.log.lines()) out.push_back({line.text, line.kind});
    return out;
  }

  // Must be declared before the router, which is constructed with it; members are built in
  // declaration order.
  CommandContext ctx;
  CommandRouter router;
};

TEST_F(HelpCommandTest, PrintsThePageTheFirstArgumentNames) {
  struct Case {
    const char* line;
    AppLang lang;
    const char* topic;
  };
  // Only the first argument picks the page, so "? soil types" shows soil. Topics have aliases and
  // ignore case: "Pantry" gives kitchen, "topics" the overview.
  const Case cases[] = {
      {"help", AppLang::en, "overview"},       {"?", AppLang::en, "overview"},
      {"help help", AppLang::en, "overview"},  {"HELP topics", AppLang::en, "overview"},
      {"help SOIL", AppLang::en, "soil"},      {"? soil types", AppLang::en, "soil"},
      {"help commands", AppLang::en, "cmds"},  {"help", AppLang::pl, "overview"},
      {"help Pantry", AppLang::pl, "kitchen"},
  };
  for (const Case& c : cases) {
    ctx.log.clear();
    L10n::setInitial(c.lang);
    // false leaves out the echo of the typed line, so the log holds the page alone.
    router.run(c.line, false);
    // Every page line is logged in order with its own kind.
    EXPECT_EQ(logged(), helpTopic(c.lang, c.topic, XpProgress{})) << c.line;
  }
}

TEST_F(HelpCommandTest, UnknownTopicIsLoweredAndAnsweredWithAHint) {
  router.run("help NonSense");
  const std::vector<GameLogLine> expected = {
      {"$ help NonSense", "cmd"},
      {"unknown help topic \"nonsense\"", "error"},
      {"try: help · help upgrades · help stats · help cmds", "dim"},
  };
  EXPECT_EQ(logged(), expected);
}

TEST_F(HelpCommandTest, LevelPageShowsTheFarmersOwnProgress) {
  struct Case {
    const char* label;
    // nullopt makes the level come from the harvest count instead.
    std::optional<int64_t> farmXp;
    int64_t harvested;
    const char* levelLine;
    const char* progressLine;
  };
  // 42 of 86 at 100 xp puts the start of level 3 at 58 and level 4 at 144. Level 2 spans 44 and so
  // starts at 14; 6 beyond that is 20 xp, or 2 for each of the 10 harvests.
  const Case cases[] = {
      {"inside level 3", 100, 0, "you are lv 3 / 35", "progress this level: 42/86 xp"},
      {"past the top", 70000, 0, "you are lv 35 / 35",
       "max level — you have seen every shop unlock."},
      {"xp derived from harvests", std::nullopt, 10, "you are lv 2 / 35",
       "progress this level: 6/44 xp"},
  };
  for (const Case& c : cases) {
    ctx.log.clear();
    ctx.state.farmXp = c.farmXp;
    ctx.state.harvested = c.harvested;
    router.run("help level", false);
    const std::vector<GameLogLine> lines = logged();
    // ASSERT guards the indexing below; a wrong length ends the test, including the remaining
    // cases.
    ASSERT_EQ(lines.size(), 8u) << c.label;
    EXPECT_EQ(lines[1], (GameLogLine{c.levelLine, "success"})) << c.label;
    EXPECT_EQ(lines[2], (GameLogLine{c.progressLine, "dim"})) << c.label;
  }
}

}  // namespace
}  // namespace hedgeloom
