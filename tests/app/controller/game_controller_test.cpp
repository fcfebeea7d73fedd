// SPDX-License-Identifier: GPL-3.0-or-later
// The controller: the boot lines and requests, the world tick and its saves, the seed selection,
// the command history and the update notice that arrives after the boot lines.
#include "app/controller/game_controller.h"
#include "core/garden/grow.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "app/platform/recording_window_host.h"
#include "core/garden/garden_fixture.h"
#include "core/garden/inventory.h"
#include "core/garden/new_game.h"
#include "core/l10n/l10n.h"
#include "core/save/memory_persist_store.h"

namespace hedgeloom {
namespace {

// Drives a GameController with a store in memory that counts saves, a window host that records
// requests and a clock the test controls. A test either boots a game, which goes through the store
// and writes the boot lines, or puts a hand-made state straight into a controller. It then runs
// commands, clicks or ticks and checks the log, the save counts and the number of changed signals.
// Where the outcome of a tick must be known exactly, the test sets a world tick of its own. The
// time below is in milliseconds.
constexpr TimeMs kNow = 1'800'000'000'000;

// A memory store that counts the game and settings saves it was asked for. With `slowMeta`, a
// settings write stays unfinished until the test ends: whoever waits for it hangs.
class CountingStore final : public PersistStore {
 public:
  // Gives the held promises a value before they are destroyed; a promise dropped without one would
  // leave a broken-promise error in its future.
  ~CountingStore() override {
    for (std::promise<bool>& write : heldWrites) write.set_value(true);
  }
  std::optional<GameState> loadGameState(TimeMs now) override { return inner.loadGameState(now); }
  WriteResult saveGameState(const GameState& state) override {
    ++gameSaves;
    return inner.saveGameState(state);
  }
  WriteResult wipeGameState() override { return inner.wipeGameState(); }
  Json loadMeta() override { return inner.loadMeta(); }
  WriteResult saveMeta(const Json& meta) override {
    ++metaSaves;
    // The settings are stored in both cases and only the returned write stays open, so a test can
    // read the new values through loadMeta() while the write still counts as unfinished.
    inner.saveMeta(meta);
    if (!slowMeta) return finishedWrite(true);
    // emplace_back() returns the new promise, and the future taken from it becomes ready when the
    // destructor sets the value.
    return heldWrites.emplace_back().get_future().share();
  }

  MemoryPersistStore inner;
  int gameSaves = 0;
  int metaSaves = 0;
  bool slowMeta = false;
  // One promise for each unfinished settings write. A deque grows at its end without moving the
  // promises it already holds.
  std::deque<std::promise<bool>> heldWrites;
};

// Every test starts and ends in English: the language is process-wide.
class ControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    L10n::setInitial(AppLang::en);
    // Attached before the test body runs, so the requests a boot makes are recorded too.
    windowRequests.attachHost(&host);
  }
  void TearDown() override { L10n::setInitial(AppLang::en); }

  // Boots on the counting store with a clock that stands still and no update source, so no notice
  // can join the boot lines. The options take the store as it is at the call: a test that wants a
  // new store must replace it first.
  BootOptions quietBoot(const std::string& platformLang = "en_US") {
    BootOptions options;
    options.store = store;
    options.clock = [] { return kNow; };
    options.platformLang = platformLang;
    options.updateSource.reset();
    return options;
  }

  // A controller on a hand-made game, without boot.
  std::unique_ptr<GameController> controllerOn(GameState state) {
    CommandContext ctx;
    ctx.state = std::move(state);
    ctx.clock = [] { return kNow; };
    // Hand-made games are often dead ends (nothing in stock, no money): today's seed gift counts
    // as given, so the log holds only what the test does.
    ctx.seedGiftAt = kNow;
    auto controller = std::make_unique<GameController>(std::move(ctx), store, windowRequests);
    QObject::connect(controller.get(), &GameController::changed, [this] { ++changes; });
    return controller;
  }

  // Shared with the controllers made from it. Tests with several cases put a new one here for each
  // case, so saves and counts do not carry over.
  std::shared_ptr<CountingStore> store = std::make_shared<CountingStore>();
  // Declared before windowRequests, which gets its address in SetUp(), so the host is destroyed
  // after it.
  RecordingWindowHost host;
  WindowRequests windowRequests;
  int changes = 0;
};

// Copies the log, so a test can compare it whole and the copy stays as it was while the controller
// goes on logging.
std::vector<LogLine> logLines(const GameController& controller) {
  const auto& lines = controller.ctx().log.lines();
  return {lines.begin(), lines.end()};
}

