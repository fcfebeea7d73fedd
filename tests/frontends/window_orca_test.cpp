// SPDX-License-Identifier: GPL-3.0-or-later
// A blind player's first minutes with a real screen reader: the built window program on an X server
// (Xvfb) with the desktop's accessibility bus and Orca, whose speech goes to speech-dispatcher's
// dummy module. What Orca would say is read from its debug output (its "SPEECH OUTPUT" lines),
// step by step, while the keys are typed with xdotool. Run under dbus-run-session (see
// CMakeLists.txt).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <chrono>
#include <functional>
#include <iostream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "frontends/x_server.h"

namespace {

using hedgeloom::testing::desktopUserEnvironment;
using hedgeloom::testing::startXvfb;
using hedgeloom::testing::stopProcess;

constexpr int kStartMs = 60000;  // a sanitizer build and Orca start slowly on a busy machine
constexpr int kStepMs = 20000;   // the longest a step waits for Orca's words
// When the customer of the crafted save comes and its dish is done, after the window starts; the
// steps typed before take less.
constexpr int kArrivalMs = 20000;
const char* const kLauncher = "/usr/libexec/at-spi-bus-launcher";
const char* const kFaketime = "/usr/lib/x86_64-linux-gnu/faketime/libfaketimeMT.so.1";
// The new game's Grass seed, the first in the stock rail, on the canvas at 100 %.
constexpr int kGrassSeedX = 60;
constexpr int kGrassSeedY = 143;

int64_t nowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Orca's debug output, read as it is written. Orca writes it in large blocks to a file, but line
// by line to a terminal: it gets a pseudo-terminal, which a thread drains into memory.
class OrcaOutput {
 public:
  OrcaOutput() {
    int follower = -1;
    if (openpty(&leader_, &follower, nullptr, nullptr, nullptr) != 0) return;
    // Only Orca opens the terminal, by its name: no other child may keep it open.
    fcntl(leader_, F_SETFD, FD_CLOEXEC);
    fcntl(follower, F_SETFD, FD_CLOEXEC);
    termios mode{};
    tcgetattr(follower, &mode);
    cfmakeraw(&mode);
    tcsetattr(follower, TCSANOW, &mode);
    path_ = QString::fromLocal8Bit(ttyname(follower));
    follower_ = follower;
    reader_ = std::thread([this] {
      char chunk[65536];
      while (!stop_) {
        pollfd ready{leader_, POLLIN, 0};
        if (poll(&ready, 1, 100) <= 0) continue;
        const ssize_t got = read(leader_, chunk, sizeof chunk);
        if (got <= 0) break;
        const std::lock_guard lock(mutex_);
        text_.append(chunk, static_cast<size_t>(got));
      }
    });
  }
  ~OrcaOutput() { close(); }

  // Stops reading.
  void close() {
    stop_ = true;
    if (reader_.joinable()) reader_.join();
    for (int* fd : {&follower_, &leader_}) {
      if (*fd >= 0) ::close(*fd);
      *fd = -1;
    }
  }

  const QString& path() const { return path_; }
  size_t size() const {
    const std::lock_guard lock(mutex_);
    return text_.size();
  }
  std::string from(size_t offset) const {
    const std::lock_guard lock(mutex_);
    return offset < text_.size() ? text_.substr(offset) : std::string();
  }

