// SPDX-License-Identifier: GPL-3.0-or-later
// The router's machinery: trimming, echo, splitting, confirmations, the log cap, slot parsing.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "core/commands/router.h"
#include "core/l10n/l10n.h"

namespace hedgeloom {
namespace {

// Feeds lines to a CommandRouter and reads the outcome back from the CommandContext it was built
// on, which the two share: the router writes its log and view, the tests inspect them. The log,
// the slot parser and the word table are called directly, with no router in between. The router
// tests get a new context with 24 plots each, so a log assertion sees just the lines its own test
// caused.
TEST(TerminalLogTest, KeepsTheLast200LinesAndCountsRevisions) {
  TerminalLog log;
  for (int i = 0; i < 201; ++i) log.log("line " + std::to_string(i), LogKind::dim);
  ASSERT_EQ(log.lines().size(), 200u);
  EXPECT_EQ(log.lines().front().text, "line 1");
  EXPECT_EQ(log.lines().back().text, "line 200");
  EXPECT_EQ(log.revision(), 201u);
  log.clear();
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(log.revision(), 202u);
}

// The command fuzzer's dictionary lists the command words by hand: it must know every word of the
// route table, or the fuzzer never tries the commands it lacks.
TEST(CommandWordsTest, TheFuzzDictionaryHasEveryWord) {
  std::ifstream dict(HEDGELOOM_SOURCE_DIR "/fuzz/dict/commands.dict");
  ASSERT_TRUE(dict) << "fuzz/dict/commands.dict is missing";
  std::set<std::string> entries;
  for (std::string line; std::getline(dict, line);) {
    // Skips blank lines, comments and whatever is not quoted from its first character to its last.
    // The size check comes first because a lone quote would pass as both front and back.
    if (line.size() < 2 || line.front() != '"' || line.back() != '"') continue;
    std::string entry;
    for (size_t i = 1; i + 1 < line.size(); ++i) {
      // An escape such as \x41 becomes the one byte 'A'. Advancing by 3 here plus the loop's own
      // step passes all four characters; other characters are copied as they stand.
      if (line.compare(i, 2, "\\x") == 0 && i + 3 < line.size()) {
        entry += static_cast<char>(std::stoi(line.substr(i + 2, 2), nullptr, 16));
        i += 3;
      } else {
        entry += line[i];
      }
    }
    entries.insert(entry);
  }
  // The check runs one way: extra dictionary entries are fine, a missing command word is not.
  for (std::string_view word : CommandRouter::commandWords()) {
    EXPECT_TRUE(entries.count(std::string(word))) << word << " is not in the fuzz dictionary";
  }
}

TEST(ParseSlotArgTest, AcceptsPlotNumbersOnly) {
  struct Case {
    const char* text;
    int64_t plots;
    int64_t index;
    const char* error;
  };
  // Plot numbers start at 1 and indexes at 0, so "24" gives 23. The row with 32 plots shows that
  // the upper bound comes from the argument, and a refused text leaves the index at -1.
  const Case cases[] = {
      {"1", 24, 0, nullptr},
      {"24", 24, 23, nullptr},
      {"32", 32, 31, nullptr},
      {"0", 24, -1, "invalid slot \"0\""},
      {"25", 24, -1, "invalid slot \"25\""},
      {"2.5", 24, -1, "invalid slot \"2.5\""},
      {"x", 24, -1, "invalid slot \"x\""},
      {"-3", 24, -1, "invalid slot \"-3\""},
      {"99999999999999999999", 24, -1, "invalid slot \"99999999999999999999\""},
      {"", 24, -1, "slot required (1-24)"},
  };
  for (const Case& c : cases) {
    SlotArg arg = parseSlotArg(c.text, c.plots);
    EXPECT_EQ(arg.index, c.index) << c.text;
    EXPECT_EQ(arg.error.has_value(), c.error != nullptr) << c.text;
    // The expectations above do not stop the test, so both sides are checked before they are
    // dereferenced.
    if (c.error && arg.error) {
      EXPECT_EQ(*arg.error, c.error) << c.text;
    }
  }
}

class RouterTest : public ::testing::Test {
 protected:
  RouterTest() : router(ctx, std::make_shared<SystemRandom>()) { ctx.state.slots.resize(24); }

  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const auto& line : ctx.log.lines()) out.push_back(line.text);
    return out;
  }

  // Declared before the router, because members are built in this order and the router is
  // constructed from it.
  CommandContext ctx;
  CommandRouter router;
};

TEST_F(RouterTest, BlankLineDoesNothing) {
  router.run("   \t ");
  EXPECT_TRUE(ctx.log.lines().empty());
  // Revision 0 also rules out a line that was logged and then cleared.
  EXPECT_EQ(ctx.log.revision(), 0u);
}

TEST_F(RouterTest, EchoesTheTrimmedLineWithInnerBlanksKept) {
  // The echo keeps the typed case and inner blanks, while the lookup lowers the word: "Foo" is
  // reported as foo.
  router.run("  Foo   bar  ");
  ASSERT_EQ(ctx.log.lines().size(), 2u);
  EXPECT_EQ(ctx.log.lines()[0].text, "$ Foo   bar");
  EXPECT_EQ(ctx.log.lines()[0].kind, "cmd");
  EXPECT_EQ(ctx.log.lines()[1].text, "not found: foo");
  EXPECT_EQ(ctx.log.lines()[1].kind, "error");
}

TEST_F(RouterTest, ClickCommandsAreNotEchoed) {
  // Passing false leaves out the "$ " line; the answer is still logged.
  router.run("FIELD", false);
  EXPECT_EQ(texts(), std::vector<std::string>{"garden view"});
  EXPECT_EQ(ctx.view, "garden");
}

TEST_F(RouterTest, ConfirmAndCancelWithNothingPending) {
  router.run("cancel", false);
  EXPECT_TRUE(ctx.log.lines().empty()) << "cancel with nothing pending is silent";
  router.run("y", false);
  EXPECT_EQ(texts(), std::vector<std::string>{"nothing to confirm"});
}

TEST_F(RouterTest, ClearEmptiesTheLog) {
  router.run("garden");
  // The echo of cls itself is gone too.
  router.run("cls");
  EXPECT_TRUE(ctx.log.lines().empty());
}

}  // namespace
}  // namespace hedgeloom
