// SPDX-License-Identifier: GPL-3.0-or-later
// The memory store, loading or creating the game, the context's save callbacks and the language
// preference.
#include "core/save/game_repository.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/l10n/l10n.h"
#include "core/save/memory_persist_store.h"
#include "core/save/stealth_preference.h"
#include "sample_states.h"

namespace hedgeloom {
namespace {

// The tests climb from the memory store alone, through GameRepository, to bootCommandContext,
// which joins the stored game, the settings and the language into a command context. Up to the
// last test, RecordingRules stands in for the garden rules and leaves visible marks, so a result
// shows whether it was repaired or created. The last test uses the real garden rules instead.
// Within a BootTest case, a second boot on the same store acts as a restart and sees what the
// first one saved.
constexpr TimeMs kNow = 1700000000000;

TEST(MemoryPersistStoreTest, KeepsTheGameAndSettingsApart) {
  MemoryPersistStore store;
  // An empty store answers differently for its two parts: no value for the game, but an empty
  // object for the settings, so callers can look up keys without a check.
  EXPECT_FALSE(store.loadGameState(kNow));
  EXPECT_EQ(store.loadMeta(), Json::object());

  EXPECT_TRUE(store.saveMeta({{"locale", "pl"}}).get());
  EXPECT_TRUE(store.saveGameState(busyState()).get());
  EXPECT_EQ(store.loadGameState(kNow), busyState());

  EXPECT_TRUE(store.wipeGameState().get());
  EXPECT_FALSE(store.loadGameState(kNow));
  EXPECT_EQ(store.loadMeta(), Json({{"locale", "pl"}}));

  // saveMeta() replaces the whole map, so the earlier locale is gone. Code that changes one
  // setting has to start from the stored map, as updateMeta() allows.
  EXPECT_TRUE(store.saveMeta({{"other", 1}}).get());
  EXPECT_EQ(store.loadMeta(), Json({{"other", 1}}));
}

TEST(MemoryPersistStoreTest, KeepsACopyNotTheLiveState) {
  MemoryPersistStore store;
  GameState state = busyState();
  store.saveGameState(state);
  // If the store held a reference to the live state, this change would show up in the load below.
  state.credits = 1;
  EXPECT_EQ(store.loadGameState(kNow)->credits, busyState().credits);
}

// Rules that record their calls: the repair marks the state, a new game is a plain field.
struct RecordingRules {
  std::vector<TimeMs> repairs;
  std::vector<TimeMs> creations;

