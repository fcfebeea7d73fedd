// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal game played at a real prompt: keys typed into a pseudo-terminal, the screen read
// back through a terminal emulator, as a player sees it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <chrono>
#include <string>

#include "frontends/screen_program.h"

namespace {

using hedgeloom::testing::ScreenProgram;

constexpr const char* kPrompt = "pm ~/jobs $ ";
constexpr int kPromptWidth = 12;

const std::string kUp = "\x1b[A";
const std::string kCtrlA = "\x01";
const std::string kCtrlC = "\x03";
const std::string kCtrlD = "\x04";
const std::string kCtrlE = "\x05";
const std::string kCtrlR = "\x12";
const std::string kCtrlU = "\x15";
const std::string kCtrlW = "\x17";
const std::string kLeft = "\x1b[D";

QString saveFile(const QTemporaryDir& home) {
  return home.path() + "/data/hedgeloom/hedgeloom-state-v11.json";
}

// Makes a new game in `home` by running the program once with a script.
void makeNewGame(const QTemporaryDir& home) {
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("XDG_DATA_HOME", home.path() + "/data");
  env.insert("HOME", home.path());
  process.setProcessEnvironment(env);
  process.start(HEDGELOOM_TTY_PROGRAM, {});
  ASSERT_TRUE(process.waitForStarted());
  process.write("stats\nquit\n");
  process.closeWriteChannel();
  ASSERT_TRUE(process.waitForFinished(30000));
  ASSERT_TRUE(QFile::exists(saveFile(home)));
}

// Changes the saved game of `home` with `edit`.
template <typename Edit>
void editSave(const QTemporaryDir& home, Edit edit) {
  QFile file(saveFile(home));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  nlohmann::ordered_json json = nlohmann::ordered_json::parse(file.readAll().toStdString());
  file.close();
  edit(json);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(QByteArray::fromStdString(json.dump(2)));
}

int64_t nowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// A program started on a new game and showing its first prompt.
struct Session {
  explicit Session(ScreenProgram::Options options = {}) : program(home, std::move(options)) {}
  QTemporaryDir home;
  ScreenProgram program;
};

// Whether the cursor's row is the prompt with `text` typed and the cursor at the end of it.
bool promptShows(const ScreenProgram& program, const std::string& text) {
  std::string row = kPrompt + text;
  row.erase(row.find_last_not_of(' ') + 1);  // rows are read without trailing blanks
  return program.cursorRow() == row &&
         program.cursor().col == kPromptWidth + static_cast<int>(text.size());
}

// Reads what the program draws until the prompt shows `text` (true), or for at most 20 s.
bool waitForPrompt(ScreenProgram& program, const std::string& text) {
  return program.waitUntil([&] { return promptShows(program, text); });
}

// Whether the terminal is back in the mode a new terminal starts in: lines edited by the terminal
// itself, keys echoed, Ctrl-C a signal.
bool inCookedMode(const ScreenProgram& program) {
  const termios modes = program.modes();
  return (modes.c_lflag & (ICANON | ECHO | ISIG)) == (ICANON | ECHO | ISIG);
}

TEST(TtyScreenTest, CommandsInARowLeaveAnEmptyPromptAndEchoOnce) {
  Session s;
  ASSERT_TRUE(waitForPrompt(s.program, "")) << s.program.dump();
  for (const char* command : {"stats", "weather", "inv", "stats"}) {
    SCOPED_TRACE(command);
    s.program.type(std::string(command) + "\r");
    ASSERT_TRUE(waitForPrompt(s.program, "")) << s.program.dump();
  }
  // Each command is shown once, on the prompt it was typed at.
  EXPECT_EQ(s.program.count("pm ~/jobs $ weather"), 1) << s.program.dump();
  EXPECT_EQ(s.program.count("pm ~/jobs $ inv"), 1) << s.program.dump();
  // Keys typed now are edited, not printed as the terminal's own echo.
  s.program.type("wea" + kUp);
  EXPECT_TRUE(waitForPrompt(s.program, "stats")) << s.program.dump();
  EXPECT_FALSE(s.program.contains("^[[A")) << s.program.dump();
  s.program.type(kCtrlU + "quit\r");
  EXPECT_EQ(s.program.wait(), 0) << s.program.dump();
}

TEST(TtyScreenTest, TabCompletesWithTheGamesWordsAfterCommands) {
  Session s;
  ASSERT_TRUE(waitForPrompt(s.program, "")) << s.program.dump();
  s.program.type("stats\r");
  ASSERT_TRUE(waitForPrompt(s.program, ""));
  // One candidate: the line is completed.
  s.program.type("pl\t");
  EXPECT_TRUE(waitForPrompt(s.program, "plant ")) << s.program.dump();
  // Several: they are listed above the prompt, which keeps what was typed.
  s.program.type(kCtrlU + "c\t");
  EXPECT_TRUE(s.program.contains("confirm  cancel  cook  claim  clear")) << s.program.dump();
  EXPECT_TRUE(waitForPrompt(s.program, "c")) << s.program.dump();
  // An argument.
  s.program.type(kCtrlU + "zoom 12\t");
  EXPECT_TRUE(waitForPrompt(s.program, "zoom 125")) << s.program.dump();
  s.program.type(kCtrlU + kCtrlD);
  EXPECT_EQ(s.program.wait(), 0) << s.program.dump();
}

TEST(TtyScreenTest, HistoryAndEditingKeysWorkAsInAShell) {
  Session s;
  ASSERT_TRUE(waitForPrompt(s.program, "")) << s.program.dump();
  s.program.type("weather\r");
  ASSERT_TRUE(waitForPrompt(s.program, ""));
  s.program.type("inv\r");
  ASSERT_TRUE(waitForPrompt(s.program, ""));

  struct Step {
    const char* label;
    std::string keys;
    std::string shown;  // the prompt's text afterwards, with the cursor at its end
  };
  const std::vector<Step> steps = {
      {"Up recalls the last command", kUp, "inv"},
      {"Up again the one before", kUp, "weather"},
      {"Up at the oldest stays there", kUp, "weather"},
      {"Down goes back", "\x1b[B", "inv"},
      {"Down past the newest empties the line", "\x1b[B", ""},
      {"Ctrl-A then typing inserts at the start", "tats" + kCtrlA + "s" + kCtrlE, "stats"},
      {"Ctrl-W deletes the word before the cursor", " forecast" + kCtrlW, "stats "},
      {"Ctrl-U empties the line", kCtrlU, ""},
      {"Ctrl-R finds an older command, Enter runs it", kCtrlR + "wea\r", ""},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.label);
    s.program.type(step.keys);
    EXPECT_TRUE(waitForPrompt(s.program, step.shown)) << s.program.dump();
  }
  // The search ran the command it found.
  EXPECT_EQ(s.program.count("pm ~/jobs $ weather"), 2) << s.program.dump();