TEST_F(ControllerTest, BootWritesItsLinesInOrder) {
  struct Case {
    const char* label;
    const char* platformLang;
    bool questCooling;  // a saved game whose next quest is 61 s away
    // A new game starts in clear weather; the quest's label, drawn at random, follows.
    std::string statusHead;
    std::string saveLine;
  };
  const std::vector<Case> cases = {
      {"first run, English", "en_US", false, "🌤\uFE0F Clear · quest: ",
       "save: file · plant from stock · dig: "
       "confirm or click again"},
      {"first run, Polish", "pl_PL", false, "🌤\uFE0F Pogodnie · zadanie: ",
       "zapis: plik · sadź z zapasu · dig: confirm lub klik ponownie"},
      {"quest cooling down", "en_US", true, "🌤\uFE0F Clear · next quest in 1m1s",
       "save: file · plant from stock · dig: confirm or click again"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    store = std::make_shared<CountingStore>();
    if (c.questCooling) {
      SystemRandom random;
      GameState saved = createDefaultState(kNow, random);
      saved.quest.reset();
      saved.questReadyAt = kNow + 61'000;
      store->saveGameState(saved);
    }
    auto controller = GameController::boot(windowRequests, quietBoot(c.platformLang));
    const GameState& state = controller->state();
    const std::vector<LogLine> lines = logLines(*controller);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], (LogLine{"proc-monitor online", "system", std::nullopt}));
    std::string status = c.statusHead;
    if (!c.questCooling) {
      ASSERT_TRUE(state.quest.has_value());
      status += state.quest->label;
    }
    EXPECT_EQ(lines[1], (LogLine{status, "dim", std::nullopt}));
    EXPECT_EQ(lines[2], (LogLine{c.saveLine, "dim", std::nullopt}));
    // A first run stores its new game at once; a loaded game is not rewritten by the boot.
    EXPECT_EQ(store->gameSaves, 1);
    EXPECT_TRUE(store->loadGameState(kNow).has_value());
    L10n::setInitial(AppLang::en);
  }
}

// The random source a start is given lays out the first game's field and draws its quest, so a
// first game can be fixed from outside.
TEST_F(ControllerTest, TheBootsRandomSourceLaysOutTheFirstGame) {
  const auto firstGame = [&](uint64_t seed) {
    store = std::make_shared<CountingStore>();
    BootOptions options = quietBoot();
    options.random = std::make_shared<SystemRandom>(seed);
    return GameController::boot(windowRequests, options)->state();
  };
  const GameState first = firstGame(7);
  const GameState again = firstGame(7);
  EXPECT_EQ(again.slots, first.slots);
  ASSERT_TRUE(first.quest.has_value());
  EXPECT_EQ(again.quest, first.quest);
  // Another seed, another field: 24 soils and 9 obstacles all alike by chance would be a fault.
  EXPECT_NE(firstGame(8).slots, first.slots);
}

// The tick runs at the period the start is given, and hands the rules the start's random source.
TEST_F(ControllerTest, TheTickRunsAtTheGivenPeriodWithTheStartsRandomSource) {
  BootOptions options = quietBoot();
  auto random = std::make_shared<ScriptedRandom>();
  options.random = random;
  options.tickPeriod = std::chrono::milliseconds(20);
  auto controller = GameController::boot(windowRequests, options);
  int ticks = 0;
  bool ownRandom = true;
  controller->setWorldTick([&](GameState&, TimeMs, Random& handed) {
    ++ticks;
    ownRandom = ownRandom && &handed == random.get();
    return std::vector<GameLogLine>{};
  });
  // Three ticks of a one-second period would take three seconds.
  EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 3; }, 2000)) << ticks;
  EXPECT_TRUE(ownRandom);
}

TEST_F(ControllerTest, BootAsksForTheExpandedWindowAndDropsAlwaysOnTop) {
  auto controller = GameController::boot(windowRequests, quietBoot());
  // The whole list is compared, so the order counts and an extra request would fail as well.
  EXPECT_EQ(host.requests, (std::vector<RecordingWindowHost::Request>{{"setSize", {520, 540}},
                                                                      {"setAlwaysOnTop", {0}}}));
  EXPECT_EQ(controller->ctx().selectedSeed, "grass");
  EXPECT_EQ(controller->now(), kNow);
}

// The author command credits the name this build was configured with (the default here).
TEST_F(ControllerTest, BootedGameCreditsTheBuildsAuthor) {
  auto controller = GameController::boot(windowRequests, quietBoot());
  controller->runCommand("author");
  EXPECT_EQ(logLines(*controller).back(),
            (LogLine{"author: the Hedgeloom team", "system", std::nullopt}));
}

TEST_F(ControllerTest, BootedCallbacksReachTheWindowAndTheStore) {
  auto controller = GameController::boot(windowRequests, quietBoot());
  QObject::connect(controller.get(), &GameController::changed, [this] { ++changes; });
  // Drops the boot's own requests, so the list checked below holds those of the command alone.
  host.requests.clear();

  controller->runCommand("zoom 125");
  // The expanded size of 520 by 540 grows with the zoom: times 1.25 that is 650 by 675.
  EXPECT_EQ(host.requests, (std::vector<RecordingWindowHost::Request>{{"setSize", {650, 675}}}));
  EXPECT_EQ(controller->ctx().uiScale, 125);
  EXPECT_EQ(changes, 1);
}