 private:
  int leader_ = -1;
  int follower_ = -1;
  QString path_;
  std::thread reader_;
  std::atomic<bool> stop_ = false;
  mutable std::mutex mutex_;
  std::string text_;
};

// What Orca said in a piece of its debug output, in order, without its echo of the typed keys
// (which it logs with a space at the end, 'h ' and 'return ', or as the character alone).
// An utterance of several lines keeps its line breaks.
std::vector<QString> utterances(const std::string& debug) {
  static const QRegularExpression said(
      QStringLiteral("SPEECH OUTPUT: '(.*?)' ?\\[?\\{'established'"),
      QRegularExpression::DotMatchesEverythingOption);
  std::vector<QString> out;
  auto match = said.globalMatch(QString::fromStdString(debug));
  while (match.hasNext()) {
    QString text = match.next().captured(1);
    // An utterance of several lines (a terminal's rows) continues indented in the log.
    static const QRegularExpression indent(QStringLiteral("\n +"));
    const bool lines = text.contains(QLatin1Char('\n'));
    text.replace(indent, QStringLiteral("\n"));
    if ((lines || !text.endsWith(QLatin1Char(' '))) && text.trimmed().size() > 1) {
      out.push_back(text.trimmed());
    }
  }
  return out;
}

// One step of the table: what the player does, and the words Orca must say after it.
struct Step {
  const char* label;
  std::vector<QStringList> xdotool;   // the calls, in order
  QStringList words;                  // each must be said in an utterance of the step
  bool sinceStart = false;            // the words may come any time after the game started
  bool once = true;                   // each of the words in exactly one utterance
  QString language = {};              // the language Orca must be told the text is in
  QStringList together = {};          // phrases that must come in one utterance (a whole burst)
  std::function<void()> before = {};  // done before the keys (the clock moved on)
  QStringList never = {};             // words that must not be said in the step
};

QStringList typed(const char* line) {
  return {"type", "--delay", "20", QString::fromUtf8(line)};
}
QStringList key(const char* name) {
  return {"key", QString::fromLatin1(name)};
}

class OrcaWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "orca", "xdotool", "speech-dispatcher"}) {
      if (QStandardPaths::findExecutable(tool).isEmpty()) GTEST_SKIP() << tool << " is needed";
    }
    if (!QFile::exists(kLauncher) || qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
      GTEST_SKIP() << "at-spi2-core and a session bus (dbus-run-session) are needed";
    }
    ASSERT_TRUE(home.isValid());
    env = desktopUserEnvironment(home.path(), locale);
    ASSERT_FALSE(env.isEmpty()) << "the runtime folder could not be made";

    // Speech goes nowhere: the dummy module takes it, and Orca still logs what it says.
    const QString speechd = home.path() + "/config/speech-dispatcher";
    ASSERT_TRUE(QDir().mkpath(speechd));
    QFile conf(speechd + "/speechd.conf");
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    conf.write("AddModule \"dummy\" \"sd_dummy\" \"\"\nDefaultModule dummy\n");
    conf.close();

    makeSave();

    const QString display = startXvfb(xserver, env, screen);
    ASSERT_FALSE(display.isEmpty()) << "Xvfb did not start";
    env.insert("DISPLAY", display);

    bus.setProcessEnvironment(env);
    bus.start(kLauncher, {"--launch-immediately"});
    ASSERT_TRUE(bus.waitForStarted());

    // Orca first, so it hears the game from its first tick on.
    ASSERT_FALSE(output.path().isEmpty());
    orca.setProcessEnvironment(env);
    orca.setProcessChannelMode(QProcess::MergedChannels);
    // Without --replace, which would end every other Orca of this user: the Orca tests run one
    // at a time (a resource lock in CMakeLists.txt), and one that finds another Orca fails.
    orca.start("orca", {"--debug-file=" + output.path()});
    ASSERT_TRUE(orca.waitForStarted());
    ASSERT_TRUE(waitForSpeech(0, orcaOn, kStartMs)) << "is another Orca of this user running?\n"
                                                    << orca.readAll().toStdString() << tail();

    setUpSave();
    startProgram();
  }

  // Starts the game and gives it the keyboard: the window program by default.
  virtual void startProgram() {
    QProcessEnvironment gameEnv = clocked(env);
    gameEnv.insert("QT_QPA_PLATFORM", "xcb");
    gameEnv.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    game.setProcessEnvironment(gameEnv);
    game.start(HEDGELOOM_WINDOW_PROGRAM, {});
    ASSERT_TRUE(game.waitForStarted());
    window = xdotoolOutput({"search", "--sync", "--onlyvisible", "--name", "Hedgeloom"}, kStartMs)
                 .section('\n', 0, 0)
                 .trimmed();
    ASSERT_FALSE(window.isEmpty()) << game.readAllStandardError().toStdString();
    // The window takes the keyboard: Orca names the command field.
    ASSERT_TRUE(xdotool({"windowfocus", "--sync", window}));
    ASSERT_TRUE(waitForSpeech(0, fieldName, kStartMs)) << tail();
  }

  // `programEnv` with the game's wall clock running as far ahead as `clockFile` says
  // (libfaketime), its timers at their pace; as it is without a clock file.
  QProcessEnvironment clocked(QProcessEnvironment programEnv) const {
    if (clockFile.isEmpty()) return programEnv;
    programEnv.insert("LD_PRELOAD", kFaketime);
    programEnv.insert("FAKETIME_TIMESTAMP_FILE", clockFile);
    programEnv.insert("FAKETIME_NO_CACHE", "1");
    programEnv.insert("FAKETIME_DONT_FAKE_MONOTONIC", "1");
    // The sanitizer's runtime is not first among the libraries once another one is preloaded.
    programEnv.insert("ASAN_OPTIONS",
                      programEnv.value("ASAN_OPTIONS") + ":verify_asan_link_order=0");
    return programEnv;
  }

  // Makes the game's clock run ahead: `useClock` before SetUp, then `setClock` (ahead of the
  // real clock) or `setClockTo` (after the time the save was made for).
  void useClock() {
    clockFile = home.path() + "/clock-offset";
    setClock(0);
  }
  void setClock(int64_t aheadMs) {
    QFile file(clockFile);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    file.write(QByteArray("+") + QByteArray::number(aheadMs / 1000) + "\n");
    ahead = aheadMs;
  }
  void setClockTo(int64_t atMs) { setClock(savedAt + atMs - nowMs()); }

  void TearDown() override {
    stopProcess(orca);
    output.close();
    // Where to keep Orca's whole debug output, to see what it made of each event.
    if (const QString keep = qEnvironmentVariable("HEDGELOOM_ORCA_DEBUG_FILE"); !keep.isEmpty()) {
      QFile file(keep);
      if (file.open(QIODevice::WriteOnly)) file.write(QByteArray::fromStdString(output.from(0)));
    }
    stopProcess(game);
    stopProcess(bus);
    stopProcess(xserver);
  }

  // A new game, made by the terminal version.
  void makeSave() {
    QProcess tty;
    QProcessEnvironment ttyEnv = env;
    ttyEnv.insert("NO_COLOR", "1");
    tty.setProcessEnvironment(ttyEnv);
    tty.start(HEDGELOOM_TTY_PROGRAM, {});
    ASSERT_TRUE(tty.waitForStarted());
    tty.write("quit\n");
    tty.closeWriteChannel();
    ASSERT_TRUE(tty.waitForFinished(kStartMs));
  }

  // The game set up for the steps, just before the window starts: plot 1 empty, plot 2 a stone,
  // 28$, no customer yet, and 20 s from now a customer comes and the carrot juice on burner 1 is
  // done. The weather holds. A test that needs more changes it further in `craft`.
  void setUpSave() {
    QFile file(home.path() + "/data/hedgeloom/hedgeloom-state-v11.json");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(file.readAll().toStdString());
    file.close();
    nlohmann::ordered_json& state = json["game-state"];
    const int64_t now = nowMs();
    savedAt = now;
    const int64_t soon = now + kArrivalMs;
    state["credits"] = 28;
    state["slots"][0] = {{"type", "empty"}, {"soilId", "loam"}, {"moodId", "fresh"}};
    state["slots"][1] = {
        {"type", "obstacle"}, {"soilId", "loam"}, {"moodId", "fresh"}, {"obstacleId", "stone"}};
    state["kitchen"]["burners"][0] = {
        {"recipeId", "carrot_juice"}, {"startedAt", now - 60000}, {"readyAt", soon},
        {"notified", false},          {"succeeded", true},
    };
    state["kitchen"]["counter"]["customers"] = nlohmann::ordered_json::array();
    state["kitchen"]["counter"]["nextAt"] = soon;
    state["weather"]["nextAt"] = now + 3600000;
    state["lastActiveAt"] = now;
    if (craft) craft(state, now);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QByteArray::fromStdString(json.dump(2)));
  }

  // Plays the steps in order and checks what Orca says after each.
  void play(const std::vector<Step>& steps) {
    for (const Step& step : steps) {
      SCOPED_TRACE(step.label);
      const size_t start = step.sinceStart ? 0 : output.size();
      if (step.before) step.before();
      for (const QStringList& call : step.xdotool)
        ASSERT_TRUE(xdotool(call)) << call.join(' ').toStdString();
      for (const QString& words : step.words) {
        EXPECT_TRUE(waitForSpeech(start, words, step.sinceStart ? kArrivalMs + kStepMs : kStepMs))
            << "Orca did not say \"" << words.toStdString() << "\"\n"
            << tail();
      }
      // A moment for anything said twice.
      QTest::qWait(500);
      const std::string debug = output.from(start);
      const std::vector<QString> said = utterances(debug);
      std::cout << "[orca] " << step.label << ":";
      for (const QString& text : said) {
        // Of what came since the start, only the step's own words.
        const bool own =
            !step.sinceStart || std::any_of(step.words.begin(), step.words.end(),
                                            [&](const QString& w) { return text.contains(w); });
        if (own) std::cout << " «" << text.left(160).toStdString() << "»";
      }
      std::cout << std::endl;
      for (const QString& words : step.once ? step.words : QStringList()) {
        const auto times = std::count_if(said.begin(), said.end(),
                                         [&](const QString& s) { return s.contains(words); });
        EXPECT_EQ(times, 1) << "\"" << words.toStdString() << "\" said " << times << " times";
      }
      if (!step.together.isEmpty()) {
        EXPECT_TRUE(std::any_of(said.begin(), said.end(),
                                [&](const QString& s) {
                                  return std::all_of(
                                      step.together.begin(), step.together.end(),
                                      [&](const QString& part) { return s.contains(part); });
                                }))
            << "not in one utterance: " << step.together.join(" | ").toStdString();
      }
      for (const QString& words : step.never) {
        EXPECT_FALSE(std::any_of(said.begin(), said.end(),
                                 [&](const QString& s) { return s.contains(words); }))
            << "said \"" << words.toStdString() << "\"";
      }
      if (!step.language.isEmpty()) {
        EXPECT_NE(debug.find("language='" + step.language.toStdString() + "'"), std::string::npos)
            << "Orca was not told the text is in " << step.language.toStdString();
      }
    }
  }

  bool xdotool(const QStringList& args) {
    QProcess tool;
    tool.setProcessEnvironment(env);
    tool.start("xdotool", args);
    return tool.waitForFinished(kStepMs) && tool.exitCode() == 0;
  }
  QString xdotoolOutput(const QStringList& args, int timeoutMs) {
    QProcess tool;
    tool.setProcessEnvironment(env);
    tool.start("xdotool", args);
    tool.waitForFinished(timeoutMs);
    return QString::fromUtf8(tool.readAllStandardOutput());
  }

  // Waits until an utterance after `offset` of the debug output holds `words`.
  bool waitForSpeech(size_t offset, const QString& words, int timeoutMs) {
    return QTest::qWaitFor(
        [&] {
          for (const QString& said : utterances(output.from(offset))) {
            if (said.contains(words)) return true;
          }
          return orca.state() != QProcess::Running;
        },
        timeoutMs);
  }

  std::string tail() const {
    QStringList said;
    for (const QString& text : utterances(output.from(0))) said << text;
    return "Orca said:\n" + said.join('\n').toStdString();
  }

  // Set by a test before SetUp: the desktop's language, further changes to the save, and the file
  // that sets the game's clock (none: the real clock).
  QString locale = "en_US.UTF-8";
  QString orcaOn = "Screen reader on";  // what Orca says when it starts, in the desktop's language
  QString fieldName = "command";        // the command field's name, in the game's
  QString screen = "1024x768x24";       // the X screen's size
  std::function<void(nlohmann::ordered_json& state, int64_t now)> craft;
  QString clockFile;
  int64_t savedAt = 0;  // the wall-clock time the save was made for
  int64_t ahead = 0;    // how far the game's clock runs ahead

  QTemporaryDir home;
  QProcessEnvironment env;
  QProcess xserver;
  QProcess bus;
  QProcess game;
  QProcess orca;
  OrcaOutput output;
  QString window;
};

