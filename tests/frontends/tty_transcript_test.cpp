// SPDX-License-Identifier: GPL-3.0-or-later
// Transcripts of the built terminal program: lines piped on standard input, the printed log
// checked, on a data directory of its own.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

struct TtyRun {
  int exitCode = -1;
  std::vector<std::string> lines;  // standard output, one entry per line
  std::string errors;
};

// The world tick of a program started with kQuickTick set: twenty times a second, so a test sees
// several ticks go by in a moment.
constexpr int kQuickTickMs = 50;
const std::pair<QString, QString> kQuickTick{"HEDGELOOM_TICK_MS", QString::number(kQuickTickMs)};
// Long enough for ten quick ticks.
constexpr int kTenQuickTicksMs = 10 * kQuickTickMs;

// Starts the program in `process` on the data directory of `home`, with the platform language
// of `lang`.
void startTty(QProcess& process, const QTemporaryDir& home, const QString& lang,
              const QStringList& args, bool quickTick = false) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  if (quickTick) env.insert(kQuickTick.first, kQuickTick.second);
  env.insert("XDG_DATA_HOME", home.path() + "/data");
  env.insert("HOME", home.path());
  env.insert("LANG", lang);
  env.remove("LC_ALL");
  process.setProcessEnvironment(env);
  process.start(HEDGELOOM_TTY_PROGRAM, args);
  EXPECT_TRUE(process.waitForStarted());
}

// Runs the program to its end with `input` on standard input.
TtyRun runTty(const QTemporaryDir& home, const std::string& input, const QStringList& args = {},
              const QString& lang = "en_US.UTF-8") {
  QProcess process;
  startTty(process, home, lang, args);
  process.write(input.data(), static_cast<qint64>(input.size()));
  process.closeWriteChannel();
  EXPECT_TRUE(process.waitForFinished(30000));
  TtyRun run;
  run.exitCode = process.exitCode();
  run.errors = process.readAllStandardError().toStdString();
  const QString out = QString::fromUtf8(process.readAllStandardOutput());
  for (const QString& line : out.split('\n', Qt::SkipEmptyParts))
    run.lines.push_back(line.toStdString());
  return run;
}

// Whether `wanted` appear in `lines` in this order (other lines may come between them).
::testing::AssertionResult appearInOrder(const std::vector<std::string>& lines,
                                         const std::vector<std::string>& wanted) {
  size_t next = 0;
  for (const std::string& line : lines) {
    if (next < wanted.size() && line == wanted[next]) ++next;
  }
  if (next == wanted.size()) return ::testing::AssertionSuccess();
  std::string shown;
  for (const std::string& line : lines) shown += "\n  " + line;
  return ::testing::AssertionFailure() << "missing \"" << wanted[next] << "\" in:" << shown;
}