// A screen of 1024×768 has room for the window at 125 % (650×675), not at 150 % (780×810): that
// zoom is refused with the sizes, in the game's language, and the window keeps its size; 100 % is
// always taken, as the way back.
TEST_F(ControllerTest, AZoomThatDoesNotFitTheScreenIsRefused) {
  auto controller = GameController::boot(windowRequests, quietBoot());
  host.area = WindowSize{1024, 768};
  host.requests.clear();
  struct Case {
    const char* label;
    const char* lang;
    const char* command;
    std::vector<RecordingWindowHost::Request> requests;
    LogLine last;
  };
  const std::vector<Case> cases = {
      {"fits",
       "en",
       "zoom 125",
       {{"setSize", {650, 675}}},
       {"zoom → 125%", "success", std::nullopt}},
      {"too tall",
       "en",
       "zoom 150",
       {},
       {"zoom 150% does not fit on this screen: the window would be 780×810, the screen has room "
        "for 1024×768",
        "error", std::nullopt}},
      {"too tall, in Polish",
       "pl",
       "zoom 175",
       {},
       {"zoom 175% nie mieści się na tym ekranie: okno miałoby 910×945, a ekran ma miejsce na "
        "1024×768",
        "error", std::nullopt}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    controller->runCommand(std::string("lang ") + c.lang);
    host.requests.clear();
    controller->runCommand(c.command);
    EXPECT_EQ(host.requests, c.requests);
    EXPECT_EQ(logLines(*controller).back(), c.last);
  }
  EXPECT_EQ(controller->ctx().uiScale, 125);
  host.area = WindowSize{400, 300};
  host.requests.clear();
  controller->runCommand("zoom 100");
  EXPECT_EQ(host.requests, (std::vector<RecordingWindowHost::Request>{{"setSize", {520, 540}}}));
}

// A language switch is one settings write that nobody waits for, and one notification that
// already sees the quest reworded.
TEST_F(ControllerTest, LangIsOneSettingsWriteAndOneNotificationWithoutWaiting) {
  auto controller = GameController::boot(windowRequests, quietBoot());
  // The lambda below reads the label without asking whether there is a quest, so the test must
  // stop here if there is none.
  ASSERT_TRUE(controller->state().quest.has_value());
  std::vector<std::string> labelsSeen;
  // Copies the label at the moment of the signal. Had the quest been reworded after the signal,
  // the copy would hold the English label and differ from the state in the check below.
  QObject::connect(controller.get(), &GameController::changed,
                   [&] { labelsSeen.push_back(controller->state().quest->label); });
  // The count is reset and writes are held back only after the boot, so the boot's own settings
  // writes neither count nor stay open.
  store->metaSaves = 0;
  store->slowMeta = true;

  controller->runCommand("lang pl");
  EXPECT_EQ(L10n::lang(), AppLang::pl);
  EXPECT_EQ(store->metaSaves, 1);
  EXPECT_EQ(store->loadMeta().value("locale", ""), "pl");
  ASSERT_EQ(labelsSeen.size(), 1u);
  EXPECT_EQ(labelsSeen[0], controller->state().quest->label);

  controller->runCommand("lang pl");  // no switch: nothing to write
  EXPECT_EQ(store->metaSaves, 1);
}

TEST_F(ControllerTest, StealthSettingsAreOneSettingsWriteEachBesideTheLanguage) {
  auto controller = GameController::boot(windowRequests, quietBoot());
  store->metaSaves = 0;
  controller->runCommand("stealth blur on");
  EXPECT_EQ(store->metaSaves, 1);
  controller->runCommand("stealth blur on");  // no change: nothing to write
  controller->runCommand("stealth");
  EXPECT_EQ(store->metaSaves, 1);
  controller->runCommand("lang pl");
  controller->runCommand("notify on");
  controller->runCommand("stealth idle 90s");
  controller->runCommand("stealth disguise on");
  EXPECT_EQ(store->metaSaves, 5);
  EXPECT_EQ(store->loadMeta(), Json({{"stealthIdleSeconds", 90},
                                     {"stealthOnBlur", true},
                                     {"stealthAnyKey", false},
                                     {"quietNotify", true},
                                     {"stealthDisguise", true},
                                     {"locale", "pl"}}));
  // A start on the same store finds them.
  auto again = GameController::boot(windowRequests, quietBoot());
  EXPECT_EQ(again->ctx().stealth,
            (StealthSettings{.idleSeconds = 90, .onBlur = true, .notify = true, .disguise = true}));
}

// Each entry point tells the views exactly once, however much it did.
TEST_F(ControllerTest, EveryActionNotifiesExactlyOnce) {
  GameState state = testing::emptyField();
  // Three, so that planting one leaves grass in stock for the later actions.
  state.inventory.stock["grass"] = 3;
  state.slots[3] = testing::obstacle("weed");
  auto controller = controllerOn(std::move(state));
  // The actions run in this order on one game and build on each other: the second click on the
  // plot confirms the first one, so they cannot be reordered freely.
  const std::pair<const char*, std::function<void()>> actions[] = {
      {"a command that logs and changes the game",
       [&] { controller->runCommand("plant grass 1"); }},
      {"a command that opens a tab", [&] { controller->runCommand("shop sell"); }},
      {"a click on a plot that asks to confirm", [&] { controller->clickPlot(3); }},
      {"the confirming click", [&] { controller->clickPlot(3); }},
      {"a seed chosen", [&] { controller->toggleSeed("grass"); }},
      {"a view change", [&] { controller->setView("inv"); }},
      {"completion listing candidates", [&] { controller->autocomplete("s"); }},
      {"zoom", [&] { controller->runCommand("zoom 150"); }},
      {"collapse", [&] { controller->toggleExpanded(); }},
      {"a tick", [&] { controller->tickOnce(); }},
      {"a click that changes a tab and runs a command",
       [&] {
         // The scope has to be a named variable. It then lives to the end of the lambda and joins
         // the three calls into one action; a temporary would end on this line, and the calls
         // would count as separate actions.
         const GameController::ActionScope click = controller->beginAction();
         controller->setView("shop");
         controller->setShopMode("buy");
         controller->runCommand("buy grass");
       }},
  };
  for (const auto& [label, act] : actions) {
    // Reset for each action, so that one signal too many cannot make up for a missing one.
    changes = 0;
    act();
    EXPECT_EQ(changes, 1) << label;
  }
}

// The growth the views read is worked out once per change: it follows every change that moves it
// (a crop planted, a companion beside it, a hive, water), and is always what the game's own
// rules give for the state shown.
TEST_F(ControllerTest, TheSharedGrowthFollowsEveryChangeOfTheField) {
  GameState state = testing::emptyField();
  state.inventory.stock["carrot"] = 2;
  state.inventory.stock["clover"] = 2;
  state.inventory.items["beehive"] = 1;
  state.inventory.items["water"] = 2;
  auto controller = controllerOn(std::move(state));
  const std::pair<const char*, const char*> steps[] = {
      {"a carrot planted", "plant carrot 10"}, {"clover beside it", "plant clover 11"},
      {"a hive next to it", "hive 2"},         {"watered", "water 10"},
      {"a second carrot", "plant carrot 18"},
  };
  for (const auto& [label, line] : steps) {
    controller->runCommand(line);
    controller->tickOnce();
    const GameState& now = controller->state();
    const std::vector<PlotGrowth>& shared = controller->fieldGrowth();
    ASSERT_EQ(shared.size(), now.slots.size()) << label;
    for (int64_t i = 0; i < std::ssize(now.slots); ++i) {
      const PlotGrowth& growth = shared[static_cast<size_t>(i)];
      EXPECT_EQ(growth.growMs, effectiveGrowMs(now, i)) << label << ", plot " << i + 1;
      EXPECT_EQ(growth.companion, hasCompanion(now, i)) << label << ", plot " << i + 1;
      EXPECT_EQ(growth.hive, hasHiveNeighbor(now, i)) << label << ", plot " << i + 1;
    }
  }
  // The steps did what they meant to: the carrot grows faster for its companion and the hive.
  EXPECT_TRUE(controller->fieldGrowth()[9].companion);
  EXPECT_TRUE(controller->fieldGrowth()[9].hive);
}

// What a look at the game settles (here a quest whose pause is over) is saved with the action that
// looked, and the tick after it does not announce it as its own.
TEST_F(ControllerTest, AQuestRolledByALookIsSavedAndNotAnnouncedLater) {
  GameState state = testing::emptyField();
  state.quest.reset();
  state.questReadyAt = kNow - 1;
  auto controller = controllerOn(std::move(state));
  // Changing the view does not touch the garden itself, but it looks at the game, and that is
  // enough to roll the quest that is due.
  controller->setView("inv");
  ASSERT_TRUE(controller->state().quest.has_value());
  // Read back before any tick has run, so the save can only come from the view change.
  const std::optional<GameState> stored = store->loadGameState(kNow);
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->quest, controller->state().quest);

  // A copy, because the tick works on the state itself; comparing afterwards shows that it neither
  // rolled again nor dropped the quest.
  const std::optional<QuestState> rolled = controller->state().quest;
  controller->tickOnce();
  EXPECT_EQ(controller->state().quest, rolled);
  for (const LogLine& line : logLines(*controller)) {
    EXPECT_EQ(line.text.find("new quest"), std::string::npos) << line.text;
  }
}

