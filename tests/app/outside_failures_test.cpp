// SPDX-License-Identifier: GPL-3.0-or-later
// The world outside the game failing: a save path taken by a directory, a save file that vanishes,
// a data folder that cannot be written, a full disk, a window host that never answers and a
// network that is missing or hangs. In every case the game keeps running, logs nothing new about
// it, prints no toolkit warning, and keeps everything it still can.
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/controller/game_controller.h"
#include "app/platform/failing_window_host.h"
#include "app/save/file_persist_store.h"
#include "core/l10n/l10n.h"

namespace hedgeloom {
namespace {

constexpr TimeMs kNow = 1'800'000'000'000;

// Collects the toolkit's warnings for as long as it lives; the writer thread may warn too.
class QtWarningCatcher {
 public:
  QtWarningCatcher() : previous_(qInstallMessageHandler(&QtWarningCatcher::handle)) {
    std::lock_guard lock(mutex_);
    instance_ = this;
  }
  ~QtWarningCatcher() {
    qInstallMessageHandler(previous_);
    std::lock_guard lock(mutex_);
    instance_ = nullptr;
  }

  std::vector<std::string> messages() const {
    std::lock_guard lock(mutex_);
    return messages_;
  }

 private:
  static void handle(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtDebugMsg || type == QtInfoMsg) return;
    std::lock_guard lock(mutex_);
    if (instance_) instance_->messages_.push_back(text.toStdString());
  }

  static inline std::mutex mutex_;
  static inline QtWarningCatcher* instance_ = nullptr;
  std::vector<std::string> messages_;
  QtMessageHandler previous_;
};

// The save file store, remembering the outcome of the last write the game asked for: the game
// itself never waits for its saves.
class WatchedStore final : public PersistStore {
 public:
  explicit WatchedStore(const QString& file) : file_(file.toStdString(), [] { return kNow; }) {}

  std::optional<GameState> loadGameState(TimeMs now) override { return file_.loadGameState(now); }
  WriteResult saveGameState(const GameState& state) override {
    return last_ = file_.saveGameState(state);
  }
  WriteResult wipeGameState() override { return last_ = file_.wipeGameState(); }
  Json loadMeta() override { return file_.loadMeta(); }
  WriteResult saveMeta(const Json& meta) override { return last_ = file_.saveMeta(meta); }
  bool lastWriteFailed() const override { return file_.lastWriteFailed(); }
  std::string location() const override { return file_.location(); }
  std::optional<UnreadableGame> takeUnreadableGame() override { return file_.takeUnreadableGame(); }

  // Waits for the last write asked for; true when it landed.
  bool lastWriteLanded() const { return last_.valid() && last_.get(); }