  // Left moves the cursor inside the line; typing there inserts.
  s.program.type("sats" + kLeft + kLeft + kLeft + "t");
  EXPECT_TRUE(s.program.waitUntil([&] {
    return s.program.cursorRow() == std::string(kPrompt) + "stats" &&
           s.program.cursor().col == kPromptWidth + 2;
  })) << s.program.dump();
  s.program.type(kCtrlU + "quit\r");
  EXPECT_EQ(s.program.wait(), 0) << s.program.dump();
}

// Keys typed one at a time, as a person types and as tmux passes them on: the search used to
// put its "bck:" prompt into the line, and Enter ran "bck:…har".
TEST(TtyScreenTest, CtrlRSearchesWithKeysTypedOneAtATime) {
  Session s;
  ASSERT_TRUE(waitForPrompt(s.program, "")) << s.program.dump();
  for (const char* command : {"harvest", "stats"}) {
    s.program.type(std::string(command) + "\r");
    ASSERT_TRUE(waitForPrompt(s.program, "")) << s.program.dump();
  }
  for (const std::string& key : {kCtrlR, std::string("h"), std::string("a"), std::string("r")}) {
    s.program.type(key);
  }
  EXPECT_TRUE(s.program.waitUntil([&] {
    return s.program.cursorRow() == "(reverse-i-search)`har': harvest";
  })) << s.program.dump();
  s.program.type("v");
  EXPECT_TRUE(s.program.waitUntil([&] {
    return s.program.cursorRow() == "(reverse-i-search)`harv': harvest";
  })) << s.program.dump();
  s.program.type("\r");
  ASSERT_TRUE(waitForPrompt(s.program, "")) << s.program.dump();
  EXPECT_EQ(s.program.count("pm ~/jobs $ harvest"), 2) << s.program.dump();
  EXPECT_FALSE(s.program.contains("bck:")) << s.program.dump();
  EXPECT_FALSE(s.program.contains("not found")) << s.program.dump();
  s.program.type("quit\r");
  EXPECT_EQ(s.program.wait(), 0) << s.program.dump();
}