TEST_F(OrcaWindowTest, ABlindPlayerHearsEveryAnswerInBothLanguagesAndAtEveryZoom) {
  // The grass seed, not the one "plant" locked, so the click chooses it.
  const QString grass =
      QString::number(kGrassSeedX * 125 / 100) + " " + QString::number(kGrassSeedY * 125 / 100);
  const std::vector<Step> steps = {
      {"help: the quick loop, whole",
       {typed("help"), key("Return")},
       {"quick loop:"},
       false,
       true,
       {},
       {"quick loop:", "5. plant some again, sell the rest in shop",
        "companions quests level upgrades stats clicks cmds"}},
      {"stats: the balance", {typed("stats"), key("Return")}, {"bal 28$"}},
      // Flat review reads the window by its layout: the field's rows beside the stock, and none
      // of the log's lines scrolled out of its pane (the help's head) over the panels.
      {"flat review: the window line by line",
       {{"key", "--delay", "400", "KP_Up", "KP_Page_Up", "KP_Page_Up", "KP_Page_Up", "KP_Page_Up",
         "KP_Page_Up", "KP_Page_Up", "KP_Page_Up", "KP_Page_Up", "KP_Page_Up", "KP_Page_Up",
         "KP_Subtract"}},
       {"plot 1: ", "plot 9: ", "plot 17: "},
       false,
       true,
       {},
       {"plot 1: ", "plot 8: "},
       {},
       {"quick loop:"}},
      {"plant on an empty plot",
       {typed("plant carrot 1"), key("Return")},
       {"planted Carrot @1 (stock ×0)"}},
      {"plant on a blocked plot", {typed("plant clover 2"), key("Return")}, {"slot 2 blocked"}},
      {"harvest", {typed("harvest"), key("Return")}, {"nothing ready"}},
      {"nobody typed: a customer comes, a dish is done", {}, {"wants", "1 dish ready"}, true},
      {"the status bar (Orca+KP_Enter twice)",
       {{"keydown", "Insert", "key", "KP_Enter", "KP_Enter", "keyup", "Insert"}},
       {"level 1", "1 waiting", "statusbar"}},
      {"lang pl", {typed("lang pl"), key("Return")}, {"język → polski (pl)"}},
      {"zoom 125", {typed("zoom 125"), key("Return")}, {"zoom → 125%"}},
      {"a typed command at 125 %", {typed("harvest"), key("Return")}, {"nic nie jest gotowe"}},
      {"a seed click, then Up: the recalled line",
       {QStringList{"mousemove", "--window", window} + grass.split(' ') + QStringList{"click", "1"},
        key("Up")},
       {"gotowe do sadzenia: Trawa", "harvest"}},
      // Each key waits for the reader to have spoken the one before: a key that comes while the
      // focus is still moving is read against the old focus.
      {"the review key: into the log", {key("F6")}, {"dziennik gry"}, false, false},
      {"Up: the line before, in Polish", {key("Up")}, {"nic nie jest gotowe"}, false, false, "pl"},
      {"Down: the next line", {key("Down")}, {"gotowe do sadzenia: Trawa"}, false, false, "pl"},
      {"Esc: back in the command field", {key("Escape")}, {"polecenie"}},
  };

  play(steps);
}