// A tick saves because the game changed, whether or not it had anything to say; the heartbeat it
// moves every second alone is no change.
TEST_F(ControllerTest, TickLogsItsLinesAndSavesWhenTheGameChanged) {
  struct Case {
    const char* label;
    std::vector<GameLogLine> lines;
    std::function<void(GameState&, TimeMs)> change;
    int saves;
  };
  const auto nothing = [](GameState&, TimeMs) {};
  const std::vector<Case> cases = {
      {"quiet tick", {}, nothing, 0},
      {"the heartbeat only", {}, [](GameState& s, TimeMs now) { s.lastActiveAt = now; }, 0},
      {"a change without a line", {}, [](GameState& s, TimeMs now) { s.lastPestCheck = now; }, 1},
      {"lines without a change", {{"🌧️ rain", "system"}}, nothing, 0},
      {"lines and a change",
       {{"🌧️ rain", "system"}, {"a guest left", "warning"}},
       [](GameState& s, TimeMs) { ++s.stats.leftHungry; },
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    store = std::make_shared<CountingStore>();
    auto controller = controllerOn(testing::emptyField());
    controller->setWorldTick(
        [](GameState&, TimeMs, Random&) { return std::vector<GameLogLine>{}; });
    controller->tickOnce();  // the first look settles the hand-made game
    // The settling tick has sent its signal and may have saved, so both counters start again
    // before the tick under test.
    store->gameSaves = 0;
    changes = 0;
    TimeMs seenNow = 0;
    // Notes the time it was given, applies the change of the case and returns its lines, so the
    // save count below depends on the change alone.
    controller->setWorldTick([&](GameState& state, TimeMs now, Random&) {
      seenNow = now;
      c.change(state, now);
      return c.lines;
    });
    controller->tickOnce();
    EXPECT_EQ(seenNow, kNow);
    EXPECT_EQ(store->gameSaves, c.saves);
    // Even a quiet tick that logs and saves nothing notifies once.
    EXPECT_EQ(changes, 1);
    std::vector<LogLine> expected;
    for (const GameLogLine& line : c.lines)
      expected.push_back({line.text, line.kind, std::nullopt});
    // A hand-made game has no boot lines, so the whole log can be compared.
    EXPECT_EQ(logLines(*controller), expected);
  }
}

// A memory store whose writes can be made to fail, as a full disk or a pipe at the save path do.
class FlakyStore final : public PersistStore {
 public:
  std::optional<GameState> loadGameState(TimeMs now) override { return inner.loadGameState(now); }
  WriteResult saveGameState(const GameState& state) override {
    // Counts attempts, failed ones included; that is how the next test sees a tick trying again.
    ++gameSaves;
    // A failed save does not reach the inner store, which keeps what it had.
    return failing ? finishedWrite(false) : inner.saveGameState(state);
  }
  WriteResult wipeGameState() override { return inner.wipeGameState(); }
  Json loadMeta() override { return inner.loadMeta(); }
  WriteResult saveMeta(const Json& meta) override { return inner.saveMeta(meta); }
  // Follows the switch and not the outcome of the last save, so a failure shows as soon as a test
  // turns the switch on, even before a save was tried.
  bool lastWriteFailed() const override { return failing; }
  std::string location() const override { return "/home/ann/.local/share/hedgeloom/save.json"; }

  MemoryPersistStore inner;
  bool failing = false;
  int gameSaves = 0;
};

TEST_F(ControllerTest, ThePlayerHearsWhenSavingFailsAndWhenItWorksAgain) {
  auto flaky = std::make_shared<FlakyStore>();
  CommandContext ctx;
  ctx.state = testing::emptyField();
  ctx.clock = [] { return kNow; };
  ctx.seedGiftAt = kNow;  // the hand-made game is a dead end; its seed gift was given today
  GameController controller(std::move(ctx), flaky, windowRequests);
  controller.setWorldTick([](GameState&, TimeMs, Random&) { return std::vector<GameLogLine>{}; });
  controller.tickOnce();  // the first look settles the hand-made game
  flaky->gameSaves = 0;

  const std::vector<LogLine> failed = {
      {"save failed: /home/ann/.local/share/hedgeloom/save.json could not be written — the game "
       "goes on in memory and is saved as soon as that works again",
       "error", std::nullopt}};
  const std::vector<LogLine> recovered = {
      failed[0],
      {"saved again: /home/ann/.local/share/hedgeloom/save.json", "system", std::nullopt}};
  // The world is quiet: a tick saves only to try again after a failed save.
  struct Step {
    const char* label;
    bool failing;
    std::vector<LogLine> log;
    int saves;
  };
  const Step steps[] = {
      {"saving works: nothing to say", false, {}, 0},
      {"the first failure is told, and the tick tries again", true, failed, 1},
      {"only once, trying again every tick", true, failed, 2},
      {"working again is told", false, recovered, 2},
      {"only once, and a quiet tick saves nothing", false, recovered, 2},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.label);
    flaky->failing = step.failing;
    controller.tickOnce();
    EXPECT_EQ(logLines(controller), step.log);
    EXPECT_EQ(flaky->gameSaves, step.saves);
  }
}