 private:
  FilePersistStore file_;
  WriteResult last_;
};

// A world tick that always has something to say, so every tick saves.
std::vector<GameLogLine> chattyTick(GameState&, TimeMs, Random&) {
  return {{"a breeze", "dim"}};
}

class OutsideFailureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    L10n::setInitial(AppLang::en);
    ASSERT_TRUE(dir.isValid());
  }
  void TearDown() override {
    controller.reset();
    store.reset();
    L10n::setInitial(AppLang::en);
    EXPECT_EQ(warnings.messages(), std::vector<std::string>{});
  }

  QString folder() const { return dir.path() + "/hedgeloom"; }
  QString path() const { return folder() + "/hedgeloom-state-v11.json"; }

  // Starts the game on the save file as the program does, with the store watched.
  void boot(std::optional<UpdateSource> update = std::nullopt) {
    controller.reset();
    store = std::make_shared<WatchedStore>(path());
    BootOptions options;
    options.store = store;
    options.clock = [] { return kNow; };
    options.platformLang = "en_US";
    options.updateSource = std::move(update);
    controller = GameController::boot(windowRequests, std::move(options));
    controller->setWorldTick(chattyTick);
  }
  // Quits: the queued saves are finished.
  void quit() {
    controller.reset();
    store.reset();
  }

  // Progress worth keeping, saved as any change is.
  void play() {
    controller->edit([](CommandContext& ctx) {
      ctx.state.credits += 7;
      ctx.state.stats.sold += 1;
    });
  }

  // Plays and switches the language back and forth (game and settings saves) while no write can
  // land.
  void playWhileWritesFail() {
    play();
    EXPECT_FALSE(store->lastWriteLanded());
    controller->runCommand("lang pl");
    controller->runCommand("lang en");
    EXPECT_FALSE(store->lastWriteLanded());
  }

  // The log sounds exactly these alarms (errors and warnings), and the game still answers a
  // command.
  void expectRunningAndAlarms(const std::vector<std::string>& alarms) {
    std::vector<std::string> found;
    for (const LogLine& line : controller->ctx().log.lines()) {
      if (line.kind == "error" || line.kind == "warning") found.push_back(line.text);
    }
    EXPECT_EQ(found, alarms);
    const size_t before = controller->ctx().log.lines().size();
    controller->runCommand("stats");
    EXPECT_GT(controller->ctx().log.lines().size(), before + 1) << "stats gave no answer";
  }
  void expectRunningAndCalm() { expectRunningAndAlarms({}); }
  std::string saveFailedLine() const {
    return "save failed: " + path().toStdString() +
           " could not be written — the game goes on in memory and is saved as soon as that "
           "works again";
  }
  // The tick after a failed write tells the player, once however many writes failed.
  void expectRunningAndToldOfFailedSaves() {
    controller->tickOnce();
    // The tick tries the save again; its temporary file is gone once that try has ended.
    store->lastWriteLanded();
    expectRunningAndAlarms({saveFailedLine()});
  }
  // By the tick after a write landed again, the player was told so, once.
  void expectToldSavingWorksAgain() {
    controller->tickOnce();
    std::vector<std::string> told;
    for (const LogLine& line : controller->ctx().log.lines()) {
      if (line.text.starts_with("save failed: ") || line.text.starts_with("saved again: ")) {
        told.push_back(line.text);
      }
    }
    EXPECT_EQ(told,
              (std::vector<std::string>{saveFailedLine(), "saved again: " + path().toStdString()}));
  }

  // The game stored in the save file, read by a store of its own.
  std::optional<GameState> storedGame() const {
    return FilePersistStore(path().toStdString()).loadGameState(kNow);
  }

  QByteArray fileBytes() const {
    QFile in(path());
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<none>");
  }

  // Every entry under the product folder, relative to it, sorted.
  QStringList listing() const {
    QStringList entries;
    QDirIterator it(folder(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) entries << QDir(folder()).relativeFilePath(it.next());
    entries.sort();
    return entries;
  }

  QtWarningCatcher warnings;
  QTemporaryDir dir;
  WindowRequests windowRequests;
  std::shared_ptr<WatchedStore> store;
  std::unique_ptr<GameController> controller;
};

TEST_F(OutsideFailureTest, ASavePathTakenByADirectoryIsLeftAloneUntilItGoes) {
  ASSERT_TRUE(QDir().mkpath(path()));
  QFile inside(path() + "/keep.txt");
  ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
  inside.write("mine");
  inside.close();

  boot();
  EXPECT_EQ(controller->ctx().selectedSeed, "grass") << "a new game";
  play();
  EXPECT_FALSE(store->lastWriteLanded());
  expectRunningAndToldOfFailedSaves();
  EXPECT_EQ(listing(),
            (QStringList{"hedgeloom-state-v11.json", "hedgeloom-state-v11.json/keep.txt"}));
  QFile kept(path() + "/keep.txt");
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), "mine");

  // Once the directory is gone, the next save stores the whole game.
  ASSERT_TRUE(QDir(path()).removeRecursively());
  play();
  ASSERT_TRUE(store->lastWriteLanded());
  EXPECT_EQ(storedGame(), controller->state());
  expectToldSavingWorksAgain();
}