// One run of the scripted half hour: the desktop's language, and the zoom the player sets first.
struct HalfHourRun {
  const char* name;
  const char* locale;
  bool polish;
  const char* zoom;  // typed first when set
};

class OrcaHalfHourTest : public OrcaWindowTest, public ::testing::WithParamInterface<HalfHourRun> {
 protected:
  OrcaHalfHourTest() {
    locale = QString::fromLatin1(GetParam().locale);
    // Room for the window at 150 % (780×810).
    screen = "1280x1024x24";
    if (GetParam().polish) {
      orcaOn = "Czytnik ekranowy";
      fieldName = "polecenie";
    }
    useClock();
    // Plot 3 ripe with pests, plot 4 ripe; plots 7, 8 and 9 ripen a second apart ten minutes
    // from now; Ada waits for the carrot juice on burner 1.
    craft = [](nlohmann::ordered_json& state, int64_t now) {
      const auto grass = [&](int64_t plantedAt, bool pest) {
        return nlohmann::ordered_json{
            {"type", "plant"}, {"soilId", "loam"},   {"moodId", "fresh"},
            {"moodAt", now},   {"plantId", "grass"}, {"plantedAt", plantedAt},
            {"waters", 0},     {"fert", false},      {"pest", pest}};
      };
      state["credits"] = 60;
      state["slots"][2] = grass(now - 200000, true);
      state["slots"][3] = grass(now - 200000, false);
      for (int i = 0; i < 3; ++i) {
        state["slots"][6 + i] = grass(now + kRipeLaterMs - kGrassGrowMs + i * 1000, false);
      }
      state["kitchen"]["counter"]["customers"] =
          nlohmann::ordered_json::array({{{"id", "c-ada"},
                                          {"face", "🧔"},
                                          {"name", "Ada"},
                                          {"recipeId", "carrot_juice"},
                                          {"qty", 1},
                                          {"pay", 20},
                                          {"arrivedAt", now},
                                          {"leavesAt", now + 3 * 3600000}}});
    };
  }
  void SetUp() override {
    if (!QFile::exists(kFaketime)) {
      GTEST_SKIP() << "libfaketime is needed (scripts/setup installs it)";
    }
    OrcaWindowTest::SetUp();
  }