bool contains(const std::vector<std::string>& lines, const std::string& text) {
  for (const std::string& line : lines) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

// Runs the program with the platform language of `lang` (such as "pl_PL.UTF-8") and standard
// input left open until some output line holds `until`, then leaves with "quit". With no `until`
// it ticks quickly and leaves once ten ticks have had the time to run.
TtyRun runTtyUntil(const QTemporaryDir& home, const char* lang,
                   const std::optional<std::string>& until) {
  QProcess process;
  startTty(process, home, lang, {}, true);
  QByteArray out;
  QElapsedTimer clock;
  clock.start();
  // The tick runs from before the banner is printed, so the quick ticks are counted from its
  // first bytes.
  std::optional<qint64> bannerAt;
  while (clock.elapsed() < 20000) {
    process.waitForReadyRead(10);
    out += process.readAllStandardOutput();
    if (until && out.toStdString().find(*until) != std::string::npos) break;
    if (!until && !bannerAt && !out.isEmpty()) bannerAt = clock.elapsed();
    if (bannerAt && clock.elapsed() - *bannerAt >= kTenQuickTicksMs) break;
  }
  process.write("quit\n");
  process.closeWriteChannel();
  EXPECT_TRUE(process.waitForFinished(30000));
  out += process.readAllStandardOutput();
  TtyRun run;
  run.exitCode = process.exitCode();
  run.errors = process.readAllStandardError().toStdString();
  for (const QString& line : QString::fromUtf8(out).split('\n', Qt::SkipEmptyParts))
    run.lines.push_back(line.toStdString());
  return run;
}

int64_t nowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Rewrites the saved game of `home` as if the player had left `awayMs` ago: two carrots ripe on
// the first two plots, a good carrot juice done on burner 1, and a guest whose patience ran out
// while the game was closed. The weather period lasts beyond the start, so it does not turn.
void leaveTheGame(const QTemporaryDir& home, int64_t awayMs) {
  QFile file(home.path() + "/data/hedgeloom/hedgeloom-state-v11.json");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  nlohmann::ordered_json json = nlohmann::ordered_json::parse(file.readAll().toStdString());
  file.close();
  nlohmann::ordered_json& game = json["game-state"];
  const int64_t now = nowMs();
  const int64_t left = now - awayMs;
  for (int plot = 0; plot < 2; ++plot) {
    game["slots"][plot] = {
        {"type", "plant"}, {"soilId", "loam"},    {"moodId", "fresh"},
        {"moodAt", left},  {"plantId", "carrot"}, {"plantedAt", left - 1000},
        {"waters", 0},     {"fert", false},       {"pest", false},
    };
  }
  game["kitchen"]["burners"][0] = {
      {"recipeId", "carrot_juice"}, {"startedAt", left - 75000}, {"readyAt", left},
      {"notified", false},          {"succeeded", true},
  };
  game["kitchen"]["counter"]["customers"] = nlohmann::ordered_json::array({{
      {"id", "c1"},
      {"face", "🧑"},
      {"name", "Olek"},
      {"recipeId", "carrot_juice"},
      {"qty", 1},
      {"pay", 18},
      {"arrivedAt", left - 60000},
      {"leavesAt", left + 60000},
  }});
  game["kitchen"]["counter"]["nextAt"] = now + 3600000;
  game["weather"]["nextAt"] = now + 3600000;
  game["lastActiveAt"] = left;
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(QByteArray::fromStdString(json.dump(2)));
}

TEST(TtyTranscriptTest, ScriptedRunsEachLineAndStopsAtTheLeavingWord) {
  struct Case {
    const char* label;
    std::string input;
    QStringList args;
    std::vector<std::string> expected;
    std::string absent;  // printed by no line
  };
  const std::vector<Case> cases = {
      {"boot lines, then commands in order",
       "zoom\nzoom 125\nzoom\n",
       {},
       {"proc-monitor online", "save: file · plant from stock · dig: confirm or click again",
        "$ zoom", "zoom 100% · options: 100 125 150 175", "$ zoom 125", "zoom → 125%", "$ zoom",
        "zoom 125% · options: 100 125 150 175"},
       "\x1b["},
      {"kinds before each line",
       "zoom 150\n",
       {"--kinds"},
       {"system\tproc-monitor online", "cmd\t$ zoom 150", "success\tzoom → 150%"},
       "\x1b["},
      {"quit ends the script", "zoom 150\n  QUIT \nzoom 175\n", {}, {"$ zoom 150"}, "zoom 175"},
      {"exit ends the script", "exit\nzoom 175\n", {}, {"proc-monitor online"}, "zoom 175"},
      {"a last line without a newline still runs", "zoom 175", {}, {"$ zoom 175"}, "\x1b["},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const TtyRun run = runTty(home, c.input, c.args);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_TRUE(appearInOrder(run.lines, c.expected));
    EXPECT_FALSE(contains(run.lines, c.absent));
  }
}

// A script reading --kinds output tells every line apart: the log's own kinds, "tab" for the rows
// of a tab a command opened, "note" for what the terminal itself says (that zoom is the
// window's), in the game's language.
TEST(TtyTranscriptTest, KindsNameTabRowsAndTheTerminalsNotes) {
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  const TtyRun run = runTty(
      home, "tools upgrades\nzoom 125\nstats\nlang pl\nsize 150\nzoom nonsense\n", {"--kinds"});
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  const std::vector<std::string> kinds = {"cmd",     "dim",   "system", "success",
                                          "warning", "error", "tab",    "note"};
  int tabRows = 0;
  for (const std::string& line : run.lines) {
    const std::string kind = line.substr(0, line.find('\t'));
    EXPECT_NE(line.find('\t'), std::string::npos) << line;
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), kind), kinds.end()) << line;
    tabRows += kind == "tab";
  }
  EXPECT_GT(tabRows, 3);
  EXPECT_TRUE(appearInOrder(
      run.lines,
      {"cmd\t$ tools upgrades", "cmd\t$ zoom 125", "success\tzoom → 125%",
       "note\tzoom sizes the window only; here, use your terminal's own zoom", "cmd\t$ stats",
       "cmd\t$ size 150",
       "note\tzoom zmienia tylko rozmiar okna; tutaj użyj powiększenia swojego terminala",
       "cmd\t$ zoom nonsense",
       "note\tzoom zmienia tylko rozmiar okna; tutaj użyj powiększenia swojego terminala"}));
  // A tab's rows come right after its command's lines, before the next command.
  const auto at = [&](const std::string& text) {
    return std::find(run.lines.begin(), run.lines.end(), text) - run.lines.begin();
  };
  for (auto i = at("cmd\t$ tools upgrades"); i < at("cmd\t$ zoom 125"); ++i) {
    EXPECT_FALSE(run.lines[static_cast<size_t>(i)].starts_with("note"))
        << run.lines[static_cast<size_t>(i)];
  }
  EXPECT_TRUE(run.lines[static_cast<size_t>(at("cmd\t$ zoom 125") - 1)].starts_with("tab\t"));
  // Only the zoom commands get the note; without --kinds it is a plain line.
  int notes = 0;
  for (const std::string& line : run.lines) notes += line.starts_with("note\t");
  EXPECT_EQ(notes, 3);
  const TtyRun plain = runTty(home, "zoom 100\n");
  EXPECT_TRUE(appearInOrder(plain.lines, {"$ zoom 100", "zoom → 100%",
                                          "zoom zmienia tylko rozmiar okna; tutaj użyj "
                                          "powiększenia swojego terminala"}));
}

