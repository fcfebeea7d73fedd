// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal game inside tmux, keys sent one at a time as a person types them: the search of
// the history, completion lists, the history keys and a line arriving while the player types.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <string>

#include "frontends/tmux_program.h"

namespace {

using hedgeloom::testing::TmuxProgram;

constexpr const char* kPrompt = "pm ~/jobs $ ";
// Columns taken by kPrompt. It has 12 ASCII characters, so its length and width agree; change both
// constants together.
constexpr int kPromptWidth = 12;

// Whether the cursor's row is the prompt with `text` typed and the cursor at its end.
bool promptShows(const TmuxProgram& tmux, const std::string& text) {
  // Trailing blanks are trimmed because the row is compared without them, so a typed space shows
  // only in the cursor's column: "plant " gives the row "pm ~/jobs $ plant" and column 12 + 6 =
  // 18. Adding the byte count of `text` to the column holds for ASCII only.
  std::string row = kPrompt + text;
  row.erase(row.find_last_not_of(' ') + 1);
  return tmux.cursorRow() == row &&
         tmux.cursor().first == kPromptWidth + static_cast<int>(text.size());
}

// The row and cursor are read afresh on every check. The result is returned, not asserted, so each
// caller chooses whether a failure ends its test.
bool waitForPrompt(TmuxProgram& tmux, const std::string& text) {
  return tmux.waitUntil([&] { return promptShows(tmux, text); });
}

class TtyTmuxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxProgram::available()) GTEST_SKIP() << "tmux is needed (scripts/setup installs it)";
    ASSERT_TRUE(home.isValid());
  }
  // The fixture is built anew for each test, so no history or save carries over.
  QTemporaryDir home;
};

// Typed one key at a time, Ctrl-R used to put its "bck:" prompt into the line: Enter then ran
// "bck:…har", which was not found.
TEST_F(TtyTmuxTest, CtrlRFindsAnOlderCommandFromKeysTypedOneByOne) {
  TmuxProgram tmux(home);
  ASSERT_TRUE(tmux.started());
  ASSERT_TRUE(waitForPrompt(tmux, "")) << tmux.screen();
  // The order matters: "stats" has to be newer than "harvest", so that finding "har" means passing
  // over a newer line.
  for (const char* command : {"harvest", "stats"}) {
    tmux.type(command);
    tmux.keys({"Enter"});
    ASSERT_TRUE(waitForPrompt(tmux, "")) << tmux.screen();
  }
  tmux.keys({"C-r"});
  tmux.type("har");
  ASSERT_TRUE(tmux.waitUntil([&] {
    return tmux.cursorRow() == "(reverse-i-search)`har': harvest";
  })) << tmux.screen();
  tmux.keys({"Enter"});
  ASSERT_TRUE(waitForPrompt(tmux, "")) << tmux.screen();
  // Once from typing it, once from the search putting the found command on the prompt line before
  // running it.
  EXPECT_EQ(tmux.count("pm ~/jobs $ harvest"), 2) << tmux.screen();
  EXPECT_EQ(tmux.count("bck:"), 0) << tmux.screen();
  EXPECT_EQ(tmux.count("not found"), 0) << tmux.screen();

  struct Step {
    const char* label;
    QStringList keys;
    QString typed;
    std::string row;  // the cursor's row afterwards
  };
  // The steps share one session, each starting from what the last one left. The history is now
  // harvest, stats, harvest, so "a" finds harvest first and a second Ctrl-R reaches stats.
  const std::vector<Step> steps = {
      {"the newest line that holds the query", {"C-r"}, "sta", "(reverse-i-search)`sta': stats"},
      {"no line holds it: said so, the last line found stays",
       {},
       "x",
       "(failed reverse-i-search)`stax': stats"},
      {"Backspace shortens the query", {"BSpace"}, "", "(reverse-i-search)`sta': stats"},
      {"Ctrl-G gives the line back as it was", {"C-g"}, "", "pm ~/jobs $"},
      {"a new search", {"C-r"}, "a", "(reverse-i-search)`a': harvest"},
      {"Ctrl-R again goes further back", {"C-r"}, "", "(reverse-i-search)`a': stats"},
      {"an arrow ends the search with the line found, then moves",
       {"Left"},
       "",
       "pm ~/jobs $ stats"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.label);
    tmux.keys(step.keys);
    tmux.type(step.typed);
    EXPECT_TRUE(tmux.waitUntil([&] { return tmux.cursorRow() == step.row; })) << tmux.screen();
  }
  // The end of "stats" is column 17; Left makes it 16. The row's text alone would not show that
  // move.
  EXPECT_EQ(tmux.cursor().first, kPromptWidth + 4) << tmux.screen();
  // The found command must be gone from the line, or "quit" would be joined to its letters.
  tmux.keys({"C-u"});
  tmux.type("quit");
  tmux.keys({"Enter"});
  EXPECT_TRUE(tmux.waitUntil([&] { return tmux.exited(); })) << tmux.screen();
}