// Runs without the fixture and sets no store in the options, so the boot makes its own under the
// data folder named by the environment.
TEST(ControllerBootTest, WithoutASaveFolderTheBootSaysTheGameIsNotKept) {
  // A data folder whose parent is a file: the save folder cannot be made.
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  // A plain file in the place of the folder stops the creation for a root user too, which a folder
  // without write permission would not.
  QFile blocker(home.path() + "/data");
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  // The environment belongs to the whole process, so the old value is kept here and put back as
  // soon as the boot has returned.
  const QByteArray oldData = qgetenv("XDG_DATA_HOME");
  qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
  L10n::setInitial(AppLang::en);
  WindowRequests windowRequests;
  BootOptions options;
  options.clock = [] { return kNow; };
  options.platformLang = "en_US";
  options.updateSource.reset();
  const std::unique_ptr<GameController> controller = GameController::boot(windowRequests, options);
  qputenv("XDG_DATA_HOME", oldData);
  const std::vector<LogLine> lines = logLines(*controller);
  // back() on an empty vector would be undefined, so the test stops here if nothing was logged.
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(),
            (LogLine{"save: off — the folder " + (home.path() + "/data/hedgeloom").toStdString() +
                         " could not be made, so this game ends when you quit",
                     "error", std::nullopt}));
}