  QString tr(const char* english, const char* polish) const {
    return QString::fromUtf8(GetParam().polish ? polish : english);
  }

  static constexpr int64_t kGrassGrowMs = 47000;
  static constexpr int64_t kRipeLaterMs = 600000;
};

// A blind player's first half hour, with Orca alone: digging, planting, watering, a harvest held
// up by pests, selling, each tab, buying, cooking, claiming, serving, the history, and the boss
// key; the world moves on by itself between (the clock jumps ahead).
TEST_P(OrcaHalfHourTest, ABlindPlayersFirstHalfHour) {
  std::vector<Step> steps = {
      {"the greeting and the hint",
       {},
       {"proc-monitor online", tr("type help", "wpisz help")},
       true,
       true,
       {},
       {"proc-monitor online", tr("type help", "wpisz help")}},
  };
  if (GetParam().zoom) {
    const QString zoom = QString::fromLatin1(GetParam().zoom);
    steps.push_back({"zoom",
                     {{"type", "--delay", "20", "zoom " + zoom}, key("Return")},
                     {"zoom → " + zoom + "%"}});
  }
  const std::vector<Step> script = {
      {"ten minutes on: the juice is done, three plots ripen a second apart, said as one",
       {},
       {tr("burner 1 ready: Carrot juice", "palnik 1 gotowy: Sok z marchwi"),
        tr("plots 7, 8 and 9 ready", "poletka 7, 8 i 9 gotowe")},
       // The juice may be done before the jump on a slow start.
       true,
       true,
       {},
       {},
       [this] { setClockTo(kRipeLaterMs - 1000); },
       {tr("plot 7 ready", "poletko 7 gotowe"), tr("plots 7 and 8", "poletka 7 i 8")}},
      {"dig",
       {typed("dig 2"), key("Return")},
       {tr("clear Stone @2 for 28$?", "usunąć Kamień @2 za 28$?")}},
      {"confirm",
       {typed("confirm"), key("Return")},
       {tr("cleared Stone @2", "usunięto Kamień @2")}},
      {"plant",
       {typed("plant carrot 1"), key("Return")},
       {tr("planted Carrot @1", "posadzono Marchew @1")}},
      {"water: the crop and the charge by name",
       {typed("water 1"), key("Return")},
       {tr("watered Carrot @1", "podlano Marchew @1"), tr("Water charge", "Ładunek wody")}},
      {"stats: the pests of plot 3",
       {typed("stats"), key("Return")},
       {tr("[3] Grass, READY, pests", "[3] Trawa, GOTOWE, szkodniki")}},
      {"harvest: the crop by name",
       {typed("harvest"), key("Return")},
       {tr("harvest Grass ×", "zbiór Trawa ×")},
       false,
       false},
      {"spray",
       {typed("spray 3"), key("Return")},
       {tr("sprayed Grass @3, pests gone, −1 Pesticide",
           "oprysk Trawa @3, szkodniki zniknęły, −1 Pestycyd")}},
      {"harvest 3", {typed("harvest 3"), key("Return")}, {tr("harvest Grass ×", "zbiór Trawa ×")}},
      {"sell", {typed("sell grass 2"), key("Return")}, {tr("sold Grass ×2", "sprzedano Trawa ×2")}},
      {"shop: the answer and the tab's rows",
       {typed("shop"), key("Return")},
       {tr("── plant shop ──", "── sklep roślin ──")},
       false,
       true,
       {},
       {tr("── plant shop ──", "── sklep roślin ──"), tr("Grass (×", "Trawa (×"),
        tr("Clover (×", "Koniczyna (×"), tr("Carrot (×", "Marchew (×"),
        tr("Onion locked lv2", "Cebula zablokowane lv2")}},
      // F7 walks the tab's controls, each said as it is shown; Enter does what a click does.
      {"F7: into the tab", {key("F7")}, {tr("sub-tabs", "podkarty")}, false, false},
      {"Down: the first row", {key("Down")}, {tr("Grass, 3$", "Trawa, 3$")}, false, false},
      {"Down", {key("Down")}, {tr("Clover, 5$", "Koniczyna, 5$")}, false, false},
      {"Enter: a click on the row", {key("Return")}, {tr("bought Clover", "kupiono Koniczyna")}},
      {"Esc: back in the command field",
       {key("Escape")},
       {tr("command", "polecenie")},
       false,
       false},
      {"buy", {typed("shop buy carrot"), key("Return")}, {tr("bought Carrot", "kupiono Marchew")}},
      {"tools",
       {typed("tools"), key("Return")},
       {tr("── tools ──", "── narzędzia ──")},
       false,
       true,
       {},
       {tr("── tools ──", "── narzędzia ──"), tr("Water charge (×", "Ładunek wody (×"),
        tr("Fertilizer (×", "Nawóz (×"), tr("Pesticide (×", "Pestycyd (×")}},
      {"kitchen",
       {typed("kitchen"), key("Return")},
       {tr("── kitchen ──", "── kuchnia ──")},
       false,
       true,
       {},
       {tr("── kitchen ──", "── kuchnia ──"), tr("Field fodder", "Polna karma"),
        tr("Clover tea", "Herbata z koniczyny"), tr("Carrot juice", "Sok z marchwi")}},
      {"counter: who waits for what",
       {typed("kitchen counter"), key("Return")},
       {tr("── counter ──", "── lada ──")},
       false,
       true,
       {},
       {tr("── counter ──", "── lada ──"), "Ada", tr("Carrot juice", "Sok z marchwi")}},
      {"cook",
       {typed("cook clover_tea"), key("Return")},
       {tr("cooking Clover tea", "gotuje Herbata z koniczyny")}},
      {"claim",
       {typed("claim"), key("Return")},
       {tr("claimed Carrot juice ×1", "odebrano Sok z marchwi ×1")}},
      {"serve: who got which dish",
       {typed("serve"), key("Return")},
       {tr("Ada got Carrot juice ×1", "Ada dostał Sok z marchwi ×1")}},
      // Each recalled line is said, also when it is as long as the one before.
      {"Up", {key("Up")}, {"serve"}},
      {"Up: as long as the line before", {key("Up")}, {"claim"}},
      {"Up", {key("Up")}, {"cook clover_tea"}},
      {"Down", {key("Down")}, {"claim"}},
      {"the line cleared", {key("ctrl+a"), key("BackSpace")}, {}},
      {"the boss key hides the game",
       {key("ctrl+shift+g")},
       {},
       false,
       true,
       {},
       {},
       {},
       {"Grass", "Trawa"}},
      // Twenty minutes pass while hidden: the tea is done (or burned), the carrot on plot 1 ripens.
      {"shown again: what came meanwhile, once",
       {key("ctrl+shift+g")},
       {tr("while hidden:", "w ukryciu:")},
       false,
       true,
       {},
       {tr("while hidden:", "w ukryciu:"), tr("plot 1 ready", "poletko 1 gotowe")},
       [this] {
         setClock(ahead + 20 * 60000);
         QTest::qWait(3000);
       }},
  };
  steps.insert(steps.end(), script.begin(), script.end());
  play(steps);
}

