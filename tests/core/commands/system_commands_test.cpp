// SPDX-License-Identifier: GPL-3.0-or-later
// Transcripts of the system commands: zoom, lang, author, reset and clear typed into the router.
#include <gtest/gtest.h>

#include <functional>

#include "../garden/garden_fixture.h"
#include "core/commands/router.h"
#include "core/l10n/l10n.h"

namespace hedgeloom {
namespace {

// Types lines into a router whose save, wipe and scale callbacks record their calls, then compares
// the log, the order of the calls and the game that is left. A Console owns the context, the
// router and the record, and starts from values a new game does not have, such as 4321$ and the
// kitchen view, so a wipe can be told from a refusal. All lines of a transcript go through the
// same router, because a reset is confirmed by what was typed just before it.
constexpr TimeMs kNow = 90000000;

// What the callbacks of the context saw, in call order.
struct Calls {
  std::vector<std::string> events;
  // The percents are kept apart from the events, so that the event lists can stay plain words.
  std::vector<int> scales;
};

struct Transcript {
  const char* label;
  // Typed in this order with nothing reset in between, so an earlier line can arm or disarm a
  // later one.
  std::vector<const char*> input;
  std::vector<GameLogLine> log;  // everything logged, echo lines included
  std::vector<std::string> events;
};

// A router over a small game whose callbacks record what they were asked to do.
struct Console {
  // The router is built before the context is filled in below. That works because it uses this
  // same context object later, when a line is run.
  Console() : router(ctx, std::make_shared<SystemRandom>()) {
    ctx.state = testing::emptyField(24, kNow);
    ctx.state.credits = 4321;
    ctx.selectedSeed = "carrot";
    ctx.view = "kitchen";
    ctx.toolsMode = "upgrades";
    ctx.clock = [] { return kNow; };
    // This callback and the two below hold the address of the Console, so a Console must stay
    // where it was built and not be copied or moved.
    ctx.onSave = [this](const GameState& s) {
      // The credits tell which game was handed over: "save 28" is a new game, "save 4321" would be
      // the old one.
      calls.events.push_back("save " + std::to_string(s.credits));
      // Read at the time of the call, so a test can make saves fail after the Console is built.
      return finishedWrite(savesLand);
    };
    // No transcript here expects this event: a confirmed reset saves the new game over the old
    // one, and a call to this callback would show up as an extra entry.
    ctx.onWipe = [this] {
      calls.events.push_back("wipe");
      return finishedWrite(true);
    };
    ctx.onUiScale = [this](int percent) {
      calls.events.push_back("scale");
      calls.scales.push_back(percent);
    };
  }

  void play(const Transcript& t) {
    for (const char* line : t.input) router.run(line);
    const auto& log = ctx.log.lines();
    // The sizes must match before the loop indexes both lists. Unlike a comparison that starts
    // after the echo, this one covers echo lines too.
    ASSERT_EQ(log.size(), t.log.size()) << t.label << dump();
    for (size_t i = 0; i < log.size(); ++i) {
      EXPECT_EQ(log[i].text, t.log[i].text) << t.label << ", line " << i;
      EXPECT_EQ(log[i].kind, t.log[i].kind) << t.label << ", line " << i;
    }
    EXPECT_EQ(calls.events, t.events) << t.label;
  }

  std::string dump() const {
    std::string out;
    for (const LogLine& line : ctx.log.lines()) out += "\n  [" + line.kind + "] " + line.text;
    return out;
  }

  // Has to stay above the router, which is constructed from it.
  CommandContext ctx;
  CommandRouter router;
  Calls calls;
  bool savesLand = true;  // what the store reports for every save
};

class SystemCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override { L10n::setInitial(AppLang::en); }
  // The language outlives a test, so it is put back for whatever runs next in the same process.
  void TearDown() override { L10n::setInitial(AppLang::en); }