TEST_F(ControllerTest, TheFirstTickAfterALongAbsenceEndsWithOneSummary) {
  struct Case {
    const char* label;
    const char* platformLang;
    int64_t awayMs;
    bool saved;  // false: no save, a new game
    std::optional<std::string> summary;
    // The crafted game (or the new one), the catch-up tick's, and in Polish the quest reworded at
    // the start.
    int saves;
  };
  constexpr int64_t kMinute = 60'000;
  const std::vector<Case> cases = {
      {"three hours away", "en_US", 3 * 60 * kMinute + 12 * kMinute, true,
       "while you were away 3h12m: 🧺 2 plots ready · 🚶 1 guest left", 2},
      {"three hours away, in Polish", "pl_PL", 3 * 60 * kMinute + 12 * kMinute, true,
       "gdy cię nie było 3h12m: 🧺 2 poletka gotowe · 🚶 1 gość odszedł", 3},
      {"two days away", "en_US", 48 * 60 * kMinute, true,
       "while you were away 48h0m: 🧺 2 plots ready · 🚶 1 guest left", 2},
      {"nine minutes away", "en_US", 9 * kMinute, true, std::nullopt, 2},
      {"a new game", "en_US", 0, false, std::nullopt, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    store = std::make_shared<CountingStore>();
    if (c.saved) {
      SystemRandom random;
      GameState saved = createDefaultState(kNow - c.awayMs, random);
      saved.slots[0] = testing::planted("carrot", kNow - c.awayMs - 1000);
      saved.slots[1] = testing::planted("carrot", kNow - c.awayMs - 1000);
      saved.lastActiveAt = kNow - c.awayMs;
      store->saveGameState(saved);
    }
    auto controller = GameController::boot(windowRequests, quietBoot(c.platformLang));
    // The catch-up: one guest ran out of patience while the game was closed.
    controller->setWorldTick([](GameState& state, TimeMs now, Random&) {
      std::vector<GameLogLine> lines;
      if (state.lastActiveAt < now) {
        ++state.stats.leftHungry;
        lines.push_back({"a guest left", "error"});
      }
      state.lastActiveAt = now;
      return lines;
    });
    const size_t bootLines = logLines(*controller).size();
    controller->tickOnce();
    controller->tickOnce();
    const std::vector<LogLine> lines = logLines(*controller);
    std::vector<LogLine> expected;
    if (c.saved) expected.push_back({"a guest left", "error", std::nullopt});
    if (c.summary) expected.push_back({*c.summary, "system", std::nullopt});
    ASSERT_GE(lines.size(), bootLines);
    EXPECT_EQ(
        std::vector<LogLine>(lines.begin() + static_cast<std::ptrdiff_t>(bootLines), lines.end()),
        expected);
    // The summary is no reason to save.
    EXPECT_EQ(store->gameSaves, c.saves);
    L10n::setInitial(AppLang::en);
  }
}

// A laptop suspended overnight with the game open, or the process stopped: the wall clock jumps
// between two ticks, the next tick catches up, and the player reads the same summary as after a
// restart. Short gaps and a clock set back say nothing.
TEST_F(ControllerTest, ALongGapWhileRunningEndsWithTheSameSummary) {
  constexpr int64_t kMinute = 60'000;
  struct Case {
    const char* label;
    int64_t jumpMs;  // how far the wall clock moves on between two ticks
    std::optional<std::string> summary;
  };
  const Case cases[] = {
      {"twenty minutes", 20 * kMinute, "while you were away 20m: 🚶 1 guest left"},
      {"a night", 9 * 60 * kMinute, "while you were away 9h0m: 🚶 1 guest left"},
      {"nine minutes", 9 * kMinute, std::nullopt},
      {"a clock set back an hour", -60 * kMinute, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    store = std::make_shared<CountingStore>();
    // The clock function shares this value, so the test can move the time a running controller
    // reads.
    auto clock = std::make_shared<TimeMs>(kNow);
    BootOptions options = quietBoot();
    options.clock = [clock] { return *clock; };
    auto controller = GameController::boot(windowRequests, options);
    // A guest runs out of patience whenever more than a minute passed since the last tick.
    controller->setWorldTick([](GameState& state, TimeMs now, Random&) {
      std::vector<GameLogLine> lines;
      // A jump of 20 minutes is 1'200'000 ms, well over the 60'000 of a minute, so the guest
      // leaves. The ordinary 1000 ms between ticks and the negative gap of a clock set back do not
      // reach it.
      if (now - state.lastActiveAt > kMinute) {
        ++state.stats.leftHungry;
        lines.push_back({"a guest left", "error"});
      }
      // Follows the clock backwards as well, so the tick after a clock set back sees an ordinary
      // gap of one second.
      state.lastActiveAt = now;
      return lines;
    });
    *clock += 1000;
    controller->tickOnce();
    // Taken after an ordinary tick, so the comparison covers just the jump and what follows it.
    const size_t before = logLines(*controller).size();
    *clock += c.jumpMs;
    controller->tickOnce();
    *clock += 1000;
    // One more ordinary tick shows that the summary is not repeated.
    controller->tickOnce();
    const std::vector<LogLine> lines = logLines(*controller);
    std::vector<LogLine> expected;
    // Nine minutes are enough for the guest to leave but not for a summary, so that case expects
    // this line alone.
    if (c.jumpMs > kMinute) expected.push_back({"a guest left", "error", std::nullopt});
    if (c.summary) expected.push_back({*c.summary, "system", std::nullopt});
    ASSERT_GE(lines.size(), before);
    EXPECT_EQ(
        std::vector<LogLine>(lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end()),
        expected);
  }
}

TEST_F(ControllerTest, SeedSelectionIsDroppedWhenItsBagRunsOut) {
  struct Case {
    const char* label;
    std::string selected;
    std::string bagId;
    int64_t count;
    const char* command;  // empty: the stock is emptied outside a command and a tick runs
    bool kept;
  };
  const std::vector<Case> cases = {
      {"planting the last carrot", "carrot", "carrot", 1, "plant carrot 1", false},
      {"planting one of two carrots", "carrot", "carrot", 2, "plant carrot 1", true},
      {"placing the last hive", "beehive", "beehive", 1, "hive 1", false},
      {"stock emptied between ticks", "carrot", "", 0, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    GameState state = testing::emptyField();
    // Hives go in through addItem(), one at a time, and seeds through addStock() with their count.
    // The case with an empty bag id adds nothing, so its selection has no stock behind it when the
    // tick runs.
    if (c.selected == "beehive") {
      for (int64_t i = 0; i < c.count; ++i) addItem(state, c.bagId);
    } else if (!c.bagId.empty()) {
      addStock(state, c.bagId, c.count);
    }
    auto controller = controllerOn(std::move(state));
    controller->selectSeed(c.selected);
    if (*c.command) {
      controller->runCommand(c.command);
      // Makes sure the command was carried out. A refused one would use up no stock, and a
      // selection kept after it would prove nothing.
      EXPECT_NE(controller->state().slots[0].type, SlotType::empty);
    } else {
      controller->tickOnce();
    }
    // Two carrots less the planted one leave one, so the selection stays; one less one leaves
    // none, and it is dropped.
    EXPECT_EQ(controller->ctx().selectedSeed.has_value(), c.kept);
  }
}

// The dead end a new player can reach with commands alone: every crop and tool sold, the weeds dug
// and the money spent below the price of a seed. The game gives one grass seed, once a day, and
// the day counts across a restart.
TEST_F(ControllerTest, DeadEndFromANewGameIsLeftByOneSeedADay) {
  constexpr TimeMs kMinute = 60'000;
  SystemRandom random;
  GameState saved = createDefaultState(kNow, random);
  for (int64_t i = 0; i < std::ssize(saved.slots); ++i) {
    PlotSlot& slot = saved.slots[static_cast<size_t>(i)];
    if (i < 9) {
      slot = PlotSlot(SlotType::obstacle, slot.soilId, "fresh", kNow, i < 4 ? "weed" : "stone");
    } else {
      slot = PlotSlot(SlotType::empty, slot.soilId, "fresh", kNow);
    }
  }
  saved.quest.reset();  // no quest reward to rescue the player
  store->saveGameState(saved);
  TimeMs now = kNow;
  BootOptions options = quietBoot();
  options.clock = [&now] { return now; };
  auto controller = GameController::boot(windowRequests, options);

  const auto gifts = [&] {
    int count = 0;
    for (const LogLine& line : logLines(*controller)) {
      if (line.text.find("a neighbour gives you 1 🌱 Grass") != std::string::npos) ++count;
    }
    return count;
  };
  const auto sellEverything = [&] {
    for (const char* line :
         {"sell all", "sell watercan all", "sell pesticide all", "sell fertilizer all"}) {
      controller->runCommand(line);
    }
  };
  // Sells what there is (a dug weed may have hidden a tool) and trades the money away on watering
  // cans until it buys no seed.
  const auto spendDown = [&] {
    sellEverything();
    while (controller->state().credits >= 3) {
      controller->runCommand("buy watercan");
      controller->runCommand("sell watercan all");
    }
  };
  sellEverything();
  for (const char* plot : {"1", "2", "3", "4"}) {
    controller->runCommand(std::string("dig ") + plot);
    controller->runCommand("confirm");
  }
  ASSERT_EQ(controller->state().slots[0].type, SlotType::empty) << "the weeds were dug";
  EXPECT_EQ(gifts(), 0) << "not stuck while there was money for the weeds";
  spendDown();
  EXPECT_EQ(gifts(), 1);
  EXPECT_EQ(stockCount(controller->state(), "grass"), 1);
  EXPECT_EQ(controller->ctx().selectedSeed, "grass");
  EXPECT_EQ(store->loadMeta().value("seedGiftAt", int64_t{0}), now);

  // The seed sold and the money spent again the same day: no second gift.
  controller->runCommand("sell grass");
  spendDown();
  controller->tickOnce();
  EXPECT_EQ(gifts(), 1);
  EXPECT_TRUE(controller->state().inventory.stock.empty());

  // Nor after a restart that day; a day later the next tick gives one.
  now += 60 * kMinute;
  controller.reset();
  controller = GameController::boot(windowRequests, options);
  controller->tickOnce();
  EXPECT_EQ(gifts(), 0);
  EXPECT_TRUE(controller->state().inventory.stock.empty());
  now += 24 * 60 * kMinute;
  controller->tickOnce();
  EXPECT_EQ(gifts(), 1);
  controller->runCommand("plant grass 10");
  EXPECT_EQ(controller->state().slots[9].type, SlotType::plant);
}

TEST_F(ControllerTest, RunCommandRecordsTheTrimmedLineAndEchoesOnlyTypedOnes) {
  auto controller = controllerOn(testing::emptyField());
  controller->runCommand("   ");
  // A line of blanks alone is neither recorded nor announced.
  EXPECT_TRUE(controller->history().entries().empty());
  EXPECT_EQ(changes, 0);

  controller->runCommand("  weather  ");
  controller->runCommand("weather");
  controller->runCommand("water 3", /*echo=*/false);
  // The repeated "weather" is stored once and without its spaces, and a command run without echo
  // is recorded like a typed one.
  EXPECT_EQ(controller->history().entries(), (std::vector<std::string>{"weather", "water 3"}));
  EXPECT_EQ(changes, 3);

  int echoes = 0;
  for (const LogLine& line : logLines(*controller)) {
    if (line.kind == "cmd") {
      EXPECT_EQ(line.text, "$ weather");
      ++echoes;
    }
  }
  // Both runs of "weather" are echoed although the history holds one entry; "water 3" ran with the
  // echo off.
  EXPECT_EQ(echoes, 2);
  // The walk starts at the newest entry and goes back one step with each call.
  EXPECT_EQ(controller->historyUp(), "water 3");
  EXPECT_EQ(controller->historyUp(), "weather");
}

// Answers every request with one version document.
class VersionServer {
 public:
  explicit VersionServer(QByteArray body) : body_(std::move(body)) {
    // Without a port number the system picks a free one, which siteUrl() reads back, so listening
    // has to start before the address is asked for.
    server_.listen(QHostAddress::LocalHost);
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
      QTcpSocket* socket = server_.nextPendingConnection();
      // The socket is also the context object, so the connection ends with it. The request is read
      // and dropped, since the answer does not depend on it.
      QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
        socket->readAll();
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                      QByteArray::number(body_.size()) + "\r\nConnection: close\r\n\r\n" + body_);
        // Qt sends what is still waiting to be written before it closes the connection, so the
        // answer is not cut off.
        socket->disconnectFromHost();
      });
    });
  }
  std::string siteUrl() const { return "http://127.0.0.1:" + std::to_string(server_.serverPort()); }

 private:
  QByteArray body_;
  // Works on the event loop of the test's own thread, so it answers only while that loop runs.
  QTcpServer server_;
};