TEST(TtyTranscriptTest, TheSaveFileCarriesOverToTheNextRun) {
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  const TtyRun first = runTty(home, "lang pl\n");
  EXPECT_EQ(first.exitCode, 0) << first.errors;
  EXPECT_TRUE(QFile::exists(home.path() + "/data/hedgeloom/hedgeloom-state-v11.json"));

  const TtyRun second = runTty(home, "lang\n");
  EXPECT_EQ(second.exitCode, 0) << second.errors;
  EXPECT_TRUE(appearInOrder(
      second.lines, {"proc-monitor online",
                     "zapis: plik · sadź z zapasu · dig: confirm lub klik ponownie", "$ lang"}));
}

// The terminal program on a wall clock of its own, moved through libfaketime while it runs; timers
// keep their monotonic pace.
class FakeClockTty {
 public:
  static bool available() { return QFile::exists(kLibrary); }

  FakeClockTty() {
    setOffset("+0\n");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", home_.path() + "/data");
    env.insert("HOME", home_.path());
    env.insert("LANG", "en_US.UTF-8");
    env.remove("LC_ALL");
    env.insert("LD_PRELOAD", kLibrary);
    env.insert("FAKETIME_TIMESTAMP_FILE", offsetFile());
    env.insert("FAKETIME_NO_CACHE", "1");
    env.insert("FAKETIME_DONT_FAKE_MONOTONIC", "1");
    env.insert(kQuickTick.first, kQuickTick.second);
    // The sanitizer's runtime is not first among the libraries once another one is preloaded.
    env.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS") + ":verify_asan_link_order=0");
    process.setProcessEnvironment(env);
    process.start(HEDGELOOM_TTY_PROGRAM, {});
    EXPECT_TRUE(process.waitForStarted());
  }

  // Moves the clock: "+20m", "-1d" (from the real clock).
  void setOffset(const char* offset) {
    QFile file(offsetFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(offset);
  }

  // Reads the output for up to `ms`; whether `text` appeared in it, since the start or since
  // `from`.
  bool waitFor(const std::string& text, int ms, std::size_t from = 0) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
      process.waitForReadyRead(100);
      out += process.readAllStandardOutput().toStdString();
      if (out.find(text, from) != std::string::npos) return true;
    }
    return false;
  }

  void type(const std::string& line) { process.write((line + "\n").c_str()); }

  // Quits and returns the exit status.
  int quit() {
    type("quit");
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(30000));
    out += process.readAllStandardOutput().toStdString();
    return process.exitCode();
  }

  QProcess process;
  std::string out;

 private:
  static constexpr const char* kLibrary = "/usr/lib/x86_64-linux-gnu/faketime/libfaketimeMT.so.1";
  QString offsetFile() const { return home_.path() + "/clock-offset"; }
  QTemporaryDir home_;
};

// The wall clock moves 20 minutes on while the game runs (a laptop suspended with the game open),
// through libfaketime: the next tick catches up and the player reads what happened, once.
TEST(TtyTranscriptTest, AGapWhileTheGameRunsIsSummedUpAsAnAbsence) {
  if (!FakeClockTty::available())
    GTEST_SKIP() << "libfaketime is needed (scripts/setup installs it)";
  FakeClockTty tty;
  ASSERT_TRUE(tty.waitFor("save: file", 30000)) << tty.out;
  // Ten ticks at a steady pace first: no summary.
  ASSERT_FALSE(tty.waitFor("while you were away", kTenQuickTicksMs)) << tty.out;
  tty.setOffset("+20m\n");
  EXPECT_TRUE(tty.waitFor("while you were away 20m", 20000)) << tty.out;
  // Told once, however many ticks follow.
  tty.waitFor("never printed", kTenQuickTicksMs);
  EXPECT_EQ(tty.quit(), 0) << tty.process.readAllStandardError().toStdString();
  std::size_t summaries = 0;
  for (std::size_t at = tty.out.find("while you were away"); at != std::string::npos;
       at = tty.out.find("while you were away", at + 1)) {
    ++summaries;
  }
  EXPECT_EQ(summaries, 1u) << tty.out;
}