TEST_F(TtyTmuxTest, TabCompletesAndListsAndTheHistoryWalks) {
  TmuxProgram tmux(home);
  ASSERT_TRUE(tmux.started());
  ASSERT_TRUE(waitForPrompt(tmux, "")) << tmux.screen();
  // A new game has grass, clover and a carrot in stock.
  tmux.type("plant ");
  // Several candidates fit, so they are listed and the typed text stays unchanged.
  tmux.keys({"Tab"});
  EXPECT_TRUE(tmux.waitFor("grass  clover  carrot")) << tmux.screen();
  EXPECT_TRUE(waitForPrompt(tmux, "plant ")) << tmux.screen();
  // The line still holds "plant ", and "g" leaves one candidate, which is completed with a space
  // after it.
  tmux.type("g");
  tmux.keys({"Tab"});
  EXPECT_TRUE(waitForPrompt(tmux, "plant grass ")) << tmux.screen();
  tmux.keys({"C-u"});
  tmux.type("c");
  tmux.keys({"Tab"});
  EXPECT_TRUE(tmux.waitFor("confirm  cancel  cook  claim  clear")) << tmux.screen();
  EXPECT_TRUE(waitForPrompt(tmux, "c")) << tmux.screen();
  tmux.keys({"C-u"});
  tmux.type("shop buy ca");
  tmux.keys({"Tab"});
  EXPECT_TRUE(waitForPrompt(tmux, "shop buy carrot ")) << tmux.screen();
  tmux.keys({"C-u"});

  // The completed lines above were cleared without Enter, so Up is expected to meet "inv" first,
  // then "weather".
  for (const char* command : {"weather", "inv"}) {
    tmux.type(command);
    tmux.keys({"Enter"});
    ASSERT_TRUE(waitForPrompt(tmux, "")) << tmux.screen();
  }
  tmux.keys({"Up"});
  EXPECT_TRUE(waitForPrompt(tmux, "inv")) << tmux.screen();
  tmux.keys({"Up"});
  EXPECT_TRUE(waitForPrompt(tmux, "weather")) << tmux.screen();
  tmux.keys({"Down"});
  EXPECT_TRUE(waitForPrompt(tmux, "inv")) << tmux.screen();
  tmux.keys({"Down"});
  EXPECT_TRUE(waitForPrompt(tmux, "")) << tmux.screen();
  // This is how an Up key's escape sequence looks when echoed as text instead of being handled.
  EXPECT_EQ(tmux.count("^[[A"), 0) << tmux.screen();
  // The last Down left the line empty, and Ctrl-D there ends the program.
  tmux.keys({"C-d"});
  EXPECT_TRUE(tmux.waitUntil([&] { return tmux.exited(); })) << tmux.screen();
}

int64_t nowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// A new game, saved by a first run, then changed by `edit` (given the game state and the time).
void saveGame(const QTemporaryDir& home,
              const std::function<void(nlohmann::ordered_json&, int64_t)>& edit) {
  QProcess first;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("XDG_DATA_HOME", home.path() + "/data");
  env.insert("HOME", home.path());
  first.setProcessEnvironment(env);
  first.start(HEDGELOOM_TTY_PROGRAM, {});
  ASSERT_TRUE(first.waitForStarted());
  first.write("quit\n");
  first.closeWriteChannel();
  ASSERT_TRUE(first.waitForFinished(30000));
  QFile file(home.path() + "/data/hedgeloom/hedgeloom-state-v11.json");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  nlohmann::ordered_json json = nlohmann::ordered_json::parse(file.readAll().toStdString());
  file.close();
  edit(json["game-state"], nowMs());
  json["game-state"]["lastActiveAt"] = nowMs();
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(QByteArray::fromStdString(json.dump(2)));
  file.close();
}

// A new game with a customer due `inMs` after the next start.
void saveGameWithACustomerDue(const QTemporaryDir& home, int64_t inMs) {
  saveGame(home, [&](nlohmann::ordered_json& state, int64_t now) {
    state["kitchen"]["counter"]["nextAt"] = now + inMs;
  });
}

