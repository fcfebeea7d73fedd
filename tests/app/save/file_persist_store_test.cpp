// SPDX-License-Identifier: GPL-3.0-or-later
// The save file store: the file's exact text, other root keys, unreadable files kept aside,
// write order, daily backups and a save killed half-way.
#include "app/save/file_persist_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <functional>
#include <random>
#include <string>

#include "app/platform/disguise.h"
#include "app/save/save_file_io.h"
#include "core/commands/boot_context.h"
#include "core/save/game_repository.h"
#include "core/save/game_state_json.h"
#include "core/save/json_text.h"
#include "core/save/sample_states.h"

namespace hedgeloom {
namespace {

// Drives FilePersistStore against real files in a temporary folder: a test plants text at the save
// path or lets the store write it, then compares the bytes, the parsed JSON or the folder's
// listing. Saves return a WriteResult whose get() waits for the outcome, so tests wait for a write
// before they look at the file. The fixture shares one store, one path and a settable clock; some
// tests open a second store, as a new start of the game would. Whole starts go through
// bootCommandContext and GameRepository, and the last test kills a saving process.
constexpr TimeMs kNow = 1700000000000;
constexpr TimeMs kDayMs = 86400000;
// 2023-11-15 12:30 UTC: a minute later is the same day in every time zone.
constexpr TimeMs kNoonish = 1700051400000;

class FileStoreTest : public ::testing::Test {
 protected:
  // The hedgeloom folder does not exist when a test begins, since QTemporaryDir makes only its
  // parent. The store's first write has to create it, unless the test did so before.
  QString path() const { return dir.path() + "/hedgeloom/hedgeloom-state-v11.json"; }

  // The marker for a file that cannot be opened differs from the empty string an empty file gives,
  // so a test can tell a removed save from a blank one.
  std::string readFile(const QString& name) const {
    QFile in(name);
    if (!in.open(QIODevice::ReadOnly)) return "<missing>";
    return in.readAll().toStdString();
  }
  std::string fileText() const { return readFile(path()); }

  // Puts text at the save path without the store knowing, as another program would. The QFile
  // flushes and closes when it goes out of scope, so the text is on disk on return. A failed
  // ASSERT here leaves this helper, not the calling test.
  void writeFile(const std::string& text) const {
    QDir().mkpath(dir.path() + "/hedgeloom");
    QFile out(path());
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(text.data(), static_cast<qint64>(text.size()));
  }

  // Text that does not parse becomes a null value, so the comparison in the test fails instead of
  // an empty optional being read.
  Json fileJson() const { return parseJsonText(fileText()).value_or(Json()); }

  // Files beside the save whose names start with `prefix`.
  QStringList filesStartingWith(const QString& prefix, const QString& sub = "") const {
    // `sub` needs its leading slash, as in "/backups". Sorting by name also sorts by age for the
    // backups, because their names end in an ISO date. Hidden names are not listed without
    // QDir::Hidden.
    return QDir(dir.path() + "/hedgeloom" + sub).entryList({prefix + "*"}, QDir::Files, QDir::Name);
  }

  // The store keeps a function that reads `clock`, not a fixed time, so a test can move to another
  // day or millisecond under an open store. The function holds `this`, so the store must not
  // outlive the fixture.
  std::unique_ptr<FilePersistStore> openStore() {
    return std::make_unique<FilePersistStore>(path().toStdString(),
                                              [this] { return clock.load(); });
  }