// A regression: the clock set back a day while the game ran left every crop showing a day more to
// grow and the weather changing in a day, until a restart. The game goes on as it was.
TEST(TtyTranscriptTest, AClockSetBackWhileTheGameRunsFreezesNothing) {
  if (!FakeClockTty::available())
    GTEST_SKIP() << "libfaketime is needed (scripts/setup installs it)";
  FakeClockTty tty;
  ASSERT_TRUE(tty.waitFor("save: file", 30000)) << tty.out;
  // The field is laid out at random: grass goes on the first plot that stats does not list.
  tty.type("stats");
  ASSERT_TRUE(tty.waitFor("kitchen: served", 10000)) << tty.out;
  tty.waitFor("never printed", 300);
  int plot = 1;
  while (tty.out.find("  [" + std::to_string(plot) + "] ") != std::string::npos) ++plot;
  const std::string number = std::to_string(plot);
  tty.type("plant grass " + number);
  ASSERT_TRUE(tty.waitFor("$ plant grass " + number, 10000)) << tty.out;
  tty.waitFor("never printed", 1500);
  tty.setOffset("-1d\n");
  tty.waitFor("never printed", 2500);  // the ticks after the jump
  const std::size_t from = tty.out.size();
  tty.type("stats");
  tty.type("weather");
  ASSERT_TRUE(tty.waitFor("changes in", 10000, from)) << tty.out;
  const std::string after = tty.out.substr(from);
  // Grass takes a minute or two (no hours); the weather changes every five.
  EXPECT_TRUE(std::regex_search(
      after, std::regex(R"(\[)" + number + R"(\] 🌱 Grass · ([0-9]+s|[12]m[0-9]*s?) )")))
      << after;
  EXPECT_TRUE(std::regex_search(after, std::regex("changes in [0-4]m[0-9]+s"))) << after;
  EXPECT_EQ(tty.quit(), 0) << tty.process.readAllStandardError().toStdString();
}

// A script piped in five hours after the last run (the clock moved on through libfaketime): its
// first commands meet the world as it is now. The guest whose patience ran out while the game was
// closed has left before `serve` runs, and the weather has turned.
TEST(TtyTranscriptTest, TheFirstCommandsMeetTheWorldCaughtUp) {
  const QString faketime = "/usr/lib/x86_64-linux-gnu/faketime/libfaketimeMT.so.1";
  if (!QFile::exists(faketime)) GTEST_SKIP() << "libfaketime is needed (scripts/setup installs it)";
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  ASSERT_EQ(runTty(home, "quit\n").exitCode, 0);
  leaveTheGame(home, 0);
  const QString offsetFile = home.path() + "/clock-offset";
  {
    QFile file(offsetFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("+5h\n");
  }
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("XDG_DATA_HOME", home.path() + "/data");
  env.insert("HOME", home.path());
  env.insert("LANG", "en_US.UTF-8");
  env.remove("LC_ALL");
  env.insert("LD_PRELOAD", faketime);
  env.insert("FAKETIME_TIMESTAMP_FILE", offsetFile);
  env.insert("FAKETIME_NO_CACHE", "1");
  env.insert("FAKETIME_DONT_FAKE_MONOTONIC", "1");
  env.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS") + ":verify_asan_link_order=0");
  process.setProcessEnvironment(env);
  process.start(HEDGELOOM_TTY_PROGRAM, {});
  ASSERT_TRUE(process.waitForStarted());
  process.write("claim\nkitchen counter\nserve\nweather\n");
  process.closeWriteChannel();
  ASSERT_TRUE(process.waitForFinished(30000));
  EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
  std::vector<std::string> lines;
  for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split('\n'))
    lines.push_back(line.toStdString());
  EXPECT_TRUE(
      appearInOrder(lines, {"🧑 Olek left hungry — wanted 🧃", "$ claim", "$ serve"}));
  const auto first = [&](const std::string& text) {
    return std::find_if(lines.begin(), lines.end(),
                        [&](const std::string& line) { return line.starts_with(text); }) -
           lines.begin();
  };
  EXPECT_LT(first("while you were away 5h0m"), first("$ claim"));
  EXPECT_FALSE(contains(lines, "Olek got")) << "served a guest who had left";
  EXPECT_FALSE(contains(lines, "changes in 0s"));
}