TEST_F(OutsideFailureTest, ASaveFileGoneBetweenStartsGivesANewGameStoredAtOnce) {
  boot();
  play();
  const GameState played = controller->state();
  quit();
  ASSERT_TRUE(QFile::remove(path()));

  boot();
  EXPECT_EQ(controller->ctx().selectedSeed, "grass") << "a new game";
  EXPECT_NE(controller->state(), played);
  EXPECT_EQ(storedGame(), controller->state());
  expectRunningAndCalm();
}

TEST_F(OutsideFailureTest, ASaveFileGoneWhileRunningIsWrittenAgainByTheNextSave) {
  struct Case {
    const char* label;
    bool wholeFolder;
  };
  const Case cases[] = {{"the file", false}, {"the whole product folder", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    boot();
    play();
    ASSERT_TRUE(store->lastWriteLanded());
    ASSERT_TRUE(c.wholeFolder ? QDir(folder()).removeRecursively() : QFile::remove(path()));

    play();
    ASSERT_TRUE(store->lastWriteLanded());
    EXPECT_EQ(storedGame(), controller->state());
    expectRunningAndCalm();
    quit();
  }
}

// Takes the file-permission powers of root away from the calling thread, and from the threads it
// starts meanwhile, for as long as it lives: as root a read-only folder would still be written.
class WithoutRootFilePowers {
 public:
  WithoutRootFilePowers() {
    if (!capget(data_)) return;
    __user_cap_data_struct reduced[2] = {data_[0], data_[1]};
    reduced[0].effective &=
        ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
    dropped_ = capset(reduced);
  }
  ~WithoutRootFilePowers() {
    if (dropped_) capset(data_);
  }
  WithoutRootFilePowers(const WithoutRootFilePowers&) = delete;
  WithoutRootFilePowers& operator=(const WithoutRootFilePowers&) = delete;

 private:
  static bool capget(__user_cap_data_struct (&data)[2]) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return syscall(SYS_capget, &header, data) == 0;
  }
  static bool capset(__user_cap_data_struct (&data)[2]) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return syscall(SYS_capset, &header, data) == 0;
  }

  __user_cap_data_struct data_[2] = {};
  bool dropped_ = false;
};

bool makeWritable(const QString& folder) {
  return QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// True when a new file cannot be made in `folder`.
bool refusesNewFiles(const QString& folder) {
  QFile probe(folder + "/probe");
  if (!probe.open(QIODevice::WriteOnly)) return true;
  probe.close();
  probe.remove();
  return false;
}

TEST_F(OutsideFailureTest, AReadOnlyDataFolderKeepsTheStoredGameAndItsFiles) {
  boot();
  play();
  quit();
  const std::optional<GameState> stored = storedGame();
  ASSERT_TRUE(stored.has_value());
  const QByteArray bytes = fileBytes();
  const QStringList files = listing();

  // Writable again however the test ends, so the temporary folder can be removed.
  struct WritableAgain {
    QString folder;
    ~WritableAgain() { makeWritable(folder); }
  } writableAgain{folder()};
  ASSERT_TRUE(QFile::setPermissions(folder(), QFile::ReadOwner | QFile::ExeOwner));
  std::optional<WithoutRootFilePowers> powerless;
  if (!refusesNewFiles(folder())) powerless.emplace();
  if (!refusesNewFiles(folder())) GTEST_SKIP() << "this process writes through read-only folders";

  boot();  // after the powers are gone: the store's writer thread inherits that
  EXPECT_FALSE(controller->ctx().selectedSeed.has_value()) << "the stored game, not a new one";
  EXPECT_EQ(controller->state(), *stored);
  playWhileWritesFail();
  expectRunningAndToldOfFailedSaves();
  EXPECT_EQ(fileBytes(), bytes);
  EXPECT_EQ(listing(), files);

  // Writable again: the next save stores everything played meanwhile.
  ASSERT_TRUE(makeWritable(folder()));
  play();
  ASSERT_TRUE(store->lastWriteLanded());
  EXPECT_EQ(storedGame(), controller->state());
}

bool canRead(const QString& file) {
  QFile in(file);
  return in.open(QIODevice::ReadOnly);
}

TEST_F(OutsideFailureTest, ASaveFileThatCouldNotBeReadAtStartIsKeptAsideNotWrittenOver) {
  boot();
  play();
  quit();
  const QByteArray bytes = fileBytes();
  const QStringList files = listing();

  // Readable again however the test ends.
  struct ReadableAgain {
    QString file;
    ~ReadableAgain() { QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner); }
  } readableAgain{path()};
  ASSERT_TRUE(QFile::setPermissions(path(), QFileDevice::Permissions()));
  std::optional<WithoutRootFilePowers> powerless;
  if (canRead(path())) powerless.emplace();
  if (canRead(path())) GTEST_SKIP() << "this process reads through missing permissions";

  boot();  // after the powers are gone: the store's writer thread inherits that
  EXPECT_EQ(controller->ctx().selectedSeed, "grass") << "a new game meanwhile";
  play();
  EXPECT_FALSE(store->lastWriteLanded()) << "the old file could not be kept aside first";
  // The player is told once that the old game could not be read and was left where it is.
  controller->tickOnce();
  expectRunningAndAlarms({"the saved game in " + path().toStdString() +
                              " could not be read: the file is left as it is, and a new game "
                              "started",
                          saveFailedLine()});

  ASSERT_TRUE(QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner));
  EXPECT_EQ(fileBytes(), bytes);
  EXPECT_EQ(listing(), files);

  // Readable again: the game of this run is saved, and the one it could not read is kept aside.
  play();
  ASSERT_TRUE(store->lastWriteLanded());
  EXPECT_EQ(storedGame(), controller->state());
  QFile aside(path() + ".unreadable-" + QString::number(kNow));
  ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
  EXPECT_EQ(aside.readAll(), bytes);
  play();
  ASSERT_TRUE(store->lastWriteLanded());
  EXPECT_EQ(QDir(folder()).entryList({"*.unreadable-*"}).size(), 1) << "kept aside once";
}