TEST_F(TtyTmuxTest, ALineArrivingWhileTypingGoesAboveThePrompt) {
  saveGameWithACustomerDue(home, 4000);
  TmuxProgram tmux(home);
  ASSERT_TRUE(tmux.started());
  ASSERT_TRUE(waitForPrompt(tmux, "")) << tmux.screen();
  tmux.type("serve nex");
  ASSERT_TRUE(tmux.waitFor(" wants ")) << tmux.screen();
  EXPECT_TRUE(waitForPrompt(tmux, "serve nex")) << tmux.screen();
  const std::vector<std::string> rows = tmux.rows();
  const int cursorRow = tmux.cursor().second;
  ASSERT_GT(cursorRow, 0);
  EXPECT_NE(rows[static_cast<std::size_t>(cursorRow - 1)].find(" wants "), std::string::npos)
      << tmux.screen();
  tmux.type("t");
  tmux.keys({"Enter"});
  EXPECT_TRUE(tmux.waitFor("pm ~/jobs $ serve next")) << tmux.screen();
  EXPECT_EQ(tmux.count("nexnext"), 0) << tmux.screen();
  tmux.type("quit");
  tmux.keys({"Enter"});
  EXPECT_TRUE(tmux.waitUntil([&] { return tmux.exited(); })) << tmux.screen();
}

// A long listing in a terminal of 24 rows: its head stays on the screen (the command, its answer,
// the tab's heading and the rows that can be used), the locked rows are one line, and the typed
// command is on the screen once.
TEST_F(TtyTmuxTest, ALongListingKeepsItsHeadOnTheScreen) {
  TmuxProgram tmux(home, {}, 100, 24);
  ASSERT_TRUE(tmux.started());
  ASSERT_TRUE(waitForPrompt(tmux, "")) << tmux.screen();
  tmux.type("kitchen");
  tmux.keys({"Enter"});
  ASSERT_TRUE(tmux.waitFor("locked · next:")) << tmux.screen();
  ASSERT_TRUE(waitForPrompt(tmux, "")) << tmux.screen();
  const std::vector<std::string> rows = tmux.rows();
  ASSERT_GE(rows.size(), 2u);
  EXPECT_LE(rows.size(), 24u);
  EXPECT_EQ(tmux.count("pm ~/jobs $ kitchen"), 1) << tmux.screen();
  EXPECT_EQ(tmux.count("$ kitchen"), 1) << tmux.screen();
  for (const char* shown : {"── kitchen ── cook · claim", "── kitchen ── [cook] · counter",
                            "Field fodder", "Carrot juice", "+22 locked · next: 🍜 Onion soup"}) {
    EXPECT_EQ(tmux.count(shown), 1) << shown << "\n" << tmux.screen();
  }
}

// Lines that arrive while a line is typed keep every character, whatever emoji they start with:
// joined sequences, a selector, a skin tone.
TEST_F(TtyTmuxTest, LinesArrivingWhileTypingKeepEveryCharacter) {
  // Customers who leave one after the other, a few seconds after the start.
  const char* const faces[] = {"👩‍🍳", "👨‍🌾", "🕵️‍♀️",
                               "🧑🏽",    "☘️",      "🌤️"};
  saveGame(home, [&](nlohmann::ordered_json& state, int64_t now) {
    nlohmann::ordered_json customers = nlohmann::ordered_json::array();
    for (size_t i = 0; i < std::size(faces); ++i) {
      customers.push_back({{"id", "c-" + std::to_string(i)},
                           {"face", faces[i]},
                           {"name", "Guest" + std::to_string(i)},
                           {"recipeId", "clover_tea"},
                           {"qty", 1},
                           {"pay", 12},
                           {"arrivedAt", now},
                           {"leavesAt", now + 6000 + static_cast<int64_t>(i) * 700}});
    }
    state["kitchen"]["counter"]["customers"] = customers;
    state["kitchen"]["counter"]["nextAt"] = now + 3600000;
  });

  TmuxProgram tmux(home);
  ASSERT_TRUE(tmux.started());
  ASSERT_TRUE(waitForPrompt(tmux, "")) << tmux.screen();
  tmux.type("serve nex");
  ASSERT_TRUE(tmux.waitFor("Guest5 left hungry")) << tmux.screen();
  EXPECT_TRUE(waitForPrompt(tmux, "serve nex")) << tmux.screen();
  for (size_t i = 0; i < std::size(faces); ++i) {
    const std::string line =
        std::string(faces[i]) + " Guest" + std::to_string(i) + " left hungry — wanted 🍵";
    EXPECT_EQ(tmux.count(line), 1) << line << "\n" << tmux.screen();
  }
}