  // Both lambdas capture this, so the RecordingRules object must stay in place for as long as
  // anything may still call the rules.
  StateRules rules() {
    return {.repair =
                [this](GameState& state, TimeMs now) {
                  repairs.push_back(now);
                  // This is the mark of a repaired state; tests look for dug being -1 after a
                  // load.
                  state.dug = -1;
                },
            .createNew =
                [this](TimeMs now) {
                  creations.push_back(now);
                  GameState state = plainState(24, now);
                  // The mark of a newly created game, which tests read back as 100 credits.
                  state.credits = 100;
                  return state;
                }};
  }
};

TEST(GameRepositoryTest, LoadsAndRepairsAStoredGame) {
  MemoryPersistStore store;
  store.saveGameState(busyState());
  RecordingRules recorded;

  GameRepository::LoadResult result = GameRepository(store, recorded.rules()).loadOrCreate(kNow);

  EXPECT_FALSE(result.isNew);
  // Comparing the whole state shows that loading changed nothing beyond what the repair did.
  GameState expected = busyState();
  expected.dug = -1;
  EXPECT_EQ(result.state, expected);
  EXPECT_EQ(recorded.repairs, std::vector<TimeMs>{kNow});
  EXPECT_TRUE(recorded.creations.empty());
}

TEST(GameRepositoryTest, CreatesAndStoresANewGameWhenNoneIsUsable) {
  MemoryPersistStore store;
  RecordingRules recorded;

  GameRepository::LoadResult result = GameRepository(store, recorded.rules()).loadOrCreate(kNow);

  EXPECT_TRUE(result.isNew);
  EXPECT_EQ(result.state.credits, 100);
  EXPECT_EQ(recorded.creations, std::vector<TimeMs>{kNow});
  // A new game does not pass through repair, so the rules' createNew must return a state that is
  // ready to use.
  EXPECT_TRUE(recorded.repairs.empty());
  // The new game is stored during loadOrCreate() itself, without a separate save by the caller.
  EXPECT_EQ(store.loadGameState(kNow), result.state);
}

class BootTest : public ::testing::Test {
 protected:
  // Booting sets the process-wide language, so it is put back to English after each test of this
  // fixture.
  void TearDown() override { L10n::setInitial(AppLang::en); }
  std::shared_ptr<MemoryPersistStore> store = std::make_shared<MemoryPersistStore>();
  RecordingRules recorded;
};

TEST_F(BootTest, ChoosesTheLanguageFromTheStoreElseThePlatform) {
  const struct {
    const char* label;
    Json meta;
    const char* platform;
    AppLang expected;
  } cases[] = {
      {"no setting", Json::object(), "pl_PL", AppLang::pl},
      {"stored English over a Polish platform", {{"locale", "en"}}, "pl_PL", AppLang::en},
      {"stored Polish", {{"locale", "pl"}}, "en_US", AppLang::pl},
      {"stored value of no language", {{"locale", "xx"}}, "pl_PL", AppLang::pl},
      {"stored null", {{"locale", nullptr}}, "pl_PL", AppLang::pl},
      {"stored number", {{"locale", 5}}, "en_US", AppLang::en},
  };
  for (const auto& c : cases) {
    // Starting from the opposite language makes a boot that leaves the language alone fail; for an
    // expected English, Polish is set first.
    L10n::setInitial(c.expected == AppLang::en ? AppLang::pl : AppLang::en);
    store->saveMeta(c.meta);
    bootCommandContext(store, recorded.rules(), c.platform, kNow);
    EXPECT_EQ(L10n::lang(), c.expected) << c.label;
  }
}

TEST_F(BootTest, SelectsGrassOnlyForANewPlayer) {
  CommandContext first = bootCommandContext(store, recorded.rules(), "en_US", kNow).ctx;
  EXPECT_EQ(first.selectedSeed, "grass");
  EXPECT_EQ(first.state.credits, 100);
  EXPECT_EQ(first.view, "garden");
  EXPECT_EQ(first.log.lines().size(), 0u);

  // The first boot stored its new game, so this one loads it: no seed is selected, repair has run,
  // and the count of creations stays at one.
  CommandContext second = bootCommandContext(store, recorded.rules(), "en_US", kNow + 1).ctx;
  EXPECT_EQ(second.selectedSeed, std::nullopt);
  EXPECT_EQ(second.state.dug, -1);  // repaired on load
  EXPECT_EQ(recorded.creations.size(), 1u);
}

TEST_F(BootTest, ContextSavesAndWipesThroughTheStore) {
  store->saveMeta({{"locale", "pl"}});
  CommandContext ctx = bootCommandContext(store, recorded.rules(), "en_US", kNow).ctx;

  // The change lives only in the context until save() runs, so finding 4242 in the store proves
  // that the callback writes the current state and not the one from boot.
  ctx.state.credits = 4242;
  ctx.save();
  EXPECT_EQ(store->loadGameState(kNow)->credits, 4242);

  // Wiping removes the game but keeps the settings, so the chosen language survives a restart of
  // the game.
  ctx.wipe();
  EXPECT_FALSE(store->loadGameState(kNow));
  EXPECT_EQ(store->loadMeta(), Json({{"locale", "pl"}}));
}

TEST_F(BootTest, SavingTheLanguageKeepsOtherSettings) {
  store->saveMeta({{"volume", 3}, {"locale", "en"}});
  // The active language now differs from the stored "en", so the expected "pl" can only come from
  // the save.
  L10n::setInitial(AppLang::pl);
  EXPECT_TRUE(L10n::saveToStore(*store).get());
  EXPECT_EQ(store->loadMeta(), Json({{"volume", 3}, {"locale", "pl"}}));
}

TEST_F(BootTest, ReadsTheStealthSettingsAndOldSettingsMapsLoadWithEverythingOff) {
  // A setting of the wrong type counts as off and is not converted: the number 1 does not switch
  // on a flag, nor does the text "on". Idle times are also checked for range, so 3 and -300 read
  // as off while 300 is kept.
  const struct {
    const char* label;
    Json meta;
    StealthSettings expected;
  } cases[] = {
      {"a settings map from before hiding existed", {{"locale", "pl"}}, {}},
      {"all set",
       {{"locale", "en"},
        {"stealthIdleSeconds", 300},
        {"stealthOnBlur", true},
        {"stealthAnyKey", true},
        {"quietNotify", true},
        {"stealthDisguise", true}},
       {.idleSeconds = 300, .onBlur = true, .anyKey = true, .notify = true, .disguise = true}},
      {"hand-edited nonsense reads as off",
       {{"stealthIdleSeconds", "5m"},
        {"stealthOnBlur", 1},
        {"quietNotify", "yes"},
        {"stealthDisguise", "on"}},
       {}},
      {"an idle time the command would refuse reads as off",
       {{"stealthIdleSeconds", 3}, {"stealthOnBlur", false}},
       {}},
      {"negative idle time", {{"stealthIdleSeconds", -300}}, {}},
  };
  for (const auto& c : cases) {
    store->saveMeta(c.meta);
    const CommandContext ctx = bootCommandContext(store, recorded.rules(), "en_US", kNow).ctx;
    EXPECT_EQ(ctx.stealth, c.expected) << c.label;
  }
}

TEST_F(BootTest, StealthSettingsAreWrittenBesideTheLanguageAndForeignKeys) {
  store->saveMeta({{"volume", 3}, {"locale", "pl"}});
  const StealthSettings settings{
      .idleSeconds = 90, .onBlur = true, .anyKey = false, .notify = true, .disguise = true};
  // The callback edits the stored map in place, which is why volume and locale are still there
  // afterwards; passing a new map to saveMeta() would drop them.
  store->updateMeta([&](Json& meta) { putStealthInMeta(meta, settings); });
  // Written out, as a version that does not know them will find (and keep) them.
  EXPECT_EQ(store->loadMeta(), Json({{"volume", 3},
                                     {"locale", "pl"},
                                     {"stealthIdleSeconds", 90},
                                     {"stealthOnBlur", true},
                                     {"stealthAnyKey", false},
                                     {"quietNotify", true},
                                     {"stealthDisguise", true}}));
  // The language saved afterwards leaves them in place, and a start reads them back.
  L10n::setInitial(AppLang::en);
  EXPECT_TRUE(L10n::saveToStore(*store).get());
  EXPECT_EQ(store->loadMeta()["locale"], "en");
  EXPECT_EQ(bootCommandContext(store, recorded.rules(), "en_US", kNow).ctx.stealth, settings);
}

TEST(GardenRulesTest, AStoredGameComesBackUnchangedThroughTheRepair) {
  SystemRandom random;
  GameState fresh = gardenStateRules(random).createNew(kNow);
  GameState busy = busyState();
  // Repairing first matters because the comparison below expects a second repair to change
  // nothing; a sample state that repair still alters would fail for the wrong reason.
  gardenStateRules(random).repair(busy, kNow);  // what a live game always is
  const struct {
    const char* label;
    GameState state;
  } cases[] = {{"a new game", fresh}, {"a busy game with a shoo and a yield penalty", busy}};
  for (const auto& c : cases) {
    MemoryPersistStore store;
    store.saveGameState(c.state);
    // Loading a second later than the save time shows that this short gap alone does not alter the
    // state.
    GameRepository::LoadResult loaded =
        GameRepository(store, gardenStateRules(random)).loadOrCreate(kNow + 1000);
    EXPECT_FALSE(loaded.isNew) << c.label;
    EXPECT_EQ(loaded.state, c.state) << c.label;
  }
}

}  // namespace
}  // namespace hedgeloom