TEST_F(OutsideFailureTest, ADataFolderThatCannotBeMadeIsPlayedFromMemory) {
  // A regular file where a parent folder should be: not even root can make the folder.
  QFile blocker(dir.path() + "/data");
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  const QByteArray saved = qgetenv("XDG_DATA_HOME");
  const bool wasSet = qEnvironmentVariableIsSet("XDG_DATA_HOME");
  qputenv("XDG_DATA_HOME", QFile::encodeName(dir.path() + "/data/share"));

  BootOptions options;
  options.clock = [] { return kNow; };
  options.platformLang = "en_US";
  options.updateSource.reset();
  controller = GameController::boot(windowRequests, std::move(options));
  controller->setWorldTick(chattyTick);
  EXPECT_EQ(controller->ctx().selectedSeed, "grass") << "a new game";
  play();
  expectRunningAndAlarms({"save: off — the folder " +
                          (dir.path() + "/data/share/hedgeloom").toStdString() +
                          " could not be made, so this game ends when you quit"});
  EXPECT_EQ(controller->ctx().log.lines()[2].text,
            "save: file · plant from stock · dig: confirm or click again");

  if (wasSet) {
    qputenv("XDG_DATA_HOME", saved);
  } else {
    qunsetenv("XDG_DATA_HOME");
  }
}

// Lowers the largest file this process may write, the way a full disk stops a write half-way
// (the write fails instead of raising SIGXFSZ), and restores both on the way out.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    previousHandler_ = ::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit lowered = previous_;
    lowered.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &lowered);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    ::signal(SIGXFSZ, previousHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit previous_{};
  sighandler_t previousHandler_ = SIG_DFL;
};

TEST_F(OutsideFailureTest, AFullDiskNeverPutsATruncatedSaveInPlace) {
  boot();
  play();  // the day's backup is made here, before the disk fills
  ASSERT_TRUE(store->lastWriteLanded());
  const QByteArray bytes = fileBytes();
  const QStringList files = listing();
  {
    FileSizeLimit full(64);
    playWhileWritesFail();
    expectRunningAndToldOfFailedSaves();
  }
  EXPECT_EQ(fileBytes(), bytes);
  EXPECT_EQ(listing(), files);
  EXPECT_NE(storedGame(), controller->state());

  play();
  ASSERT_TRUE(store->lastWriteLanded());
  EXPECT_EQ(storedGame(), controller->state());
  expectToldSavingWorksAgain();
}