// After Ctrl-L cleared the screen, a line that arrives while the player types goes above the
// prompt, and the half-typed line is on screen once: no stale copy of it is left behind.
TEST_F(TtyTmuxTest, AfterCtrlLALineArrivingLeavesNoStaleCopyOfThePrompt) {
  saveGameWithACustomerDue(home, 5000);
  TmuxProgram tmux(home);
  ASSERT_TRUE(tmux.started());
  ASSERT_TRUE(waitForPrompt(tmux, "")) << tmux.screen();
  tmux.type("stats");
  tmux.keys({"Enter"});
  ASSERT_TRUE(waitForPrompt(tmux, "")) << tmux.screen();
  tmux.type("serve nex");
  tmux.keys({"C-l"});
  ASSERT_TRUE(tmux.waitUntil([&] { return tmux.cursor().second == 0; })) << tmux.screen();
  EXPECT_TRUE(waitForPrompt(tmux, "serve nex")) << tmux.screen();
  ASSERT_TRUE(tmux.waitFor(" wants ")) << tmux.screen();
  EXPECT_TRUE(waitForPrompt(tmux, "serve nex")) << tmux.screen();
  const std::vector<std::string> rows = tmux.rows();
  ASSERT_GE(rows.size(), 2u) << tmux.screen();
  EXPECT_NE(rows[0].find(" wants "), std::string::npos) << tmux.screen();
  EXPECT_EQ(rows[1], "pm ~/jobs $ serve nex") << tmux.screen();
  int prompts = 0;
  for (const std::string& row : rows) prompts += row.starts_with("pm ~/jobs $");
  EXPECT_EQ(prompts, 1) << tmux.screen();
}

// Tab lists the candidates once; pressed again on the same line it does not list them again.
TEST_F(TtyTmuxTest, TabPressedTwiceListsTheCandidatesOnce) {
  TmuxProgram tmux(home);
  ASSERT_TRUE(tmux.started());
  ASSERT_TRUE(waitForPrompt(tmux, "")) << tmux.screen();
  tmux.type("s");
  tmux.keys({"Tab", "Tab"});
  ASSERT_TRUE(tmux.waitFor("spray  shoo  shop")) << tmux.screen();
  EXPECT_TRUE(waitForPrompt(tmux, "s")) << tmux.screen();
  tmux.waitFor("never shown");  // what a late second listing would need to arrive
  EXPECT_EQ(tmux.count("spray  shoo  shop"), 1) << tmux.screen();
  // After another key the line is new: Tab lists again.
  tmux.type("h");
  tmux.keys({"Tab"});
  EXPECT_TRUE(tmux.waitFor("shoo  shop")) << tmux.screen();
  // A Tab that completed the line, then one that lists what follows it.
  tmux.keys({"C-u"});
  tmux.type("pla");
  tmux.keys({"Tab", "Tab"});
  EXPECT_TRUE(tmux.waitFor("grass  clover  carrot")) << tmux.screen();
  EXPECT_TRUE(waitForPrompt(tmux, "plant ")) << tmux.screen();
}

// `clear` empties the screen above the prompt as well as the log; what scrolled off before stays
// in the terminal's scroll-back.
TEST_F(TtyTmuxTest, ClearEmptiesTheScreenAboveThePrompt) {
  TmuxProgram tmux(home);
  ASSERT_TRUE(tmux.started());
  ASSERT_TRUE(waitForPrompt(tmux, "")) << tmux.screen();
  for (const char* command : {"help", "help cmds", "stats"}) {
    tmux.type(command);
    tmux.keys({"Enter"});
    ASSERT_TRUE(waitForPrompt(tmux, "")) << tmux.screen();
  }
  ASSERT_TRUE(tmux.waitFor("── hedgeloom")) << tmux.screen();
  tmux.type("clear");
  tmux.keys({"Enter"});
  ASSERT_TRUE(tmux.waitUntil([&] { return tmux.cursor().second == 0; })) << tmux.screen();
  EXPECT_TRUE(waitForPrompt(tmux, "")) << tmux.screen();
  const std::vector<std::string> rows = tmux.rows();
  for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_EQ(rows[i], "") << tmux.screen();
  EXPECT_GE(tmux.count("── hedgeloom"), 1) << "the scroll-back keeps what was shown";
}

}  // namespace