INSTANTIATE_TEST_SUITE_P(Runs, OrcaHalfHourTest,
                         ::testing::Values(HalfHourRun{"English", "en_US.UTF-8", false, nullptr},
                                           HalfHourRun{"PolishAtZoom150", "pl_PL.UTF-8", true,
                                                       "150"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The terminal version in a desktop terminal (gnome-terminal, whose VTE Orca reads): a long
// listing, said from its head, and lines that arrive while a command is half typed, said whole.
class OrcaTerminalTest : public OrcaWindowTest {
 protected:
  static constexpr int64_t kLeaveLaterMs = 600000;
  static constexpr const char* kFaces[] = {"👩‍🍳", "🕵️‍♀️", "🧑🏽", "☘️"};

  OrcaTerminalTest() {
    useClock();
    // Guests who leave a second apart ten minutes from now, each behind an emoji the line editor
    // and the terminal must agree on the width of.
    craft = [](nlohmann::ordered_json& state, int64_t now) {
      nlohmann::ordered_json customers = nlohmann::ordered_json::array();
      for (size_t i = 0; i < std::size(kFaces); ++i) {
        customers.push_back({{"id", "c-" + std::to_string(i)},
                             {"face", kFaces[i]},
                             {"name", "Guest" + std::to_string(i)},
                             {"recipeId", "clover_tea"},
                             {"qty", 1},
                             {"pay", 12},
                             {"arrivedAt", now},
                             {"leavesAt", now + kLeaveLaterMs + static_cast<int64_t>(i) * 1000}});
      }
      state["kitchen"]["counter"]["customers"] = customers;
      state["kitchen"]["counter"]["nextAt"] = now + 3 * 3600000;
    };
    fieldName = "pm ~/jobs $";
  }
  void SetUp() override {
    for (const char* tool : {"gnome-terminal", "dbus-update-activation-environment"}) {
      if (QStandardPaths::findExecutable(tool).isEmpty()) GTEST_SKIP() << tool << " is needed";
    }
    if (!QFile::exists(kFaketime)) {
      GTEST_SKIP() << "libfaketime is needed (scripts/setup installs it)";
    }
    OrcaWindowTest::SetUp();
  }
  void TearDown() override {
    if (game.state() == QProcess::Running) {
      xdotool(typed("quit"));
      xdotool(key("Return"));
      game.waitForFinished(10000);
    }
    OrcaWindowTest::TearDown();
  }

  void startProgram() override {
    // The terminal's server is started by the session bus, with the bus's environment: it needs
    // the display and a locale the C library has.
    QProcess update;
    update.start("dbus-update-activation-environment",
                 {"DISPLAY=" + env.value("DISPLAY"), "LANG=C.UTF-8", "LC_ALL=C.UTF-8",
                  "HOME=" + env.value("HOME"), "XDG_CONFIG_HOME=" + env.value("XDG_CONFIG_HOME"),
                  "XDG_RUNTIME_DIR=" + env.value("XDG_RUNTIME_DIR")});
    ASSERT_TRUE(update.waitForFinished(kStepMs) && update.exitCode() == 0);
    // The game gets the player's environment whatever the terminal passes on.
    QStringList command = {"--wait", "--geometry=100x24", "--", "env"};
    const QProcessEnvironment gameEnv = clocked(env);
    for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "LANG", "LD_PRELOAD",
                             "FAKETIME_TIMESTAMP_FILE", "FAKETIME_NO_CACHE",
                             "FAKETIME_DONT_FAKE_MONOTONIC", "ASAN_OPTIONS", "LSAN_OPTIONS"}) {
      if (gameEnv.contains(name)) command << QString::fromLatin1(name) + "=" + gameEnv.value(name);
    }
    command << HEDGELOOM_TTY_PROGRAM;
    QProcessEnvironment terminalEnv = env;
    terminalEnv.insert("LANG", "C.UTF-8");
    game.setProcessEnvironment(terminalEnv);
    game.setProcessChannelMode(QProcess::MergedChannels);
    game.start("gnome-terminal", command);
    ASSERT_TRUE(game.waitForStarted());
    window =
        xdotoolOutput({"search", "--sync", "--onlyvisible", "--class", "Gnome-terminal"}, kStartMs)
            .section('\n', 0, 0)
            .trimmed();
    ASSERT_FALSE(window.isEmpty()) << game.readAll().toStdString();
    ASSERT_TRUE(xdotool({"windowfocus", "--sync", window}));
    ASSERT_TRUE(waitForSpeech(0, fieldName, kStartMs)) << tail();
  }
};

TEST_F(OrcaTerminalTest, ALongListingFromItsHeadAndLinesArrivingWhileTyping) {
  QStringList whole;
  for (size_t i = 0; i < std::size(kFaces); ++i) {
    whole << QString::fromUtf8(kFaces[i]) + " Guest" + QString::number(i) +
                 " left hungry — wanted 🍵";
  }
  const std::vector<Step> steps = {
      // The boot lines came before the terminal had the keyboard: Orca reads the line there.
      {"the start", {}, {"proc-monitor"}, true, false},
      // In 24 rows the kitchen's head stays: said from its heading, the locked recipes in one line.
      {"a listing taller than the terminal",
       {typed("kitchen"), key("Return")},
       {"── kitchen ── cook · claim"},
       false,
       true,
       {},
       {"pm ~/jobs $ kitchen", "── kitchen ── cook · claim", "── kitchen ── [cook] · counter",
        "Field fodder", "+22 locked · next:"},
       {},
       {"\n$ kitchen"}},
      {"half a command typed", {typed("serve nex")}, {}, false, false},
      {"lines arriving meanwhile, each whole",
       {},
       whole,
       false,
       true,
       {},
       {},
       [this] { setClockTo(kLeaveLaterMs - 1000); }},
      {"the command finished (nobody is left): its answer, the command not again",
       {typed("t"), key("Return")},
       {"counter empty"},
       false,
       true,
       {},
       {},
       {},
       {"$ serve next"}},
  };
  play(steps);
}

}  // namespace