TEST_F(OutsideFailureTest, AFullDiskAtTheFirstStartStillGivesAGame) {
  {
    FileSizeLimit full(64);
    boot();
    EXPECT_EQ(controller->ctx().selectedSeed, "grass") << "a new game";
    play();
    EXPECT_FALSE(store->lastWriteLanded());
    expectRunningAndToldOfFailedSaves();
  }
  EXPECT_EQ(fileBytes(), "<none>");
  play();
  ASSERT_TRUE(store->lastWriteLanded());
  EXPECT_EQ(storedGame(), controller->state());
}

// A window host that takes every request and does nothing about it.
class DeafHost : public WindowHost {
 public:
  void setSize(int, int) override {}
  void setAlwaysOnTop(bool) override {}
  void startDrag() override {}
  void quit() override {}
};

TEST_F(OutsideFailureTest, AWindowHostThatNeverAnswersLeavesTheGameAlone) {
  FailingHost failing;
  DeafHost deaf;
  struct Case {
    const char* label;
    WindowHost* host;
  };
  const Case cases[] = {
      {"no host on the channel", nullptr},
      {"a host failing every request", &failing},
      {"a host doing nothing", &deaf},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    windowRequests.attachHost(c.host);
    boot();
    ASSERT_EQ(controller->ctx().log.lines().size(), 3u) << "the boot lines";
    const GameState before = controller->state();

    controller->runCommand("zoom 125");
    EXPECT_EQ(controller->ctx().log.lines().back().kind, "success");
    EXPECT_EQ(controller->ctx().uiScale, 125);
    controller->toggleExpanded();
    controller->toggleExpanded();
    EXPECT_TRUE(controller->expanded());
    windowRequests.startDrag();
    windowRequests.quit();
    EXPECT_EQ(controller->state(), before);

    play();
    EXPECT_TRUE(store->lastWriteLanded());
    expectRunningAndCalm();
    quit();
    QDir(folder()).removeRecursively();
  }
  windowRequests.attachHost(nullptr);
}

// Accepts connections and never answers; counts the connections the other side dropped.
class SilentServer {
 public:
  SilentServer() {
    EXPECT_TRUE(server_.listen(QHostAddress::LocalHost));
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
      QTcpSocket* socket = server_.nextPendingConnection();
      ++accepted;
      QObject::connect(socket, &QTcpSocket::disconnected, [this] { ++dropped; });
    });
  }
  std::string siteUrl() const { return "http://127.0.0.1:" + std::to_string(server_.serverPort()); }

  int accepted = 0;
  int dropped = 0;

 private:
  QTcpServer server_;
};

// A local address with nothing listening on it.
std::string closedPortUrl() {
  QTcpServer probe;
  EXPECT_TRUE(probe.listen(QHostAddress::LocalHost));
  const std::string url = "http://127.0.0.1:" + std::to_string(probe.serverPort());
  probe.close();
  return url;
}