  // Plays each transcript on a fresh console, then runs `check` on it.
  template <typename Check>
  void playEach(const std::vector<Transcript>& cases, Check check) {
    for (const Transcript& t : cases) {
      // The transcript before may have switched to Polish, and SetUp runs once per test, not once
      // per transcript.
      L10n::setInitial(AppLang::en);
      Console console;
      console.play(t);
      // The console still holds the state after the last line, so the check can look at fields the
      // transcript does not list.
      check(t, console);
    }
  }
  void playEach(const std::vector<Transcript>& cases) {
    playEach(cases, [](const Transcript&, Console&) {});
  }
};

const GameLogLine kAskReset{"WIPE all progress? type reset yes", "warning"};
// In the wipe transcripts this line stands alone: the echoes and the question logged before it are
// gone.
const GameLogLine kWiped{"save wiped — new field", "success"};
GameLogLine echo(const char* line) {
  return {std::string("$ ") + line, "cmd"};
}

// Percent signs are removed wherever they stand before the number is read: "%1%5%0" becomes 150,
// and a lone "%" leaves nothing and gets the usage line. The word status has to be in lower case;
// "Status" is refused like any other text that is no option.
TEST_F(SystemCommandsTest, Zoom) {
  const GameLogLine usage{"usage: zoom 100|125|150|175", "error"};
  const std::vector<Transcript> cases = {
      {"bare zoom reports",
       {"zoom"},
       {echo("zoom"), {"zoom 100% · options: 100 125 150 175", "system"}},
       {}},
      {"status word",
       {"zoom status"},
       {echo("zoom status"), {"zoom 100% · options: 100 125 150 175", "system"}},
       {}},
      {"question mark",
       {"size ?"},
       {echo("size ?"), {"zoom 100% · options: 100 125 150 175", "system"}},
       {}},
      {"percent sign", {"zoom 125%"}, {echo("zoom 125%"), {"zoom → 125%", "success"}}, {"scale"}},
      {"every percent sign goes",
       {"scale %1%5%0"},
       {echo("scale %1%5%0"), {"zoom → 150%", "success"}},
       {"scale"}},
      {"status after a change",
       {"appsize 175", "zoom"},
       {echo("appsize 175"),
        {"zoom → 175%", "success"},
        echo("zoom"),
        {"zoom 175% · options: 100 125 150 175", "system"}},
       {"scale"}},
      {"unknown percent", {"zoom 120"}, {echo("zoom 120"), usage}, {}},
      {"not a number", {"zoom big"}, {echo("zoom big"), usage}, {}},
      {"status is exact", {"zoom Status"}, {echo("zoom Status"), usage}, {}},
      {"only percent signs", {"zoom %"}, {echo("zoom %"), usage}, {}},
  };
  playEach(cases, [](const Transcript& t, Console& run) {
    // The percent in the context must agree with the last one the callback received; with no call,
    // it must still be the initial 100.
    if (!run.calls.scales.empty()) {
      EXPECT_EQ(run.ctx.uiScale, run.calls.scales.back()) << t.label;
    } else {
      EXPECT_EQ(run.ctx.uiScale, 100) << t.label << ": a refused zoom changes nothing";
    }
  });
}

// The answer to a switch is already worded in the new language, and no save is expected from any
// of these lines.
TEST_F(SystemCommandsTest, LangReportsSwitchesOrRefuses) {
  const std::vector<Transcript> cases = {
      {"bare lang reports the language",
       {"lang"},
       {echo("lang"), {"language: English (en) · options: en pl", "success"}},
       {}},
      {"switch is worded in the new language",
       {"język pl"},
       {echo("język pl"), {"język → polski (pl)", "success"}},
       {}},
      {"unknown word",
       {"language xx"},
       {echo("language xx"), {"unknown language \"xx\" — try: lang en|pl", "error"}},
       {}},
  };
  playEach(cases);
}

// The quest carries its label as finished text, so a switch has to write it again, while the
// progress of 1 must survive.
TEST_F(SystemCommandsTest, LangRewordsTheActiveQuest) {
  Console console;
  GameState& state = console.ctx.state;
  state.quest =
      QuestState{"harvest_any", std::nullopt, 4, 30, 0, "Harvest any crop 4×", 1, "harvest_any-1"};
  console.router.run("lang pl");
  ASSERT_TRUE(state.quest);
  EXPECT_EQ(state.quest->label, "Zbierz dowolny plon 4×");
  EXPECT_EQ(state.quest->progress, 1);
  console.router.run("lang xx");
  EXPECT_EQ(state.quest->label, "Zbierz dowolny plon 4×") << "a refused switch keeps it";
}

TEST_F(SystemCommandsTest, AuthorCreditsTheNameTheProgramGives) {
  const std::vector<Transcript> cases = {
      {"author", {"author"}, {echo("author"), {"author: Ada Lovelace", "system"}}, {}},
      {"about is the same command",
       {"about"},
       {echo("about"), {"author: Ada Lovelace", "system"}},
       {}},
      {"in Polish",
       {"lang pl", "author"},
       {echo("lang pl"),
        {"język → polski (pl)", "success"},
        echo("author"),
        {"autor: Ada Lovelace", "system"}},
       {}},
  };
  // A loop of its own instead of playEach, because the name has to be put into the context after
  // the Console is built and before the lines are played.
  for (const Transcript& t : cases) {
    L10n::setInitial(AppLang::en);
    Console console;
    console.ctx.author = "Ada Lovelace";
    console.play(t);
  }
}

TEST_F(SystemCommandsTest, ResetAsksOrWipes) {
  // A wipe is one save of a new game with 28$. Cases that only ask expect no event at all.
  const std::vector<std::string> wiped = {"save 28"};
  // The first bare reset asks and arms; a second one straight after it wipes. The confirming words
  // are matched exactly, so "YES" just asks. Whatever comes in between disarms, even an unknown
  // word, or a "confirm" that finds nothing to confirm, and the next reset then asks again.
  const std::vector<Transcript> cases = {
      {"bare reset asks", {"reset"}, {echo("reset"), kAskReset}, {}},
      {"reset twice wipes", {"reset", "reset"}, {kWiped}, wiped},
      {"wipe after reset wipes", {"reset", "wipe"}, {kWiped}, wiped},
      {"yes wipes at once", {"reset yes"}, {kWiped}, wiped},
      {"-y wipes at once", {"wipe -y"}, {kWiped}, wiped},
      {"--yes wipes at once", {"newgame --yes"}, {kWiped}, wiped},
      {"YES only asks", {"reset YES"}, {echo("reset YES"), kAskReset}, {}},
      {"another command in between disarms",
       {"reset", "garden", "reset"},
       {echo("reset"), kAskReset, echo("garden"), {"garden view", "dim"}, echo("reset"), kAskReset},
       {}},
      {"an unknown word disarms",
       {"reset", "nope", "reset"},
       {echo("reset"),
        kAskReset,
        echo("nope"),
        {"not found: nope", "error"},
        echo("reset"),
        kAskReset},
       {}},
      {"cancel disarms",
       {"reset", "n", "reset"},
       {echo("reset"), kAskReset, echo("n"), echo("reset"), kAskReset},
       {}},
      {"confirm disarms",
       {"reset", "confirm", "reset"},
       {echo("reset"),
        kAskReset,
        echo("confirm"),
        {"nothing to confirm", "dim"},
        echo("reset"),
        kAskReset},
       {}},
      // An alias is its word: asked twice, in any spelling, is confirmed.
      {"newgame twice wipes", {"newgame", "newgame"}, {kWiped}, wiped},
      {"newgame then reset wipes", {"newgame", "reset"}, {kWiped}, wiped},
      {"reset then newgame wipes", {"reset", "newgame"}, {kWiped}, wiped},
      {"wipe then reset wipes", {"wipe", "reset"}, {kWiped}, wiped},
      {"a wipe disarms", {"reset yes", "reset"}, {kWiped, echo("reset"), kAskReset}, wiped},
  };
  playEach(cases, [&wiped](const Transcript& t, Console& run) {
    // Taken from the recorded calls, which play() has already compared with the transcript, so the
    // table needs no extra flag for the outcome.
    const bool didWipe = run.calls.events == wiped;
    if (didWipe) {
      EXPECT_EQ(run.ctx.state.credits, 28) << t.label << ": a new game";
      EXPECT_EQ(run.ctx.state.slots.size(), 24u) << t.label;
      EXPECT_FALSE(run.ctx.selectedSeed) << t.label << ": no seed is selected after a wipe";
      EXPECT_EQ(run.ctx.view, "garden") << t.label;
      EXPECT_EQ(run.ctx.toolsMode, "upgrades") << t.label << ": sub-tabs stay";
    } else {
      EXPECT_EQ(run.ctx.state.credits, 4321) << t.label << ": the game is untouched";
      EXPECT_EQ(run.ctx.selectedSeed, "carrot") << t.label;
    }
  });
}

TEST_F(SystemCommandsTest, AResetWhoseSaveFailsSaysSoAndKeepsTheGame) {
  Console console;
  // Set before the first line, so the save made by the second reset is the one that fails.
  console.savesLand = false;
  console.router.run("reset");
  console.router.run("reset");
  // The new game is offered for saving before it replaces the old one. That order is what lets a
  // failed write leave 4321$, the seed and the view in place.
  EXPECT_EQ(console.calls.events, (std::vector<std::string>{"save 28"}));
  // Echo, question, second echo, error: a failed reset does not clear the log the way a wipe does.
  ASSERT_EQ(console.ctx.log.lines().size(), 4u) << console.dump();
  EXPECT_EQ(console.ctx.log.lines()[3].text,
            "reset failed: the save file could not be written — nothing was wiped");
  EXPECT_EQ(console.ctx.log.lines()[3].kind, "error");
  EXPECT_EQ(console.ctx.state.credits, 4321) << "the old game plays on";
  EXPECT_EQ(console.ctx.selectedSeed, "carrot");
  EXPECT_EQ(console.ctx.view, "kitchen");
}

TEST_F(SystemCommandsTest, ResetArmsOnlyUntilTheNextCommand) {
  Console console;
  CommandRouter& router = console.router;
  router.run("reset");
  EXPECT_TRUE(router.resetArmed());
  router.run("   ");
  EXPECT_TRUE(router.resetArmed()) << "a blank line is not a command";
  // Zoom has nothing to do with the reset, but running any other command is enough to disarm it.
  router.run("zoom");
  EXPECT_FALSE(router.resetArmed());
  router.run("wipe");
  router.run("wipe");
  EXPECT_FALSE(router.resetArmed()) << "a wipe disarms";
  // The weather of the new game begins at the injected clock's time and not at the system's.
  EXPECT_EQ(console.ctx.state.weather.since, kNow) << "the new game starts at the clock's time";
}

// The first case expects an empty log, so even the echo of cls is cleared. In the second, clear
// comes between two resets, and the later one asks instead of wiping.
TEST_F(SystemCommandsTest, ClearEmptiesTheLogAndDisarms) {
  playEach(
      {{"clear", {"zoom", "reset", "cls"}, {}, {}},
       {"clear then reset asks", {"reset", "clear", "reset"}, {echo("reset"), kAskReset}, {}}});
}

TEST_F(SystemCommandsTest, ClearDropsAPendingDigSilently) {
  Console console;
  // Index 3 is plot 4, the number typed below.
  console.ctx.state.slots[3] = testing::obstacle("stone");
  console.ctx.state.credits = 100;
  console.router.run("dig 4");
  // A dig waits for an answer first. Without this check the test would pass even if nothing had
  // ever been pending.
  ASSERT_TRUE(console.router.hasPending());
  console.router.run("cls");
  EXPECT_FALSE(console.router.hasPending());
  EXPECT_TRUE(console.ctx.log.lines().empty()) << "no \"cancelled\" line" << console.dump();
  // Had cls only hidden the question, this confirm would still carry out the dig and the stone
  // would be gone.
  console.router.run("confirm");
  EXPECT_EQ(console.ctx.state.slots[3].type, SlotType::obstacle);
}

}  // namespace
}  // namespace hedgeloom