TEST(TtyScreenTest, ALogLineWhileTypingIsPrintedAboveThePromptWhichKeepsTheText) {
  QTemporaryDir home;
  makeNewGame(home);
  // A customer is due three seconds after the start.
  editSave(home, [](nlohmann::ordered_json& json) {
    json["game-state"]["kitchen"]["counter"]["nextAt"] = nowMs() + 3000;
    json["game-state"]["lastActiveAt"] = nowMs();
  });
  ScreenProgram program(home, {});
  ASSERT_TRUE(waitForPrompt(program, "")) << program.dump();
  program.type("serve nex");
  ASSERT_TRUE(program.waitFor(" wants ")) << program.dump();
  program.settle();
  EXPECT_TRUE(waitForPrompt(program, "serve nex")) << program.dump();
  // The line above the prompt is the customer's, not a half-cleared prompt.
  EXPECT_NE(program.row(program.cursor().row - 1).find(" wants "), std::string::npos)
      << program.dump();
  program.type("t\r");
  EXPECT_TRUE(program.waitFor("pm ~/jobs $ serve next")) << program.dump();
  EXPECT_FALSE(program.contains("nexnext")) << program.dump();
  program.type("quit\r");
  EXPECT_EQ(program.wait(), 0) << program.dump();
}

TEST(TtyScreenTest, ThePlayerIsToldWhenTheGameCannotBeSavedAndWhenItCanAgain) {
  QTemporaryDir home;
  const QString folder = home.path() + "/data/hedgeloom";
  const QString file = folder + "/hedgeloom-state-v11.json";
  ASSERT_TRUE(QDir().mkpath(folder));
  // A named pipe at the save path: nothing can be read from it or written to it.
  ASSERT_EQ(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
  ScreenProgram program(home, {.rows = 30, .cols = 200});
  ASSERT_TRUE(waitForPrompt(program, "")) << program.dump();
  EXPECT_TRUE(program.waitFor("save failed: " + file.toStdString() +
                              " could not be written — the game goes on in memory and is saved "
                              "as soon as that works again"))
      << program.dump();

  ASSERT_TRUE(QFile::remove(file));
  program.type("stats\r");
  EXPECT_TRUE(program.waitFor("saved again: " + file.toStdString())) << program.dump();
  EXPECT_EQ(program.count("save failed: "), 1) << program.dump();
  program.type("quit\r");
  EXPECT_EQ(program.wait(), 0) << program.dump();
  EXPECT_TRUE(QFileInfo(file).isFile());
}

TEST(TtyScreenTest, TabsArePrintedAsTextAndReadyDishesAreAnnounced) {
  QTemporaryDir home;
  makeNewGame(home);
  // Carrot juice done on burner 1 four seconds after the start; a guest at the counter.
  editSave(home, [](nlohmann::ordered_json& json) {
    const int64_t now = nowMs();
    json["game-state"]["kitchen"]["burners"][0] = {
        {"recipeId", "carrot_juice"}, {"startedAt", now - 60000}, {"readyAt", now + 4000},
        {"notified", false},          {"succeeded", true},
    };
    json["game-state"]["kitchen"]["counter"]["customers"] = nlohmann::ordered_json::array({{
        {"id", "c1"},
        {"face", "🧑"},
        {"name", "Olek"},
        {"recipeId", "carrot_juice"},
        {"qty", 2},
        {"pay", 30},
        {"arrivedAt", now},
        {"leavesAt", now + 600000},
    }});
    json["game-state"]["lastActiveAt"] = now;
  });
  ScreenProgram program(home, {.cols = 60});
  ASSERT_TRUE(waitForPrompt(program, "")) << program.dump();

  struct Step {
    const char* label;
    std::string command;
    std::vector<std::string> shown;  // each on some row of the screen afterwards
  };
  const std::vector<Step> steps = {
      {"the shop's seeds with prices and locks", "shop", {"Carrot", "8$", "lv"}},
      {"the upgrades", "tools upgrades", {"Harvest skill", "unlock T1"}},
      {"the counter's guests", "kitchen counter", {"Olek", "Carrot juice"}},
      {"the field", "garden", {"STOCK", "plant <plant> <slot>"}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.label);
    program.type(step.command + "\r");
    for (const std::string& text : step.shown) {
      EXPECT_TRUE(program.waitFor(text)) << text << "\n" << program.dump();
    }
    EXPECT_TRUE(waitForPrompt(program, "")) << program.dump();
  }
  // The dish comes off the burner while the player looks elsewhere: one short line says so.
  program.type("inv");
  ASSERT_TRUE(program.waitFor("🍲 1 dish ready")) << program.dump();
  program.settle();
  EXPECT_EQ(program.count("🍲 1 dish ready"), 1) << program.dump();
  EXPECT_TRUE(waitForPrompt(program, "inv")) << program.dump();
  program.type(kCtrlU + "quit\r");
  EXPECT_EQ(program.wait(), 0) << program.dump();
}

TEST(TtyScreenTest, CtrlCAbandonsTheLineAndTheGameGoesOn) {
  Session s;
  ASSERT_TRUE(waitForPrompt(s.program, "")) << s.program.dump();
  // Typed at a person's pace: the terminal drops keys not yet read when Ctrl-C is pressed.
  s.program.type("plant car");
  s.program.type(kCtrlC);
  EXPECT_TRUE(waitForPrompt(s.program, "")) << s.program.dump();
  EXPECT_TRUE(s.program.contains("pm ~/jobs $ plant car^C")) << s.program.dump();
  EXPECT_FALSE(s.program.exited());
  // Nothing was run.
  s.program.type("stats\r");
  EXPECT_TRUE(waitForPrompt(s.program, ""));
  EXPECT_FALSE(s.program.contains("usage: plant")) << s.program.dump();
  s.program.type(kCtrlC + kCtrlD);
  EXPECT_EQ(s.program.wait(), 0) << s.program.dump();
  EXPECT_TRUE(inCookedMode(s.program));
}

TEST(TtyScreenTest, EveryWayOutRestoresTheTerminal) {
  struct Case {
    const char* label;
    std::string keys;  // typed at the first prompt
    int signal;        // then sent, when not 0
    int status;
  };
  // Ctrl-S stops the terminal's output; the pasted commands then answer into a terminal that
  // takes nothing, and the program must still hear the signal.
  std::string stoppedPaste = "\x13";
  for (int i = 0; i < 500; ++i) stoppedPaste += "shop\r";
  const std::vector<Case> cases = {
      {"Ctrl-D on an empty line", kCtrlD, 0, 0},
      {"exit", "exit\r", 0, 0},
      {"quit after a command", "stats\rquit\r", 0, 0},
      {"SIGTERM", "plant car", SIGTERM, 0},
      {"SIGHUP", "plant car", SIGHUP, 0},
      {"SIGTERM while Ctrl-S holds the output of a long paste", stoppedPaste, SIGTERM, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Session s;
    ASSERT_TRUE(waitForPrompt(s.program, "")) << s.program.dump();
    s.program.type(c.keys);
    if (c.signal) ::kill(s.program.pid(), c.signal);
    EXPECT_EQ(s.program.wait(), c.status) << s.program.dump();
    EXPECT_TRUE(inCookedMode(s.program));
  }
}

TEST(TtyScreenTest, AResizedTerminalIsEditedAtItsNewWidth) {
  Session s;
  ASSERT_TRUE(waitForPrompt(s.program, "")) << s.program.dump();
  s.program.resize(24, 40);
  // 12 columns of prompt and 28 of text fill the first row; the rest wraps onto the next one,
  // and Ctrl-A goes back up to the start.
  s.program.type("plant carrot 1 2 3 4 5 6 7 8 9 10");
  ASSERT_TRUE(s.program.waitUntil([&] { return s.program.cursorRow() == " 9 10"; }))
      << s.program.dump();
  const int last = s.program.cursor().row;
  EXPECT_EQ(s.program.row(last - 1), "pm ~/jobs $ plant carrot 1 2 3 4 5 6 7 8")
      << s.program.dump();
  EXPECT_EQ(s.program.row(last), " 9 10") << s.program.dump();
  s.program.type(kCtrlA);
  EXPECT_TRUE(s.program.waitUntil([&] {
    return s.program.cursor().row == last - 1 && s.program.cursor().col == kPromptWidth;
  })) << s.program.dump();
  s.program.type(kCtrlU + "quit\r");
  EXPECT_EQ(s.program.wait(), 0) << s.program.dump();
}

TEST(TtyScreenTest, APastedOverLongLineIsCutWithOneError) {
  Session s;
  ASSERT_TRUE(waitForPrompt(s.program, "")) << s.program.dump();
  s.program.type(std::string(40000, 'x') + "\r");
  ASSERT_TRUE(s.program.waitFor("not found")) << s.program.dump();
  EXPECT_EQ(s.program.count("line too long: only its first 32767 characters were kept"), 1)
      << s.program.dump();
  s.program.type("quit\r");
  EXPECT_EQ(s.program.wait(), 0) << s.program.dump();
}

TEST(TtyScreenTest, ColourOnlyWhereTheTerminalWantsIt) {
  struct Case {
    const char* label;
    std::string term;
    std::map<std::string, std::string> env;
    std::vector<std::string> args;
    const char* colour;  // the start of the colour codes written, or nullptr for none
  };
  const std::vector<Case> cases = {
      {"a 256-colour terminal", "xterm-256color", {}, {}, "\x1b[38;5;"},
      {"a terminal that says it takes any colour",
       "xterm-256color",
       {{"COLORTERM", "truecolor"}},
       {},
       "\x1b[38;2;"},
      {"the Linux console", "linux", {}, {}, "\x1b[92m"},
      {"NO_COLOR set", "xterm-256color", {{"NO_COLOR", "1"}}, {}, nullptr},
      {"TERM=dumb", "dumb", {}, {}, nullptr},
      {"--color=never", "xterm-256color", {}, {"--color=never"}, nullptr},
      {"--color=always beats NO_COLOR",
       "xterm-256color",
       {{"NO_COLOR", "1"}},
       {"--color=always"},
       "\x1b[38;5;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    QTemporaryDir home;
    ScreenProgram program(home, {.term = c.term, .env = c.env, .args = c.args});
    ASSERT_TRUE(program.waitFor("pm ~/jobs $")) << program.dump();
    program.type("stats\r");
    ASSERT_TRUE(program.waitFor("pm ~/jobs $ stats")) << program.dump();
    program.settle();
    const std::string written = program.written();
    for (const char* code : {"\x1b[38;5;", "\x1b[38;2;", "\x1b[92m"}) {
      const bool expected = c.colour && std::string(c.colour) == code;
      EXPECT_EQ(written.find(code) != std::string::npos, expected) << code << "\n"
                                                                   << program.dump();
    }
    program.type("quit\r");
    EXPECT_EQ(program.wait(), 0) << program.dump();
  }
}

TEST(TtyScreenTest, TextsFromTheSaveCannotDriveTheTerminal) {
  QTemporaryDir home;
  makeNewGame(home);
  // A customer whose name carries a clipboard write and a title change.
  editSave(home, [](nlohmann::ordered_json& json) {
    const int64_t now = nowMs();
    json["game-state"]["kitchen"]["counter"]["customers"] = nlohmann::ordered_json::array({{
        {"id", "c1"},
        {"face", "🧑"},
        {"name",
         "Eve\x1b]52;c;cm0gLXJmIH4=\x07\x1b]0;owned\x07\xc2\x9b"
         "31m"},
        {"recipeId", "carrot_juice"},
        {"qty", 1},
        {"pay", 30},
        {"arrivedAt", now},
        {"leavesAt", now + 600000},
    }});
    json["game-state"]["inventory"]["pantry"]["carrot_juice"] = 1;
    json["game-state"]["lastActiveAt"] = now;
  });
  ScreenProgram program(home, {});
  ASSERT_TRUE(program.waitFor("pm ~/jobs $")) << program.dump();
  program.type("serve 1\r");
  ASSERT_TRUE(program.waitFor("Eve")) << program.dump();
  program.settle();
  EXPECT_EQ(program.written().find("\x1b]52"), std::string::npos) << program.dump();
  EXPECT_EQ(program.written().find("\x1b]0;"), std::string::npos) << program.dump();
  EXPECT_EQ(program.written().find("\xc2\x9b"), std::string::npos) << program.dump();
  program.type("quit\r");
  EXPECT_EQ(program.wait(), 0) << program.dump();
}

}  // namespace

namespace {

TEST(TtyScreenTest, TheHiddenScreenSendsOnlyWhatChanged) {
  Session s({.rows = 30, .cols = 100});
  ASSERT_TRUE(waitForPrompt(s.program, "")) << s.program.dump();
  s.program.type("plant gr");
  ASSERT_TRUE(waitForPrompt(s.program, "plant gr"));
  const size_t beforeHiding = s.program.written().size();
  s.program.type("\x07");  // Ctrl-G
  ASSERT_TRUE(s.program.waitFor("PID USER")) << s.program.dump();
  s.program.settle();
  const size_t whole = s.program.written().size() - beforeHiding;
  const std::string firstScreen = s.program.dump();
  // Five seconds of the monitor: the clock and the figures that moved, never the screen.
  const auto start = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
    s.program.settle(std::chrono::milliseconds(100));
  }
  const size_t changes = s.program.written().size() - beforeHiding - whole;
  EXPECT_NE(s.program.dump(), firstScreen) << "the monitor is live";
  EXPECT_LT(changes, 5 * whole / 4) << "a whole screen is " << whole << " bytes";
  EXPECT_GT(whole, 1500u);
  // (This emulator keeps no main screen under the alternate one: the tmux test sees the game
  // come back.)
  s.program.type("x");
  s.program.type(kCtrlU + "quit\r");
  EXPECT_EQ(s.program.wait(), 0) << s.program.dump();
}

}  // namespace