TEST_F(ControllerTest, UpdateNoticeArrivesAfterTheBootLines) {
  VersionServer server(R"({"version": "1.2.0"})");
  BootOptions options = quietBoot();
  options.updateSource = UpdateSource{server.siteUrl(), std::chrono::seconds(6)};
  auto controller = GameController::boot(windowRequests, options);
  QObject::connect(controller.get(), &GameController::changed, [this] { ++changes; });
  // The boot has returned but the event loop has not run since, so the notice cannot be there yet.
  ASSERT_EQ(controller->ctx().log.lines().size(), 3u);

  // Runs the event loop until the fourth line arrives, for 5000 ms at most; both the server and
  // the controller need it to make progress.
  ASSERT_TRUE(QTest::qWaitFor([&] { return controller->ctx().log.lines().size() == 4; }, 5000));
  const LogLine& notice = controller->ctx().log.lines().back();
  // The address stands in the text and again in the line's third field, which is empty in the boot
  // lines.
  EXPECT_EQ(notice, (LogLine{"update 1.2.0 · " + server.siteUrl(), "system", server.siteUrl()}));
  // At least one signal, because the test does not depend on how many the notice takes.
  EXPECT_GE(changes, 1);
}

TEST_F(ControllerTest, DelayedUpdateCheckStartsOnlyAfterItsDelay) {
  VersionServer server(R"({"version": "1.2.0"})");
  BootOptions options = quietBoot();
  options.updateSource = UpdateSource{server.siteUrl(), std::chrono::seconds(6)};
  options.updateDelay = std::chrono::milliseconds(400);
  auto controller = GameController::boot(windowRequests, options);

  // 150 ms lie well inside the delay of 400 ms. The event loop runs during the wait, so a request
  // sent too early could be answered and would show up as a fourth line.
  QTest::qWait(150);
  EXPECT_EQ(controller->ctx().log.lines().size(), 3u) << "no request before the delay";
  ASSERT_TRUE(QTest::qWaitFor([&] { return controller->ctx().log.lines().size() == 4; }, 5000));
  EXPECT_EQ(controller->ctx().log.lines().back().text, "update 1.2.0 · " + server.siteUrl());
}

}  // namespace
}  // namespace hedgeloom