  // The order of these three members matters. openStore() uses the folder's path and the clock, so
  // both must be built before the store, and in reverse order the store is destroyed while the
  // folder still exists. The clock is atomic because the store has a writer thread.
  QTemporaryDir dir;
  std::atomic<TimeMs> clock{kNow};
  std::unique_ptr<FilePersistStore> store = openStore();
};

TEST_F(FileStoreTest, WritesTheRootInTheSaveFormat) {
  ASSERT_TRUE(store->saveGameState(busyState()).get());
  ASSERT_TRUE(store->saveMeta({{"locale", "pl"}}).get());

  Json expected = Json::object();
  expected["game-state"] = serializeGameState(busyState());
  expected["meta"] = {{"locale", "pl"}};
  const std::string text = fileText();
  EXPECT_EQ(text, encodeJsonText(expected));
  EXPECT_EQ(text.substr(0, 20), "{\n  \"game-state\": {\n");
  EXPECT_NE(text.back(), '\n');
  EXPECT_NE(text.find("\"label\": \"zbierz 10× marchew\""), std::string::npos);
  EXPECT_NE(text.find("\"face\": \"👵\""), std::string::npos);

  EXPECT_EQ(store->loadGameState(kNow), busyState());
  EXPECT_EQ(store->loadMeta(), Json({{"locale", "pl"}}));
}

TEST_F(FileStoreTest, KeepsOtherRootKeysInTheirPlace) {
  writeFile(R"({"notes": {"b": [1, "ż"], "a": null}, "meta": {"locale": "en"}})");

  ASSERT_TRUE(store->saveGameState(plainState()).get());
  ASSERT_TRUE(store->saveMeta({{"locale", "pl"}}).get());

  Json root = fileJson();
  std::vector<std::string> keys;
  for (const auto& [key, value] : root.items()) keys.push_back(key);
  // A key already in the file keeps its position when its value is replaced, so "meta" stays
  // second, and the new "game-state" goes to the end. The order inside "notes" must survive too:
  // "b" stays before "a".
  EXPECT_EQ(keys, (std::vector<std::string>{"notes", "meta", "game-state"}));
  EXPECT_EQ(root["notes"].dump(), R"({"b":[1,"ż"],"a":null})");
  EXPECT_EQ(root["meta"], Json({{"locale", "pl"}}));
}

// A crafted file full of keys that mean nothing to the game: the game loads, and what every later
// save carries of them stays bounded (the first ones are kept, in their order).
TEST_F(FileStoreTest, KeysThatMeanNothingToTheGameStayBounded) {
  Json root = Json::object();
  // Both floods are ten times and more over the bound, one at the root and one deep inside the
  // game's stock, because the two places are bounded separately. At the root 32 foreign keys and
  // "game-state" make the 33 expected below.
  for (int i = 0; i < 500; ++i) root["foreign" + std::to_string(i)] = i;
  Json game = serializeGameState(plainState());
  for (int i = 0; i < 500; ++i) game["inventory"]["stock"]["junk" + std::to_string(i)] = 1;
  root["game-state"] = game;
  writeFile(encodeCompactJsonText(root));

  const std::optional<GameState> loaded = store->loadGameState(kNow);
  ASSERT_TRUE(loaded.has_value());
  ASSERT_TRUE(store->saveGameState(*loaded).get());
  const Json saved = fileJson();
  std::vector<std::string> keys;
  for (auto entry = saved.begin(); entry != saved.end(); ++entry) keys.push_back(entry.key());
  ASSERT_EQ(keys.size(), 33u);
  EXPECT_EQ(keys.front(), "foreign0");
  EXPECT_EQ(keys[31], "foreign31");
  EXPECT_EQ(keys.back(), "game-state");
  const Json& stock = saved["game-state"]["inventory"]["stock"];
  int junk = 0;
  for (auto entry = stock.begin(); entry != stock.end(); ++entry) {
    junk += entry.key().starts_with("junk");
  }
  EXPECT_EQ(junk, 32);
  EXPECT_TRUE(stock.contains("junk31"));
  EXPECT_FALSE(stock.contains("junk32"));
  // The bound counts unknown names only: the stock entries a plain game has must all be there
  // beside the 32 junk ones that were kept.
  const GameState plain = plainState();
  for (auto entry = plain.inventory.stock.begin(); entry != plain.inventory.stock.end(); ++entry) {
    EXPECT_TRUE(stock.contains(entry->first)) << entry->first;
  }
}

// A regression: bulk another program left in the file (7.9 MB under one key) was carried by every
// save, and every save read and parsed the whole file again to keep it. Now the file is parsed
// once, and what a save writes beside the game stays within the bounds, whatever the file held.
TEST_F(FileStoreTest, BulkLeftInTheFileIsReadOnceAndNotCarried) {
  const std::string game = encodeCompactJsonText(serializeGameState(plainState()));
  const auto manyKeys = [](int n) {
    std::string text;
    for (int i = 0; i < n; ++i)
      text += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
    return text;
  };
  // The text is built by hand, as one "{}" and then 299 999 times ",{}", which makes about 900 KB
  // of text holding 300 000 separate objects.
  std::string emptyObjects = "[{}";
  for (int i = 1; i < 300000; ++i) emptyObjects += ",{}";
  emptyObjects += "]";
  // With its quotes this value takes 40 002 bytes, more than the 32 KiB (32 768 bytes) that may be
  // kept of other keys, so it cannot fit even when it comes first.
  const std::string longText = "\"" + std::string(40000, 'x') + "\"";
  std::vector<std::string> first32;
  // Of the forty keys k0 to k39 the first 32 stay, k0 to k31. "game-state" follows them as it did
  // in the file, and "meta" comes last because updateMeta() adds it to a file that had none.
  for (int i = 0; i < 32; ++i) first32.push_back("k" + std::to_string(i));
  first32.push_back("game-state");
  first32.push_back("meta");

  // Each case has its bulk in another form: many values, great depth, many keys, one long text,
  // and one long text inside the settings. The fourth shows that a value too large to keep is
  // skipped without ending the search, since the small key behind it is still carried. The last
  // shows the same within "meta", where "newer" outlives "junk".
  const struct {
    const char* label;
    std::string root;  // the file's text
    std::vector<std::string> keysAfter;
    Json metaAfter;
  } cases[] = {
      {"a key holding 300 000 empty objects",
       "{\"bulk\": " + emptyObjects + ", \"game-state\": " + game +
           R"(, "meta": {"locale": "pl"}})",
       {"game-state", "meta"},
       {{"locale", "pl"}}},
      {"a key nested 100 000 deep",
       "{\"deep\": " + std::string(100000, '[') + std::string(100000, ']') +
           ", \"game-state\": " + game + "}",
       {"game-state", "meta"},
       {{"locale", "pl"}}},
      {"forty small keys",
       "{" + manyKeys(40) + "\"game-state\": " + game + "}",
       first32,
       {{"locale", "pl"}}},
      {"a small key after a large one",
       "{\"large\": " + longText + R"(, "small": [1, 2], "game-state": )" + game + "}",
       {"small", "game-state", "meta"},
       {{"locale", "pl"}}},
      {"settings with a large unknown one",
       "{\"game-state\": " + game + R"(, "meta": {"junk": )" + longText +
           R"(, "newer": true, "locale": "en"}})",
       {"game-state", "meta"},
       {{"newer", true}, {"locale", "pl"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    QDir(dir.path() + "/hedgeloom").removeRecursively();
    writeFile(c.root);
    // A new store for each case starts its work() counters afresh, which is what lets the parse
    // count below be exactly 1. The folder is emptied first, so the store finds no backup or
    // leftover of the case before.
    store = openStore();

    const std::optional<GameState> loaded = store->loadGameState(kNow);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(*loaded, plainState());
    ASSERT_TRUE(store->updateMeta([](Json& meta) { meta["locale"] = "pl"; }).get());
    // Read after the settings change has been waited for, so the difference taken later covers the
    // five game saves and not that first write.
    const int64_t before = store->work().bytesWritten;
    GameState state = *loaded;
    constexpr int kSaves = 5;
    for (int i = 0; i < kSaves; ++i) {
      ++state.credits;
      ASSERT_TRUE(store->saveGameState(state).get());
    }
    // These loads come after the saves and still leave the parse count at 1, so they are answered
    // from what the store holds in memory.
    EXPECT_EQ(store->loadGameState(kNow), state);
    EXPECT_EQ(store->loadMeta(), c.metaAfter);
    EXPECT_EQ(store->work().parses, 1) << "the file is parsed once, not at every save";

    const Json saved = fileJson();
    std::vector<std::string> keys;
    for (auto entry = saved.begin(); entry != saved.end(); ++entry) keys.push_back(entry.key());
    EXPECT_EQ(keys, c.keysAfter);
    EXPECT_EQ(saved["meta"], c.metaAfter);
    // The game's own save, and at most the 32 KiB kept of other keys.
    Json own = Json::object();
    own["game-state"] = serializeGameState(state);
    own["meta"] = c.metaAfter;
    // An average over the five saves, compared with the indented size of the last game and its
    // settings plus 32 768 bytes. Had the 900 KB of empty objects been carried, each save would be
    // far over it.
    const int64_t perSave = (store->work().bytesWritten - before) / kSaves;
    EXPECT_LE(perSave, static_cast<int64_t>(encodeJsonText(own).size()) + (32 << 10));
  }
}

// saveFileText() tries the indented form, then the compact one, then gives nothing. The limit is
// inclusive: a text of exactly that many bytes is accepted, and one byte less moves on to the next
// form. Giving nothing matters because a file over the limit could be written but not loaded
// again.
TEST(SaveFileTextTest, NeverAFileTheReaderWouldRefuse) {
  const Json root = {{"game-state", {{"slots", {1, 2, 3}}}}};
  const std::string indented = encodeJsonText(root);
  const std::string compact = encodeCompactJsonText(root);
  // If both forms had the same size, the cases at and just under each limit would overlap and
  // prove nothing.
  ASSERT_LT(compact.size(), indented.size());
  const struct {
    const char* label;
    int64_t limit;
    std::optional<std::string> text;
  } cases[] = {
      {"well within the limit: indented", 1 << 20, indented},
      {"indented exactly at the limit", static_cast<int64_t>(indented.size()), indented},
      {"indented over the limit: compact", static_cast<int64_t>(indented.size()) - 1, compact},
      {"compact exactly at the limit", static_cast<int64_t>(compact.size()), compact},
      {"even compact over the limit: nothing", static_cast<int64_t>(compact.size()) - 1,
       std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(saveFileText(root, c.limit), c.text) << c.label;
}

TEST_F(FileStoreTest, WipeKeepsOnlyTheSettings) {
  const struct {
    const char* label;
    bool withMeta;
    std::string after;
  } cases[] = {
      {"game and settings", true, "{\n  \"meta\": {\n    \"locale\": \"pl\"\n  }\n}"},
      {"game only", false, "<missing>"},
  };
  for (const auto& c : cases) {
    // The file is deleted behind the open store. The second case saves no settings and expects no
    // file at all, so the store must notice the deletion and not bring back the "pl" it remembers
    // from the first case.
    QFile::remove(path());
    // The results are not waited for: writes are done in the order they were requested, so when
    // the wipe reports its outcome these saves are already behind it.
    store->saveGameState(plainState());
    if (c.withMeta) store->saveMeta({{"locale", "pl"}});
    EXPECT_TRUE(store->wipeGameState().get()) << c.label;
    // When nothing but the game was in the file, the wipe removes the file and does not leave an
    // empty object behind.
    EXPECT_EQ(fileText(), c.after) << c.label;
    EXPECT_FALSE(store->loadGameState(kNow)) << c.label;
  }
}

TEST_F(FileStoreTest, QuickSavesLandInRequestOrder) {
  GameState first = plainState(), second = plainState(), third = plainState();
  first.credits = 1;
  second.credits = 2;
  third.credits = 3;
  WriteResult meta = store->saveMeta({{"locale", "pl"}});
  WriteResult a = store->saveGameState(first);
  WriteResult b = store->saveGameState(second);
  WriteResult c = store->saveGameState(third);
  // Waiting for the last request first is deliberate. The earlier ones must still report success,
  // even where a newer game has replaced theirs, and the settings requested before three game
  // saves must not be lost among them.
  EXPECT_TRUE(c.get());
  EXPECT_TRUE(meta.get() && a.get() && b.get());
  EXPECT_EQ(store->loadGameState(kNow)->credits, 3);
  EXPECT_EQ(store->loadMeta(), Json({{"locale", "pl"}}));
}

// A regression: a settings change read the map at once and wrote all of it later, so two changes
// made one after the other (the language, then hiding) could undo the first.
TEST_F(FileStoreTest, SettingsChangedOneAfterTheOtherAreAllKept) {
  ASSERT_TRUE(store->saveMeta({{"volume", 3}}).get());
  WriteResult game = store->saveGameState(plainState());  // keeps the writer busy meanwhile
  // Each change is a function applied to the settings as they stand when its turn comes, not a
  // copy of the map taken at the call. So the second sees the first one's "locale", and "volume",
  // which none of them names, stays.
  WriteResult first = store->updateMeta([](Json& meta) { meta["locale"] = "pl"; });
  WriteResult second = store->updateMeta([](Json& meta) { meta["stealthOnBlur"] = true; });
  WriteResult third = store->updateMeta([](Json& meta) { meta["quietNotify"] = true; });
  EXPECT_TRUE(game.get() && first.get() && second.get() && third.get());
  EXPECT_EQ(
      store->loadMeta(),
      Json({{"volume", 3}, {"locale", "pl"}, {"stealthOnBlur", true}, {"quietNotify", true}}));
  // A whole map saved later replaces them, as before.
  store->updateMeta([](Json& meta) { meta["locale"] = "en"; });
  // saveMeta() takes the whole map, so "volume", "stealthOnBlur" and "quietNotify" are gone
  // afterwards, and the "en" requested just before it is overwritten because requests keep their
  // order.
  ASSERT_TRUE(store->saveMeta({{"locale", "pl"}}).get());
  EXPECT_EQ(store->loadMeta(), Json({{"locale", "pl"}}));
}

TEST_F(FileStoreTest, AFailedWriteIsReportedAndDoesNotStopLaterOnes) {
  // A regular file where the product directory should be: nothing can be written.
  QFile blocker(dir.path() + "/hedgeloom");
  // With a file under that name the folder cannot be created, which fails for root as well, unlike
  // a folder with its permissions taken away.
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  EXPECT_FALSE(store->lastWriteFailed()) << "before any write";
  WriteResult failed = store->saveGameState(plainState());
  EXPECT_FALSE(failed.get());
  EXPECT_TRUE(store->lastWriteFailed());
  // A second request after a failed one must still get an answer: the failure is reported through
  // its own result and must not stop the writer.
  EXPECT_FALSE(store->saveMeta({{"locale", "pl"}}).get());
  EXPECT_TRUE(store->lastWriteFailed());

  // The same store recovers once the obstacle is gone, without being opened again.
  QFile::remove(dir.path() + "/hedgeloom");
  EXPECT_TRUE(store->saveGameState(plainState()).get());
  EXPECT_FALSE(store->lastWriteFailed()) << "the next write that works clears it";
  EXPECT_TRUE(store->loadGameState(kNow));
}

// Rules for loadOrCreate: a new game is a plain field with 100 credits; repair does nothing.
StateRules plainRules() {
  return {.repair = [](GameState&, TimeMs, const GameMessages&) {},
          .createNew =
              [](TimeMs now, const GameMessages&) {
                // A field of 24 plots is one the game accepts on loading, while the 30 plots used
                // further down are refused. The 100 credits set next are the mark by which tests
                // recognise a newly created game.
                GameState state = plainState(24, now);
                state.credits = 100;
                return state;
              }};
}

// A regression: a start read and parsed the file three times (the language, the game, the
// stealth settings).
TEST_F(FileStoreTest, AStartParsesTheFileOnce) {
  writeFile(encodeJsonText(Json{{"game-state", serializeGameState(busyState())},
                                {"meta", {{"locale", "en"}, {"stealthOnBlur", true}}}}));
  const auto shared = std::shared_ptr<PersistStore>(openStore());
  // The cast holds because openStore() makes a FilePersistStore; it is needed to reach the work()
  // counters through a pointer to the base type. This store is separate from the fixture's, so its
  // count covers this one start.
  auto* file = static_cast<FilePersistStore*>(shared.get());
  const BootedContext booted = bootCommandContext(shared, plainRules(), "en_US", kNow);
  EXPECT_FALSE(booted.isNew);
  EXPECT_TRUE(booted.ctx.stealth.onBlur);
  EXPECT_EQ(file->work().parses, 1);
}

// The start reads the file once, before the lock, for the disguise; the store then takes that
// read instead of reading and parsing the file again, unless the file is no longer the version
// read (a copy of the game that was quitting saved meanwhile).
TEST_F(FileStoreTest, AStartReadsTheFileOnceForTheDisguiseTheSettingsAndTheGame) {
  const auto fileOf = [](const GameState& game, bool disguise) {
    return encodeJsonText(Json{{"game-state", serializeGameState(game)},
                               {"x-other", {{"kept", "as it was"}}},
                               {"meta", {{"locale", "en"}, {"stealthDisguise", disguise}}}});
  };
  GameState later = busyState();
  later.credits += 1000;
  // The parse count tells whether the read ahead was used. Unchanged, its single parse serves the
  // start. Replaced, the first parse is out of date and a second is needed. Missing at first,
  // there was nothing to parse, so the later file costs the only one.
  const struct {
    const char* label;
    std::optional<std::string> before;  // the file as read ahead; none: missing
    std::optional<std::string> after;   // the file replaced by another copy after that read
    bool disguised;                     // as the read ahead saw it
    GameState booted;
    int64_t parses;
  } cases[] = {
      {"unchanged", fileOf(busyState(), true), std::nullopt, true, busyState(), 1},
      {"replaced meanwhile", fileOf(busyState(), true), fileOf(later, false), true, later, 2},
      {"written meanwhile", std::nullopt, fileOf(later, false), false, later, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    QDir(dir.path() + "/hedgeloom").removeRecursively();
    QDir().mkpath(dir.path() + "/hedgeloom");
    if (c.before) {
      ASSERT_TRUE(replaceFile(path().toStdString(), *c.before).has_value());
    }
    // The order here is that of a real start: read the file, ask for the disguise, let the other
    // copy save, and only then build the store. disguiseSaved() has to come before the store,
    // because `saved` is moved into it and must not be used afterwards.
    SaveFileRead saved = readSaveFile(path().toStdString());
    EXPECT_EQ(disguiseSaved(saved), c.disguised);
    if (c.after) {
      ASSERT_TRUE(replaceFile(path().toStdString(), *c.after).has_value());
    }

    const auto shared = std::make_shared<FilePersistStore>(
        path().toStdString(), [this] { return clock.load(); }, std::move(saved));
    const BootedContext booted = bootCommandContext(shared, plainRules(), "en_US", kNow);
    EXPECT_FALSE(booted.isNew);
    EXPECT_EQ(booted.ctx.state, c.booted);
    // Files written before the read ahead have the disguise on and those written after it have it
    // off. In "replaced meanwhile" the read ahead therefore saw true, yet the started game must
    // have false, from the newer file.
    EXPECT_EQ(booted.ctx.stealth.disguise, !c.after);
    EXPECT_EQ(shared->work().parses, c.parses);

    // Saves write the new game and the settings beside what the game does not own, from memory.
    GameState state = booted.ctx.state;
    // Game and settings saves alternate, and `i` runs from 0 to 4, which gives the count of 4
    // checked below. The parse count must not move, and "x-other" must come through all ten
    // writes.
    for (int i = 0; i < 5; ++i) {
      ++state.credits;
      ASSERT_TRUE(shared->saveGameState(state).get());
      ASSERT_TRUE(shared->updateMeta([i](Json& meta) { meta["count"] = i; }).get());
    }
    EXPECT_EQ(shared->work().parses, c.parses);
    const Json root = fileJson();
    EXPECT_EQ(root["x-other"], Json({{"kept", "as it was"}}));
    EXPECT_EQ(root["meta"]["count"], 4);
    EXPECT_EQ(root["meta"]["locale"], "en");
    EXPECT_EQ(root["game-state"], serializeGameState(state));
  }
}

TEST_F(FileStoreTest, StartsANewGameAndKeepsAnUnreadableFileAside) {
  Json badField = Json::object();
  badField["game-state"] = serializeGameState(plainState(30));
  badField["meta"] = {{"locale", "pl"}};
  Json deepJunk = Json::object();
  deepJunk["game-state"] = serializeGameState(plainState());
  // The indented text of a root with one key ends in a newline, two spaces, a brace, a newline and
  // a brace, six characters in all. Cutting those six off reopens the game object, so the deep
  // "junk" lands inside the game and not beside it, where it would merely be dropped.
  const std::string deepText = encodeJsonText(deepJunk);
  // Inside the game: a document nested so deep is no game this program wrote.
  const std::string tooDeep = deepText.substr(0, deepText.size() - 6) +
                              ",\n    \"junk\": " + std::string(100000, '[') +
                              std::string(100000, ']') + "\n  }\n}";
  // A field of 300 000 plots (5 MB): read in linear time, and too large to be a game.
  std::string hugeField = R"({"game-state": {"credits": 5, "slots": [{"type": "empty"})";
  for (int i = 1; i < 300000; ++i) hugeField += R"(, {"type": "empty"})";
  hugeField += "]}}";

  // Three outcomes are told apart. A missing or blank file holds nothing worth keeping, so no copy
  // is made. A document that cannot be read as a whole is kept aside and its settings are lost
  // with it, as with the byte C3, which needs a continuation byte and is followed by 28. Where the
  // root is readable and only the game is unusable, the file is kept aside and the settings live
  // on.
  const struct {
    const char* label;
    std::optional<std::string> content;  // none: no file
    bool keptAside;
    Json metaAfter;
  } cases[] = {
      {"no file", std::nullopt, false, Json::object()},
      {"empty file", "", false, Json::object()},
      {"only blanks", " \n\t ", false, Json::object()},
      {"truncated document", deepText.substr(0, deepText.size() / 2), true, Json::object()},
      {"root is an array", "[1, 2]", true, Json::object()},
      {"invalid UTF-8", "{\"meta\": {\"locale\": \"\xC3\x28\"}}", true, Json::object()},
      {"game nested far too deep", tooDeep, true, Json::object()},
      {"a field of 300 000 plots", hugeField, true, Json::object()},
      {"field of 30 plots", encodeJsonText(badField), true, Json({{"locale", "pl"}})},
      {"game state not an object", R"({"game-state": 5, "meta": {"locale": "pl"}})", true,
       Json({{"locale", "pl"}})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    QDir(dir.path() + "/hedgeloom").removeRecursively();
    if (c.content) writeFile(*c.content);
    // One millisecond later than the time given to loadOrCreate(), so the name ending in
    // 1700000000001 shows that the stamp comes from the store's own clock.
    clock = kNow + 1;

    GameRepository::LoadResult result =
        GameRepository(*store, plainRules()).loadOrCreate(kNow, GameMessages::forLang(AppLang::en));

    EXPECT_TRUE(result.isNew);
    EXPECT_EQ(result.state.credits, 100);
    // The new game is already stored when loadOrCreate() returns, with no save by the caller. That
    // replaces the unreadable file, which is why its copy must exist and match it byte for byte.
    EXPECT_EQ(store->loadGameState(kNow), result.state);
    EXPECT_EQ(store->loadMeta(), c.metaAfter);
    const QStringList aside = filesStartingWith("hedgeloom-state-v11.json.unreadable-");
    if (c.keptAside) {
      ASSERT_EQ(aside, QStringList{"hedgeloom-state-v11.json.unreadable-1700000000001"});
      EXPECT_EQ(readFile(dir.path() + "/hedgeloom/" + aside.front()), *c.content);
    } else {
      EXPECT_TRUE(aside.isEmpty());
    }
  }
}

TEST_F(FileStoreTest, AnArrayRootBecomesAnObjectWithTheGameOnly) {
  writeFile("[\"old\"]");
  ASSERT_TRUE(store->saveGameState(plainState()).get());
  Json root = fileJson();
  ASSERT_TRUE(root.is_object());
  // The array is neither wrapped nor merged: the new root holds the game and nothing else.
  EXPECT_EQ(root.size(), 1u);
  EXPECT_TRUE(root.contains("game-state"));
}

TEST_F(FileStoreTest, KeepsEveryUnreadableVersionAside) {
  writeFile("garbage one");
  ASSERT_TRUE(store->saveMeta({{"locale", "en"}}).get());
  writeFile("garbage two");
  // A wipe has to keep the unreadable text aside as well before it removes the file. The "en"
  // saved earlier does not come back either, since the file that held it has been overwritten.
  ASSERT_TRUE(store->wipeGameState().get());
  EXPECT_EQ(fileText(), "<missing>");

  // The clock stands still in this test, so both copies are made in the same millisecond. The
  // second needs a name of its own, or it would overwrite the first, and that name must sort after
  // the first.
  const QStringList aside = filesStartingWith("hedgeloom-state-v11.json.unreadable-");
  ASSERT_EQ(aside.size(), 2);
  EXPECT_EQ(readFile(dir.path() + "/hedgeloom/" + aside[0]), "garbage one");
  EXPECT_EQ(readFile(dir.path() + "/hedgeloom/" + aside[1]), "garbage two");
}

// The backup file name of the local calendar day of `at`.
QString backupName(TimeMs at) {
  return "hedgeloom-state-v11-" + QDateTime::fromMSecsSinceEpoch(at).date().toString(Qt::ISODate) +
         ".json";
}

TEST_F(FileStoreTest, BacksUpTheFileOncePerDayKeepingSeven) {
  for (int day = 0; day < 9; ++day) {
    for (int save = 0; save < 2; ++save) {
      // Two saves a minute apart on each of nine days, with credits that name the save: day 7 ends
      // at 7 * 10 + 1 = 71. Starting at 12:30 UTC keeps both saves of a pair on one local date.
      clock = kNoonish + day * kDayMs + save * 60000;
      GameState state = plainState();
      state.credits = day * 10 + save;
      ASSERT_TRUE(store->saveGameState(state).get());
    }
  }
  const QStringList backups = filesStartingWith("hedgeloom-state-v11-", "/backups");
  // The seven newest copies stay, those of days 2 to 8. The copy of day 8 is taken before that
  // day's first save replaces the file, so it holds 71; had the second save made it again, it
  // would hold 80.
  ASSERT_EQ(backups.size(), 7);
  EXPECT_EQ(backups.front(), backupName(kNoonish + 2 * kDayMs));
  EXPECT_EQ(backups.back(), backupName(kNoonish + 8 * kDayMs));
  // Each day's copy is the file as the previous day left it.
  const std::string last = readFile(dir.path() + "/hedgeloom/backups/" + backups.back());
  EXPECT_EQ(parseState(parseJsonText(last)->at("game-state"), kNow)->credits, 71);
}

// A backups folder that is a link to another folder is not written through, nor are files there
// removed as old copies.
TEST_F(FileStoreTest, ABackupsFolderThatIsALinkIsNotWrittenThrough) {
  const QString elsewhere = dir.path() + "/elsewhere";
  ASSERT_TRUE(QDir().mkpath(elsewhere));
  ASSERT_TRUE(QDir().mkpath(dir.path() + "/hedgeloom"));
  ASSERT_TRUE(QFile::link(elsewhere, dir.path() + "/hedgeloom/backups"));
  // Nine files named like backups from the year 2000 are more than the seven that are kept, so a
  // store that followed the link would delete some. The count of nine at the end rules that out,
  // as well as a new copy being added there.
  for (int day = 0; day < 9; ++day) {
    QFile planted(elsewhere + "/hedgeloom-state-v11-2000-01-0" + QString::number(day) + ".json");
    ASSERT_TRUE(planted.open(QIODevice::WriteOnly));
  }
  for (int day = 0; day < 3; ++day) {
    clock = kNoonish + day * kDayMs;
    ASSERT_TRUE(store->saveGameState(plainState()).get());
  }
  EXPECT_EQ(QDir(elsewhere).entryList(QDir::Files).size(), 9);
}

// A name counts as stale when it is a dot, the save's file name, ".~saving~" and exactly six
// letters or digits. Five or seven characters, a hyphen among them, a missing dot or another
// save's name are enough to refuse it. The match decides which files are deleted at a start, so it
// must not widen to names a player might choose.
TEST(StaleTemporaryNameTest, MatchesOnlyTheHiddenMarkedNamesOfAnInterruptedSave) {
  const std::string save = "hedgeloom-state-v11.json";
  const struct {
    const char* name;
    bool stale;
  } cases[] = {
      {".hedgeloom-state-v11.json.~saving~aBcDeF", true},
      {".hedgeloom-state-v11.json.~saving~Qx7kLm", true},
      {".hedgeloom-state-v11.json.~saving~123456", true},
      {".hedgeloom-state-v11.json.~saving~aBcDe", false},
      {".hedgeloom-state-v11.json.~saving~aBcDeFg", false},
      {".hedgeloom-state-v11.json.~saving~aBc-eF", false},
      {"hedgeloom-state-v11.json.~saving~aBcDeF", false},
      {".other-state-v11.json.~saving~aBcDeF", false},
      // Names a person gives a copy, and the random names of other programs' temporaries.
      {"hedgeloom-state-v11.json.aBcDeF", false},
      {"hedgeloom-state-v11.json.bak001", false},
      {"hedgeloom-state-v11.json.old123", false},
      {"hedgeloom-state-v11.json.v10bak", false},
      {"hedgeloom-state-v11.json.Copy01", false},
      {"hedgeloom-state-v11.json.jan202", false},
      {"hedgeloom-state-v11.json.backup", false},
      {"hedgeloom-state-v11.json.lock", false},
      {"hedgeloom-state-v11.json.unreadable-1700000000001", false},
      {"hedgeloom-state-v11.json", false},
      {"hedgeloom-state-v11-2023-11-15.json", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isStaleTemporaryName(c.name, save), c.stale) << c.name;
}

TEST(StaleTemporaryNameTest, TheStoreNamesItsTemporariesSo) {
  const std::string save = "hedgeloom-state-v11.json";
  // Ties the two functions together: if the naming changed without the matching, leftovers of
  // interrupted saves would no longer be found. Several names are tried because the tail may
  // differ between calls.
  for (int i = 0; i < 20; ++i) {
    const std::string name = temporaryNameFor(save);
    EXPECT_TRUE(isStaleTemporaryName(name, save)) << name;
  }
}

TEST_F(FileStoreTest, AStartRemovesOnlyTheTemporariesOfAnInterruptedSave) {
  // The fixture's store is closed first, so that the files are planted with no store running and
  // the one opened later meets them at its start.
  store.reset();
  writeFile(encodeJsonText(Json{{"game-state", serializeGameState(busyState())}}));
  const QString folder = dir.path() + "/hedgeloom/";
  const QStringList stale = {".hedgeloom-state-v11.json.~saving~aBcDeF",
                             ".hedgeloom-state-v11.json.~saving~Qx7k2m"};
  const QStringList kept = {"hedgeloom-state-v11.json.backup",
                            "hedgeloom-state-v11.json.lock",
                            "hedgeloom-state-v11.json.bak001",
                            "hedgeloom-state-v11.json.old123",
                            "hedgeloom-state-v11.json.v10bak",
                            "hedgeloom-state-v11.json.Copy01",
                            "hedgeloom-state-v11.json.jan202",
                            "hedgeloom-state-v11.json.aBcDeF",
                            "hedgeloom-state-v11.json.unreadable-1700000000001",
                            "notes.aBcDeF"};
  for (const QString& name : stale + kept) {
    QFile out(folder + name);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("{\n  \"game-state\": {");
  }
  // A folder with a temporary's name is nobody's half-written save.
  ASSERT_TRUE(QDir().mkpath(folder + ".hedgeloom-state-v11.json.~saving~ZyXwVu"));

  store = openStore();
  // Waiting for a write makes sure the new store has done its work before the folder is listed. As
  // a save file was already there, this first save also makes the day's copy, hence "backups"
  // among the expected names.
  ASSERT_TRUE(store->saveMeta({{"locale", "en"}}).get());

  QStringList expected = kept + QStringList{"hedgeloom-state-v11.json", "backups",
                                            ".hedgeloom-state-v11.json.~saving~ZyXwVu"};
  expected.sort();
  EXPECT_EQ(
      QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
      expected);
  EXPECT_EQ(store->loadGameState(kNow), busyState());
}

TEST_F(FileStoreTest, APlayersOwnLinkToTheSaveIsFollowedAndStaysALink) {
  const QString elsewhere = dir.path() + "/synced";
  ASSERT_TRUE(QDir().mkpath(elsewhere));
  ASSERT_TRUE(QDir().mkpath(dir.path() + "/hedgeloom"));
  // The link is made before its target exists, so the test begins with a dangling link. Creating a
  // file at its end is left to the player; once an empty one is there, it counts as a blank save
  // and writes go through to it.
  ASSERT_TRUE(QFile::link(elsewhere + "/save.json", path()));

  ASSERT_FALSE(store->loadGameState(kNow).has_value()) << "a link to nothing yet holds no game";
  EXPECT_FALSE(store->saveGameState(busyState()).get()) << "nor is a file made at its end";
  {
    QFile target(elsewhere + "/save.json");
    ASSERT_TRUE(target.open(QIODevice::WriteOnly));
  }
  ASSERT_TRUE(store->saveMeta({{"locale", "pl"}}).get());
  ASSERT_TRUE(store->saveGameState(busyState()).get());
  EXPECT_TRUE(QFileInfo(path()).isSymLink());
  EXPECT_EQ(store->loadGameState(kNow), busyState());
  // Read at the target's own path: both the settings and the game arrived there, so the link was
  // followed and not replaced by a regular file.
  EXPECT_EQ(parseJsonText(readFile(elsewhere + "/save.json")).value_or(Json()).size(), 2u);

  ASSERT_TRUE(store->wipeGameState().get());
  EXPECT_TRUE(QFileInfo(path()).isSymLink()) << "a wipe keeps the player's link";
  EXPECT_FALSE(store->loadGameState(kNow).has_value());
  EXPECT_EQ(store->loadMeta(), Json({{"locale", "pl"}}));
}

TEST_F(FileStoreTest, WhatIsNoRegularFileOrTooLargeIsNeitherReadNorWritten) {
  const std::string file = path().toStdString();
  // Each of these could hang or flood a careless reader: opening a pipe for reading waits for a
  // writer, /dev/zero has no end, and the last file is one byte over the 64 MiB limit. They are
  // made by functions because the folder is emptied before each case.
  const struct {
    const char* label;
    std::function<bool()> make;
  } cases[] = {
      {"a named pipe", [&] { return ::mkfifo(file.c_str(), 0600) == 0; }},
      {"a link to an endless device", [&] { return ::symlink("/dev/zero", file.c_str()) == 0; }},
      {"a link to a folder", [&] { return ::symlink("/", file.c_str()) == 0; }},
      {"a link to a file over 64 MiB",
       [&] {
         QFile big(dir.path() + "/big.json");
         return big.open(QIODevice::WriteOnly) && big.resize((int64_t{64} << 20) + 1) &&
                ::symlink(big.fileName().toStdString().c_str(), file.c_str()) == 0;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    QDir(dir.path() + "/hedgeloom").removeRecursively();
    ASSERT_TRUE(QDir().mkpath(dir.path() + "/hedgeloom"));
    ASSERT_TRUE(c.make());
    struct stat before {};
    // lstat() describes the entry itself and does not follow a link. An unchanged inode afterwards
    // shows that the link or pipe was not swapped for a new one, even of the same kind.
    ASSERT_EQ(::lstat(file.c_str(), &before), 0);

    EXPECT_FALSE(store->loadGameState(kNow).has_value());
    EXPECT_EQ(store->loadMeta(), Json::object());
    EXPECT_FALSE(store->saveGameState(busyState()).get());
    EXPECT_FALSE(store->saveMeta({{"locale", "en"}}).get());
    EXPECT_FALSE(store->wipeGameState().get());

    struct stat after {};
    ASSERT_EQ(::lstat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_size, before.st_size);
    EXPECT_EQ(after.st_ino, before.st_ino);
    // QDir::System is needed to have the pipe listed, and QDir::Hidden would show a temporary,
    // whose name starts with a dot.
    EXPECT_EQ(QDir(dir.path() + "/hedgeloom")
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{"hedgeloom-state-v11.json"})
        << "no copy kept aside, no backup, no temporary";
  }
}

// A regression: a save over 64 MiB was left at the save path, so no save of the new game could
// ever replace it and every later one failed.
TEST_F(FileStoreTest, AFileTooLargeToReadIsMovedAsideWholeAndTheNewGameSaves) {
  // Unlike the link to a large file above, which is left alone, a regular file that is too large
  // is moved aside so that the save path is free again. Where the folder forbids renaming, the
  // file must stay whole, the new game is still started and the failure is reported.
  const struct {
    const char* label;
    bool writableFolder;
  } cases[] = {
      {"in the player's folder", true},
      {"in a folder the player cannot change", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    if (!c.writableFolder && ::geteuid() == 0) continue;  // root renames in any folder
    QDir(dir.path() + "/hedgeloom").removeRecursively();
    const std::string head = "{\"game-state\": {\"credits\": 7";
    writeFile(head);
    ASSERT_TRUE(QFile(path()).resize((int64_t{64} << 20) + 1));  // sparse: takes no room
    struct stat before {};
    ASSERT_EQ(::stat(path().toStdString().c_str(), &before), 0);
    const QString folder = dir.path() + "/hedgeloom";
    if (!c.writableFolder) {
      // Mode 0500 lets the folder be listed and entered but allows no entry to be added, renamed
      // or removed. The write permission is given back further down, before the folder has to be
      // cleared away.
      ASSERT_EQ(::chmod(folder.toStdString().c_str(), 0500), 0);
    }
    clock = kNow + 1;

    GameRepository::LoadResult result =
        GameRepository(*store, plainRules()).loadOrCreate(kNow, GameMessages::forLang(AppLang::en));
    EXPECT_TRUE(result.isNew);
    EXPECT_EQ(store->lastWriteFailed(), !c.writableFolder);
    // Taking the notice also clears it, so the player is told once. It carries the reason and the
    // path of the copy, and that path is empty when the file could not be moved.
    const std::optional<PersistStore::UnreadableGame> told = store->takeUnreadableGame();
    ASSERT_TRUE(told.has_value());
    EXPECT_TRUE(told->tooLarge);
    EXPECT_FALSE(store->takeUnreadableGame().has_value()) << "told once";
    ::chmod(folder.toStdString().c_str(), 0700);

    const QString aside = folder + "/hedgeloom-state-v11.json.unreadable-1700000000001";
    if (!c.writableFolder) {
      EXPECT_EQ(told->keptAs, "");
      EXPECT_EQ(QFileInfo(path()).size(), (int64_t{64} << 20) + 1) << "left as it is";
      continue;
    }
    EXPECT_EQ(told->keptAs, aside.toStdString());
    EXPECT_EQ(store->loadGameState(kNow), result.state);
    EXPECT_EQ(fileJson().value("game-state", Json()), serializeGameState(result.state));
    struct stat after {};
    ASSERT_EQ(::stat(aside.toStdString().c_str(), &after), 0);
    // The same inode under the new name means a rename, which needs no second 64 MiB and no
    // reading of the file. The size and the first bytes confirm that nothing was cut off.
    EXPECT_EQ(after.st_ino, before.st_ino) << "renamed, not copied";
    EXPECT_EQ(after.st_size, before.st_size);
    QFile kept(aside);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.read(static_cast<qint64>(head.size())).toStdString(), head);
    EXPECT_TRUE(store->saveGameState(busyState()).get()) << "later saves land too";
  }
}

// True when the save file holds a complete document with a usable game.
bool holdsACompleteSave(const std::string& text) {
  std::optional<Json> root = parseJsonText(text);
  return root && root->is_object() && root->contains("game-state") &&
         parseState(root->at("game-state"), kNow).has_value();
}

TEST_F(FileStoreTest, AKilledSaveLeavesTheOldOrTheNewFile) {
  // A complete save must exist before the first round, so that a kill at the earliest moment still
  // has an old file to leave behind.
  ASSERT_TRUE(store->saveGameState(busyState()).get());
  store.reset();  // no writer thread may be running when the process forks

  // The fixed seed gives the same series of delays on each run, though where a kill falls within a
  // save still depends on scheduling.
  std::mt19937 moments(7);
  for (int round = 0; round < 30; ++round) {
    // The child sends one byte through this pipe after its first finished save. The parent blocks
    // until then, so the delay is counted from a time when the child is known to be saving.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      FilePersistStore saver(path().toStdString());
      GameState state = busyState();
      // This loop has no way out but the kill. The child therefore does not return into the test
      // framework or run the fixture's destructor, which would delete the folder the parent is
      // still using.
      for (int64_t i = 0;; ++i) {
        state.credits = i;
        saver.saveGameState(state).wait();
        if (i == 0) (void)!write(ready[1], "r", 1);
      }
    }
    char signal = 0;
    ASSERT_EQ(read(ready[0], &signal, 1), 1);
    close(ready[0]);
    close(ready[1]);
    // Watch the file while the child saves, then kill it at a different moment each round.
    const auto killAt =
        std::chrono::steady_clock::now() + std::chrono::microseconds(moments() % 20000);
    bool complete = true;
    // The file is read again and again while the child replaces it. Each look must find a whole
    // document, the old or the new one, and the delay is below 20 ms, so a round covers several
    // looks at most moments of a save.
    while (complete && std::chrono::steady_clock::now() < killAt) {
      complete = holdsACompleteSave(fileText());
    }
    // The child is killed and waited for before anything is asserted, because a failing ASSERT
    // leaves the test at once and would otherwise leave the child saving. After waitpid() it can
    // no longer write, so the second check sees the file as the kill left it.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(complete) << "seen incomplete while saving, round " << round;
    ASSERT_TRUE(holdsACompleteSave(fileText())) << "after the kill, round " << round;
  }
}

}  // namespace
}  // namespace hedgeloom