TEST_F(OutsideFailureTest, NoNetworkOrAHangingOneNeitherBlocksNorAlarms) {
  constexpr std::chrono::milliseconds kLimit(300);
  SilentServer silent;
  struct Case {
    const char* label;
    std::string siteUrl;
  };
  const Case cases[] = {
      {"a server that never answers", silent.siteUrl()},
      {"a closed port", closedPortUrl()},
      // A documentation address (TEST-NET-1): never routed, so it fails or stays silent.
      {"an address nobody answers", "http://192.0.2.1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    boot(UpdateSource{c.siteUrl, kLimit});
    // The check runs behind the boot: the game is ready before any answer could have come.
    ASSERT_EQ(controller->ctx().log.lines().size(), 3u);

    // The same question asked once more gives up too; by then the start's own check has.
    bool answered = false;
    std::optional<std::string> newer;
    fetchNewerVersion(
        [&](std::optional<std::string> version) {
          answered = true;
          newer = std::move(version);
        },
        UpdateSource{c.siteUrl, kLimit});
    ASSERT_TRUE(QTest::qWaitFor([&] { return answered; }, 10000));
    EXPECT_EQ(newer, std::nullopt);
    QTest::qWait(50);  // the start's answer is delivered through the event loop

    for (const LogLine& line : controller->ctx().log.lines())
      EXPECT_EQ(line.text.find("update"), std::string::npos) << line.text;
    expectRunningAndCalm();
    quit();
    QDir(folder()).removeRecursively();
  }
  // The silent server saw both checks and both gave up on it.
  EXPECT_EQ(silent.accepted, 2);
  EXPECT_TRUE(QTest::qWaitFor([&] { return silent.dropped == 2; }, 5000));
}

// Everything a folder holds, recursively: names, kinds, owners, modes and bytes.
std::string snapshot(const QString& root) {
  std::string out;
  QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  QStringList names;
  while (it.hasNext()) names << it.next();
  names.sort();
  for (const QString& name : names) {
    struct stat info {};
    ::lstat(QFile::encodeName(name).constData(), &info);
    out += QDir(root).relativeFilePath(name).toStdString() + " " + std::to_string(info.st_mode) +
           " " + std::to_string(info.st_uid);
    if (S_ISREG(info.st_mode)) {
      QFile in(name);
      if (in.open(QIODevice::ReadOnly)) out += " " + in.readAll().toStdString();
    }
    out += "\n";
  }
  return out;
}

constexpr uid_t kSomebodyElse = 65534;  // "nobody"

// What a hostile case leaves in place while the game runs.
struct Arranged {
  std::shared_ptr<void> hold;  // keeps the condition up (a lowered file size, dropped powers)
  std::string skip;            // why the case cannot be set up here; empty when it can
};

TEST_F(OutsideFailureTest, AHostileSavePathNeverHangsLeaksOrLies) {
  const QString elsewhere = dir.path() + "/victim";
  const QString victimFile = elsewhere + "/.bashrc";
  const bool root = ::geteuid() == 0;
  // Puts `what` at the save path in place of the stored file.
  const auto replaceSaveBy = [this](const std::function<bool(const QByteArray&)>& what) {
    QFile::remove(path());
    return what(QFile::encodeName(path()));
  };
  struct Case {
    const char* label;
    std::function<Arranged()> arrange;
    bool readsTheStoredGame;  // the game stored before is what the start finds
  };
  const Case cases[] = {
      {"an ordinary folder (the check itself)", [] { return Arranged{}; }, true},
      {"a full disk",
       [] {
         return Arranged{std::make_shared<FileSizeLimit>(64), ""};
       },
       true},
      {"a read-only data folder",
       [this] {
         if (!QFile::setPermissions(folder(), QFile::ReadOwner | QFile::ExeOwner))
           return Arranged{nullptr, "cannot change the folder's permissions"};
         struct Hold {
           QString folder;
           std::optional<WithoutRootFilePowers> powerless;
           ~Hold() { makeWritable(folder); }
         };
         auto hold = std::make_shared<Hold>();
         hold->folder = folder();
         if (!refusesNewFiles(folder())) hold->powerless.emplace();
         if (!refusesNewFiles(folder()))
           return Arranged{nullptr, "this process writes through read-only folders"};
         return Arranged{hold, ""};
       },
       true},
      {"a save file its owner made read-only (0444)",
       [this] {
         EXPECT_TRUE(
             QFile::setPermissions(path(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
         return Arranged{};
       },
       true},
      {"a folder at the save path",
       [&] {
         replaceSaveBy([](const QByteArray& at) { return ::mkdir(at.constData(), 0700) == 0; });
         return Arranged{};
       },
       false},
      {"a named pipe at the save path",
       [&] {
         replaceSaveBy([](const QByteArray& at) { return ::mkfifo(at.constData(), 0600) == 0; });
         return Arranged{};
       },
       false},
      {"a link to an endless device",
       [&] {
         replaceSaveBy(
             [](const QByteArray& at) { return ::symlink("/dev/zero", at.constData()) == 0; });
         return Arranged{};
       },
       false},
      {"a link to another user's file",
       [&] {
         if (!root) return Arranged{nullptr, "only root can give a file to another user"};
         EXPECT_EQ(::chown(QFile::encodeName(victimFile).constData(), kSomebodyElse, kSomebodyElse),
                   0);
         replaceSaveBy([&](const QByteArray& at) {
           return ::symlink(QFile::encodeName(victimFile).constData(), at.constData()) == 0;
         });
         return Arranged{};
       },
       false},
      {"another user's link to a file of mine",
       [&] {
         if (!root) return Arranged{nullptr, "only root can give a link to another user"};
         replaceSaveBy([&](const QByteArray& at) {
           return ::symlink(QFile::encodeName(victimFile).constData(), at.constData()) == 0 &&
                  ::lchown(at.constData(), kSomebodyElse, kSomebodyElse) == 0;
         });
         return Arranged{};
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    QDir(folder()).removeRecursively();
    QDir(elsewhere).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    {
      QFile victim(victimFile);
      ASSERT_TRUE(victim.open(QIODevice::WriteOnly));
      victim.write("{\"game-state\": {\"slots\": 3}, \"alias\": \"ls\"}");
    }
    boot();
    controller->edit([](CommandContext& ctx) { ctx.state.credits = 4242; });
    ASSERT_TRUE(store->lastWriteLanded());
    const GameState stored = controller->state();
    quit();

    Arranged arranged = c.arrange();
    if (!arranged.skip.empty()) {
      std::cout << "[ SKIPPED  ] " << c.label << ": " << arranged.skip << "\n";
      continue;
    }
    const std::string outside = snapshot(elsewhere);
    const std::string inside = snapshot(folder());

    boot();  // after the condition is up: the store's writer thread inherits dropped powers
    EXPECT_EQ(controller->state() == stored, c.readsTheStoredGame);
    EXPECT_EQ(controller->ctx().selectedSeed.has_value(), !c.readsTheStoredGame)
        << "a new game in memory when the stored one cannot be read";
    controller->edit([](CommandContext& ctx) { ctx.state.credits += 1; });
    controller->runCommand("stats");
    const size_t lines = controller->ctx().log.lines().size();
    controller->runCommand("reset yes");
    const auto& log = controller->ctx().log.lines();
    const bool saysWiped = log.back().text == "save wiped — new field";
    const bool landed = store->lastWriteLanded();
    EXPECT_EQ(saysWiped, landed) << "reset tells the truth: " << log.back().text;
    if (!saysWiped) {
      EXPECT_EQ(log.size(), lines + 2);
      EXPECT_EQ(log.back().text,
                "reset failed: the save file could not be written — nothing was wiped");
      EXPECT_EQ(log.back().kind, "error");
      EXPECT_NE(controller->state().credits, 28) << "the old game plays on";
    }
    const size_t afterReset = log.size();
    controller->runCommand("stats");
    EXPECT_GT(controller->ctx().log.lines().size(), afterReset + 1) << "the game plays on";
    quit();
    arranged.hold.reset();

    EXPECT_EQ(snapshot(elsewhere), outside) << "nothing outside the data folder is touched";
    EXPECT_TRUE(QDir(elsewhere).entryList({"*.unreadable-*"}, QDir::AllEntries).isEmpty());
    if (c.readsTheStoredGame) {
      // Never backwards: either what was there, or the game as played (or wiped) here.
      const std::optional<GameState> now = storedGame();
      ASSERT_TRUE(now.has_value());
      if (!landed) {
        EXPECT_EQ(snapshot(folder()), inside) << "the stored game is kept as it was";
      }
      EXPECT_TRUE(*now == stored || now->credits != 4242) << now->credits;
    } else {
      EXPECT_FALSE(landed);
      EXPECT_EQ(snapshot(folder()), inside) << "what is at the save path is left as it is";
    }
  }
}

}  // namespace
}  // namespace hedgeloom