TEST(TtyTranscriptTest, AReturningPlayerIsToldWhatHappenedWhileAway) {
  constexpr int64_t kMinute = 60000;
  struct Case {
    const char* label;
    const char* lang;
    std::optional<int64_t> awayMs;  // none: a new game
    std::vector<std::string> expected;
  };
  const std::string saveEn = "save: file · plant from stock · dig: confirm or click again";
  const std::string savePl = "zapis: plik · sadź z zapasu · dig: confirm lub klik ponownie";
  const std::string leftEn = "🧑 Olek left hungry — wanted 🧃";
  const std::string leftPl = "🧑 Olek odszedł głodny — chciał 🧃";
  const std::vector<Case> cases = {
      {"three hours, English",
       "en_US.UTF-8",
       180 * kMinute,
       {saveEn, leftEn,
        "while you were away 3h0m: 🧺 2 plots ready · 🍲 1 dish ready · 🚶 1 guest left"}},
      {"two days, English",
       "en_US.UTF-8",
       2880 * kMinute,
       {saveEn, leftEn,
        "while you were away 48h0m: 🧺 2 plots ready · 🍲 1 dish ready · 🚶 1 guest left"}},
      {"three hours, Polish",
       "pl_PL.UTF-8",
       180 * kMinute,
       {savePl, leftPl,
        "gdy cię nie było 3h0m: 🧺 2 poletka gotowe · 🍲 1 danie gotowe · 🚶 1 gość "
        "odszedł"}},
      {"two days, Polish",
       "pl_PL.UTF-8",
       2880 * kMinute,
       {savePl, leftPl,
        "gdy cię nie było 48h0m: 🧺 2 poletka gotowe · 🍲 1 danie gotowe · 🚶 1 gość "
        "odszedł"}},
      {"five minutes: the catch-up, but no summary", "en_US.UTF-8", 5 * kMinute, {saveEn, leftEn}},
      {"a new game", "en_US.UTF-8", std::nullopt, {"proc-monitor online", saveEn}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    if (c.awayMs) {
      ASSERT_EQ(runTty(home, "quit\n").exitCode, 0);
      leaveTheGame(home, *c.awayMs);
    }
    // The last expected line shows that the first tick has run; a new game waits it out.
    const std::optional<std::string> until =
        c.awayMs ? std::optional<std::string>(c.expected.back()) : std::nullopt;
    const TtyRun run = runTtyUntil(home, c.lang, until);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_TRUE(appearInOrder(run.lines, c.expected));
    // Said once after a long absence; never after a short one or for a new game.
    int summaries = 0;
    for (const std::string& line : run.lines) {
      if (line.starts_with("while you were away") || line.starts_with("gdy cię nie było"))
        ++summaries;
    }
    EXPECT_EQ(summaries, c.awayMs && *c.awayMs >= 10 * kMinute ? 1 : 0);
  }
}

TEST(CommandLineTest, BothProgramsKeepTheUsualOptions) {
  struct Case {
    const char* label;
    const char* program;
    QStringList args;
    int exitCode;
    std::string out;       // standard output holds this
    std::string errors;    // standard error holds this
    bool display = false;  // started where the window can open (offscreen)
  };
  const std::vector<Case> cases = {
      {"terminal help", HEDGELOOM_TTY_PROGRAM, {"--help"}, 0, "--color <when>", ""},
      {"terminal version", HEDGELOOM_TTY_PROGRAM, {"--version"}, 0, "hedgeloom-tty 1.1.0", ""},
      {"terminal unknown option",
       HEDGELOOM_TTY_PROGRAM,
       {"--window"},
       2,
       "",
       "hedgeloom-tty: Unknown option 'window'."},
      {"terminal bad colour choice",
       HEDGELOOM_TTY_PROGRAM,
       {"--color=sometimes"},
       2,
       "",
       "--color takes auto, always or never, not 'sometimes'"},
      {"terminal stray argument",
       HEDGELOOM_TTY_PROGRAM,
       {"save.json"},
       2,
       "",
       "unexpected argument 'save.json'"},
      {"window help", HEDGELOOM_WINDOW_PROGRAM, {"--help"}, 0, "Usage: hedgeloom [options]", ""},
      {"window version", HEDGELOOM_WINDOW_PROGRAM, {"-v"}, 0, "hedgeloom 1.1.0", ""},
      {"window help among the toolkit's options",
       HEDGELOOM_WINDOW_PROGRAM,
       {"-platform", "offscreen", "--help"},
       0,
       "--version",
       ""},
      {"window unknown option",
       HEDGELOOM_WINDOW_PROGRAM,
       {"--kinds"},
       2,
       "",
       "hedgeloom: Unknown option 'kinds'.",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", home.path() + "/data");
    env.insert("HOME", home.path());
    // Options are read before the window looks for a display.
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    if (c.display) env.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(env);
    process.start(c.program, c.args);
    ASSERT_TRUE(process.waitForFinished(30000));
    const std::string out = process.readAllStandardOutput().toStdString();
    const std::string errors = process.readAllStandardError().toStdString();
    EXPECT_EQ(process.exitCode(), c.exitCode) << out << errors;
    EXPECT_NE(out.find(c.out), std::string::npos) << out;
    EXPECT_NE(errors.find(c.errors), std::string::npos) << errors;
    // Nothing was started: no save file.
    EXPECT_FALSE(QDir(home.path() + "/data/hedgeloom").exists("hedgeloom-state-v11.json"));
  }
}

TEST(TtyTranscriptTest, OverLongLinesAreCutWithOneErrorAndTheGameGoesOn) {
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  // 100 000 characters without a line end, then a command.
  const std::string input = std::string(100000, 'x') + "\nweather\n";
  const TtyRun run = runTty(home, input);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  int errors = 0;
  for (const std::string& line : run.lines) {
    errors += line == "line too long: only its first 32767 characters were kept";
  }
  EXPECT_EQ(errors, 1);
  EXPECT_TRUE(contains(run.lines, "$ weather"));
  EXPECT_TRUE(contains(run.lines, "changes in"));
}

TEST(TtyTranscriptTest, ASecondCopyLeavesWithoutWritingAndSaysWhyInThePlayersLanguage) {
  struct Case {
    const char* label;
    std::optional<std::string> saved;  // the save file's content, or no file
    QString lang;                      // the system's language
    std::string message;
  };
  const std::vector<Case> cases = {
      {"no save yet, English system", std::nullopt, "en_US.UTF-8",
       ": the game is already running in another window or terminal\n"},
      {"no save yet, Polish system", std::nullopt, "pl_PL.UTF-8",
       ": gra jest już uruchomiona w innym oknie lub terminalu\n"},
      {"Polish saved, English system", R"({"meta": {"locale": "pl"}})", "en_US.UTF-8",
       ": gra jest już uruchomiona w innym oknie lub terminalu\n"},
      {"English saved, Polish system", R"({"meta": {"locale": "en"}})", "pl_PL.UTF-8",
       ": the game is already running in another window or terminal\n"},
      {"unreadable save, English system", "{not json", "en_US.UTF-8",
       ": the game is already running in another window or terminal\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // This test process stands in for the copy that is already running.
    ASSERT_TRUE(QDir().mkpath(home.path() + "/data/hedgeloom"));
    const std::string save =
        (home.path() + "/data/hedgeloom/hedgeloom-state-v11.json").toStdString();
    if (c.saved) {
      QFile file(QString::fromStdString(save));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(c.saved->data(), static_cast<qint64>(c.saved->size()));
    }
    const int fd = ::open((save + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);

    const TtyRun run = runTty(home, "zoom 125\n", {}, c.lang);
    ::close(fd);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errors.ends_with(c.message)) << run.errors;
    EXPECT_TRUE(run.lines.empty());
    // The running copy's file is left exactly as it was, and nothing is written beside it.
    QFile file(QString::fromStdString(save));
    if (c.saved) {
      ASSERT_TRUE(file.open(QIODevice::ReadOnly));
      EXPECT_EQ(file.readAll().toStdString(), *c.saved);
    } else {
      EXPECT_FALSE(file.exists());
    }
    EXPECT_EQ(QDir(home.path() + "/data/hedgeloom").entryList(QDir::Files | QDir::Hidden).size(),
              c.saved ? 2 : 1);
  }
}

// A small file system of its own (tmpfs), unmounted at the end; needs root.
class SmallFileSystem {
 public:
  explicit SmallFileSystem(const QString& folder) : folder_(folder) {
    QDir().mkpath(folder);
    mounted_ = QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=256k", "tmpfs", folder}) == 0;
  }
  ~SmallFileSystem() {
    if (mounted_) QProcess::execute("umount", {folder_});
  }
  SmallFileSystem(const SmallFileSystem&) = delete;
  SmallFileSystem& operator=(const SmallFileSystem&) = delete;
  bool mounted() const { return mounted_; }
  // Fills what is left of it.
  void fill() const {
    QFile filler(folder_ + "/filler");
    if (!filler.open(QIODevice::WriteOnly)) return;
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size() && filler.flush()) {
    }
  }

 private:
  QString folder_;
  bool mounted_ = false;
};

// A regression: with the disk full, "quit" ended the terminal version with status 0 and no word,
// and the last changes were not in the save. Now it says so on standard error and exits 1.
TEST(TtyTranscriptTest, AQuitWhileSavesFailSaysTheChangesAreLostAndFails) {
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  const SmallFileSystem disk(home.path() + "/data");
  if (!disk.mounted()) GTEST_SKIP() << "mounting a tmpfs needs root";
  ASSERT_EQ(runTty(home, "quit\n").exitCode, 0);
  disk.fill();

  const TtyRun full = runTty(home, "buy grass\nquit\n");
  EXPECT_EQ(full.exitCode, 1);
  EXPECT_TRUE(full.errors.ends_with(": the last changes could not be saved to " +
                                    home.path().toStdString() +
                                    "/data/hedgeloom/hedgeloom-state-v11.json and are lost\n"))
      << full.errors;
  // Saving that works again by the end loses nothing and says nothing.
  QFile::remove(home.path() + "/data/filler");
  const TtyRun freed = runTty(home, "buy grass\nquit\n");
  EXPECT_EQ(freed.exitCode, 0);
  EXPECT_EQ(freed.errors, "");
}

// A regression: on a slow disk "quit" took half a minute showing nothing, and a start meanwhile
// said "already running". Now the quitting copy says "saving…" and keeps the lock until the file
// is written, and a start waits for it, says so, and finds the change.
TEST(TtyTranscriptTest, AQuitOnASlowDiskSaysSavingAndAStartMeanwhileWaitsForIt) {
  if (QStandardPaths::findExecutable("strace").isEmpty()) {
    GTEST_SKIP() << "strace is needed (scripts/setup installs it)";
  }
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  ASSERT_EQ(runTty(home, "quit\n").exitCode, 0);

  QProcess slow;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("XDG_DATA_HOME", home.path() + "/data");
  env.insert("HOME", home.path());
  env.insert("LANG", "en_US.UTF-8");
  env.remove("LC_ALL");
  // The leak checker does not run under a tracer.
  env.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS") + ":detect_leaks=0");
  slow.setProcessEnvironment(env);
  // Every fsync of the game takes two seconds.
  slow.start("strace", {"-f", "-o", "/dev/null", "-e", "trace=fsync", "-e",
                        "inject=fsync:delay_exit=2000000", HEDGELOOM_TTY_PROGRAM});
  ASSERT_TRUE(slow.waitForStarted());
  std::string out;
  const auto waitFor = [&](const std::string& text, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
      slow.waitForReadyRead(100);
      out += slow.readAllStandardOutput().toStdString();
      if (out.find(text) != std::string::npos) return true;
    }
    return false;
  };
  ASSERT_TRUE(waitFor("save: file", 30000)) << out;
  slow.write("buy grass\nquit\n");
  slow.closeWriteChannel();
  ASSERT_TRUE(waitFor("saving…", 10000)) << out;
  EXPECT_EQ(slow.state(), QProcess::Running) << "still writing";

  const TtyRun next = runTty(home, "inv\nquit\n");
  EXPECT_TRUE(next.errors.ends_with(": waiting for the other copy of the game to finish saving…\n"))
      << next.errors;
  EXPECT_EQ(next.exitCode, 0);
  ASSERT_TRUE(slow.waitForFinished(30000));
  EXPECT_EQ(slow.exitCode(), 0) << slow.readAllStandardError().toStdString();
  EXPECT_TRUE(appearInOrder(next.lines, {"$ inv"})) << "the second copy played";
  std::string stock;
  for (const std::string& line : next.lines) {
    if (line.find("🌱 grass") != std::string::npos) stock = line;
  }
  EXPECT_NE(stock.find("×7"), std::string::npos) << "the first copy's purchase: " << stock;
}

TEST(TtyTranscriptTest, ASaveThatCannotBeReadIsToldOnceInThePlayersLanguageAndKept) {
  // A game as the program writes it, to spoil in each case.
  QTemporaryDir first;
  ASSERT_TRUE(first.isValid());
  ASSERT_EQ(runTty(first, "").exitCode, 0);
  QFile made(first.path() + "/data/hedgeloom/hedgeloom-state-v11.json");
  ASSERT_TRUE(made.open(QIODevice::ReadOnly));
  const nlohmann::ordered_json good = nlohmann::ordered_json::parse(made.readAll().toStdString());

  const auto tooManySlots = [&] {
    nlohmann::ordered_json spoiled = good;
    nlohmann::ordered_json& slots = spoiled["game-state"]["slots"];
    while (slots.size() < 5024) slots.push_back(slots[0]);
    return spoiled.dump();
  };
  const auto tooDeep = [&] {
    nlohmann::ordered_json spoiled = good;
    spoiled["game-state"]["note"] = nlohmann::ordered_json::array();
    std::string text = spoiled.dump();
    const std::string mark = "\"note\":[]";
    text.replace(text.find(mark), mark.size(),
                 "\"note\":" + std::string(5000, '[') + std::string(5000, ']'));
    return text;
  };
  const auto twoGames = [&] {
    const std::string game = good["game-state"].dump();
    return "{\"game-state\":" + game + ",\"game-state\":" + game + "}";
  };
  struct Case {
    const char* label;
    std::string saved;
    QString lang;
    std::string before;  // the line up to the copy's name, which holds the time
    std::string after;
  };
  const std::string en = " could not be read: it was kept as ";
  const std::vector<Case> cases = {
      {"not JSON", "{not json", "en_US.UTF-8", en, ", and a new game started"},
      {"nested deeper than the limit", tooDeep(), "en_US.UTF-8", en, ", and a new game started"},
      {"the game twice", twoGames(), "en_US.UTF-8", en, ", and a new game started"},
      {"5 024 slots", tooManySlots(), "en_US.UTF-8", en, ", and a new game started"},
      {"5 024 slots, Polish system", tooManySlots(), "pl_PL.UTF-8", ": zachowano ją jako ",
       " i zaczęła się nowa gra"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    ASSERT_TRUE(QDir().mkpath(home.path() + "/data/hedgeloom"));
    const QString save = home.path() + "/data/hedgeloom/hedgeloom-state-v11.json";
    {
      QFile file(save);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(c.saved.data(), static_cast<qint64>(c.saved.size()));
    }
    const TtyRun run = runTty(home, "zoom\n", {}, c.lang);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    const std::string opening = c.lang.startsWith("pl")
                                    ? "nie udało się odczytać zapisanej gry z " + save.toStdString()
                                    : "the saved game in " + save.toStdString();
    std::vector<std::string> told;
    for (const std::string& line : run.lines) {
      if (line.starts_with(opening)) told.push_back(line);
    }
    ASSERT_EQ(told.size(), 1u) << "told once";
    const std::string copyAt = opening.size() + c.before.size() <= told[0].size()
                                   ? told[0].substr(opening.size() + c.before.size())
                                   : std::string();
    EXPECT_EQ(told[0].substr(opening.size(), c.before.size()), c.before) << told[0];
    ASSERT_TRUE(copyAt.ends_with(c.after)) << told[0];
    const std::string copy = copyAt.substr(0, copyAt.size() - c.after.size());
    EXPECT_TRUE(copy.starts_with(save.toStdString() + ".unreadable-")) << copy;
    QFile kept(QString::fromStdString(copy));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << copy;
    EXPECT_EQ(kept.readAll().toStdString(), c.saved);
    // The next start plays the new game and says nothing more about it.
    const TtyRun next = runTty(home, "zoom\n", {}, c.lang);
    EXPECT_FALSE(contains(next.lines, opening));
  }
}

// Started with a standard descriptor closed (as some service managers and `<&-` do): the program
// sees an empty input, not the event loop's own descriptor, and ends with its game saved.
// A regression: a save over 64 MiB started a new game without a word about the old file, and
// then stayed at the save path, so the new game could never be saved over it.
TEST(TtyTranscriptTest, ASaveTooLargeToReadIsKeptAsideAndToldOnceInThePlayersLanguage) {
  const struct {
    QString lang;
    std::string before;  // after the file's name, before the copy's
    std::string after;   // after the copy's name
  } cases[] = {
      {"en_US.UTF-8", " is too large to read (over 64 MiB): it was kept as ",
       ", and a new game started"},
      {"pl_PL.UTF-8", " jest za duża, by ją odczytać (ponad 64 MiB): zachowano ją jako ",
       " i zaczęła się nowa gra"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lang.toStdString());
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    ASSERT_TRUE(QDir().mkpath(home.path() + "/data/hedgeloom"));
    const QString save = home.path() + "/data/hedgeloom/hedgeloom-state-v11.json";
    const QByteArray head = R"({"game-state": {"credits": 12345)";
    {
      QFile file(save);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(head);
      ASSERT_TRUE(file.resize((qint64{64} << 20) + 1));  // sparse: takes no room
    }
    const TtyRun run = runTty(home, "zoom\n", {}, c.lang);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    const std::string opening =
        (c.lang.startsWith("pl") ? "zapisana gra w " : "the saved game in ") + save.toStdString();
    std::vector<std::string> told;
    for (const std::string& line : run.lines) {
      if (line.starts_with(opening)) told.push_back(line);
    }
    ASSERT_EQ(told.size(), 1u) << "told once";
    ASSERT_TRUE(told[0].substr(opening.size()).starts_with(c.before)) << told[0];
    ASSERT_TRUE(told[0].ends_with(c.after)) << told[0];
    const std::string copy =
        told[0].substr(opening.size() + c.before.size(),
                       told[0].size() - opening.size() - c.before.size() - c.after.size());
    EXPECT_TRUE(copy.starts_with(save.toStdString() + ".unreadable-")) << copy;
    QFile kept(QString::fromStdString(copy));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << copy;
    EXPECT_EQ(kept.size(), (qint64{64} << 20) + 1);
    EXPECT_EQ(kept.read(head.size()), head);
    // The new game is saved where the old file was, and the next start plays it in silence.
    QFile saved(save);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().contains("\"game-state\""));
    const TtyRun next = runTty(home, "zoom\n", {}, c.lang);
    EXPECT_EQ(next.exitCode, 0) << next.errors;
    EXPECT_FALSE(contains(next.lines, opening));
  }
}

TEST(TtyTranscriptTest, StartedWithAStandardDescriptorClosedItEndsNormally) {
  struct Case {
    const char* label;
    std::vector<int> closed;
  };
  const std::vector<Case> cases = {
      {"no standard input", {STDIN_FILENO}},
      {"no standard output", {STDOUT_FILENO}},
      {"no standard input, output or error", {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const std::string data = (home.path() + "/data").toStdString();
    const std::string homePath = home.path().toStdString();
    const pid_t pid = ::fork();
    if (pid == 0) {
      for (const int fd : c.closed) ::close(fd);
      ::setenv("XDG_DATA_HOME", data.c_str(), 1);
      ::setenv("HOME", homePath.c_str(), 1);
      ::execl(HEDGELOOM_TTY_PROGRAM, HEDGELOOM_TTY_PROGRAM, static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ASSERT_GT(pid, 0);
    int status = -1;
    QElapsedTimer clock;
    clock.start();
    while (::waitpid(pid, &status, WNOHANG) == 0 && clock.elapsed() < 20000) {
      QThread::msleep(20);
    }
    if (clock.elapsed() >= 20000) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      ADD_FAILURE() << "still running after 20 s";
      continue;
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_TRUE(QFile::exists(home.path() + "/data/hedgeloom/hedgeloom-state-v11.json"));
  }
}

}  // namespace
