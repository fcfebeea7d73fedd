// SPDX-License-Identifier: GPL-3.0-or-later
// The game document: round trips, the exact text written, and the tolerant reader.
#include "core/save/game_state_json.h"

#include <gtest/gtest.h>

#include <cstdint>

#include <functional>

#include "core/l10n/l10n.h"
#include "core/save/json_text.h"
#include "sample_states.h"

namespace hedgeloom {
namespace {

// Checks that a game survives the way to text and back, that the written text is exact to the
// byte, and that damaged or older documents still load with repaired values. The writing tests
// pass states from busyState and plainState through serializeGameState; the reading tests mostly
// change one part of such a document through documentWith and hand it to parseState. A document is
// refused for lacking a usable list of plots, while bad values elsewhere are replaced or dropped.
// kNow is the load time given to parseState, so 5000000 in an expected value marks a time or id
// made up while loading.
constexpr TimeMs kNow = 5000000;

// A field forgotten by the writer or the reader shows here only if the sample gives it a value
// other than the reader's fallback and the comparison of states looks at it. A new field therefore
// needs a telling value in the sample states.
TEST(GameStateJsonTest, RoundTripGivesBackTheSameState) {
  // Takes the optional and the growing parts out of a busy state, so that an unset quest, an unset
  // farmXp and empty lists and bags make the same round trip as filled ones.
  GameState noQuest = busyState(24);
  noQuest.quest.reset();
  noQuest.farmXp.reset();
  noQuest.kitchen.counter.customers.clear();
  noQuest.inventory = {};
  noQuest.upgrades.clear();

  const struct {
    const char* label;
    GameState state;
  } cases[] = {
      {"busy 32 plots", busyState(32)},
      {"no quest, no xp yet, empty bags", noQuest},
      {"plain 24 plots", plainState(24)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Through the text as well, as it goes to disk.
    std::optional<Json> reread = parseJsonText(encodeJsonText(serializeGameState(c.state)));
    // Leaves the test at the first text that does not read back; without it the next line would
    // dereference an empty optional.
    ASSERT_TRUE(reread);
    std::optional<GameState> back = parseState(*reread, kNow);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, c.state);
  }
}

// Fixes the text byte by byte: the order of the keys, two blanks of indent, unset values written
// as null, and no line break after the last brace. A new or moved field has to appear at the same
// place in the expected text.
TEST(GameStateJsonTest, WritesTheExactDocument) {
  // Starts without plots, since the four below are set by hand. The second argument is the time of
  // the state: with 7, since, lastPestCheck and lastActiveAt are 7, the counter's nextAt is 7 +
  // 40000 = 40007 and the weather's is 7 + 300000 = 300007.
  GameState state = plainState(0, 7);
  state.credits = 50;
  // A plant with a shoo and a penalty, a plant with neither, an obstacle and an empty plot. In the
  // expected text fert and pest stand even when false, but the second plant has no shooUntil and
  // no shooYieldPenalty, and the last two plots carry no plant keys at all.
  state.slots = {
      PlotSlot::plant({.soilId = "loam",
                       .moodId = "fresh",
                       .moodAt = 1,
                       .plantId = "carrot",
                       .plantedAt = 2,
                       .waters = 1,
                       .shooUntil = 9,
                       .shooYieldPenalty = true}),
      PlotSlot::plant({.soilId = "clay",
                       .moodId = "tired",
                       .moodAt = 3,
                       .plantId = "onion",
                       .shooUntil = std::nullopt}),
      PlotSlot(SlotType::obstacle, "sand", "fresh", 4, "stone"),
      PlotSlot(SlotType::empty, "loam", "fresh", 5),
  };
  state.inventory.stock = {{"carrot", 3}};
  // A job without an outcome writes succeeded as null, and an idle burner stands as null in the
  // list, so each burner keeps its position.
  state.kitchen.burners = {
      BurnerJob{
          .recipeId = "green_salad", .startedAt = 10, .readyAt = 20, .succeeded = std::nullopt},
      std::nullopt};
  // Letters outside ASCII and the emoji have to reach the text as plain UTF-8, not as escapes.
  state.kitchen.counter.customers = {Customer{.id = "c-1",
                                              .face = "🧑",
                                              .name = "Gość",
                                              .recipeId = "green_salad",
                                              .qty = 1,
                                              .pay = 30,
                                              .arrivedAt = 11,
                                              .leavesAt = 99}};
  state.weather.forecast = {"rain"};
  state.upgrades = {{"fieldrow", 1}};

  // Empty bags stay on one line as {}, while filled objects and lists take a line for each entry.
  // farmXp and quest are unset in the plain state and still have their keys.
  const char* expected = R"({
  "credits": 50,
  "slots": [
    {
      "type": "plant",
      "soilId": "loam",
      "moodId": "fresh",
      "moodAt": 1,
      "plantId": "carrot",
      "plantedAt": 2,
      "waters": 1,
      "fert": false,
      "pest": false,
      "shooUntil": 9,
      "shooYieldPenalty": true
    },
    {
      "type": "plant",
      "soilId": "clay",
      "moodId": "tired",
      "moodAt": 3,
      "plantId": "onion",
      "plantedAt": 0,
      "waters": 0,
      "fert": false,
      "pest": false
    },
    {
      "type": "obstacle",
      "soilId": "sand",
      "moodId": "fresh",
      "moodAt": 4,
      "obstacleId": "stone"
    },
    {
      "type": "empty",
      "soilId": "loam",
      "moodId": "fresh",
      "moodAt": 5
    }
  ],
  "inventory": {
    "stock": {
      "carrot": 3
    },
    "items": {},
    "pantry": {}
  },
  "harvested": 0,
  "farmXp": null,
  "dug": 0,
  "kitchen": {
    "burners": [
      {
        "recipeId": "green_salad",
        "startedAt": 10,
        "readyAt": 20,
        "notified": false,
        "succeeded": null
      },
      null
    ],
    "counter": {
      "customers": [
        {
          "id": "c-1",
          "face": "🧑",
          "name": "Gość",
          "recipeId": "green_salad",
          "qty": 1,
          "pay": 30,
          "arrivedAt": 11,
          "leavesAt": 99
        }
      ],
      "nextAt": 40007
    }
  },
  "weather": {
    "id": "clear",
    "since": 7,
    "nextAt": 300007,
    "forecast": [
      "rain"
    ]
  },
  "quest": null,
  "stats": {
    "watered": 0,
    "pestsCleared": 0,
    "sold": 0,
    "cooked": 0,
    "burned": 0,
    "served": 0,
    "leftHungry": 0
  },
  "lastPestCheck": 7,
  "upgrades": {
    "fieldrow": 1
  },
  "kitchenRep": 0,
  "lastActiveAt": 7,
  "questReadyAt": 0
})";
  EXPECT_EQ(encodeJsonText(serializeGameState(state)), expected);
}

// The compact dump has no blanks between its parts, so the order of the keys can be compared as
// one string. xpReward is written although it is 0, and the × in the label stays unescaped.
TEST(GameStateJsonTest, WritesAQuestInFieldOrder) {
  GameState state = busyState(24);
  EXPECT_EQ(serializeGameState(state)["quest"].dump(),
            R"({"type":"harvest","plantId":"carrot","need":10,"reward":60,"xpReward":0,)"
            R"("label":"zbierz 10× marchew","progress":4,"id":"harvest-1700000000000"})");
}

// Integers pass, floats are cut toward zero, and text counts only if all of it, blanks around it
// aside, is an integer. So the number 2.5 would give 2, while the text "2.5" gives the fallback.
// Booleans, null, objects and arrays are never converted.
TEST(GameStateJsonTest, IntegerRule) {
  const struct {
    const char* label;
    Json value;
    int64_t expected;
  } cases[] = {
      {"integer", 42, 42},
      {"negative integer", -7, -7},
      {"float truncated toward zero", 3.9, 3},
      {"negative float truncated toward zero", -2.7, -2},
      {"decimal text", "42", 42},
      {"signed text", "-5", -5},
      {"text with blanks", " 8 ", 8},
      {"text that is no integer", "4x", -1},
      {"decimal fraction as text", "2.5", -1},
      {"true", true, -1},
      {"null", nullptr, -1},
      {"object", Json::object({{"a", 1}}), -1},
      {"array", Json::array({1}), -1},
      {"float beyond the integer range", 1e30, -1},
      {"unsigned beyond the integer range", 18446744073709551615ULL, -1},
      {"text beyond the integer range", "99999999999999999999", -1},
  };
  for (const auto& c : cases) {
    // No row that converts expects -1, so -1 in the table means that the fallback is wanted. The
    // range has to be checked before a float is cast: turning 1e30 into an int64_t is undefined
    // behaviour.
    EXPECT_EQ(detail::asInt(c.value, -1), c.expected) << c.label;
  }
}

// A document of a plain 24-plot game with one change applied.
Json documentWith(const std::function<void(Json&)>& change) {
  // Built anew for each call, so a case may erase or overwrite what it likes without touching the
  // next one. What the change leaves alone comes from a state that loads, so a refusal or an odd
  // value can be traced to the change.
  Json doc = serializeGameState(plainState(24));
  change(doc);
  return doc;
}

// The number of plots counts as well as the type of the list: 24 and 32 load, 30 and 0 do not. A
// root that is an array or null has to be refused by the return value, since an exception would
// fail the test.
TEST(GameStateJsonTest, RefusesADocumentWithoutAUsableField) {
  const struct {
    const char* label;
    Json doc;
    bool usable;
  } cases[] = {
      {"24 plots", documentWith([](Json&) {}), true},
      {"32 plots", serializeGameState(plainState(32)), true},
      {"30 plots", serializeGameState(plainState(30)), false},
      {"no plots", serializeGameState(plainState(0)), false},
      {"slots missing", documentWith([](Json& d) { d.erase("slots"); }), false},
      {"slots an object", documentWith([](Json& d) { d["slots"] = Json::object(); }), false},
      {"slots a number", documentWith([](Json& d) { d["slots"] = 24; }), false},
      {"document an array", Json::array(), false},
      {"document null", Json(), false},
  };
  for (const auto& c : cases) {
    // Both functions are asked about the same document, so neither can call a document usable that
    // the other turns down.
    EXPECT_EQ(parseState(c.doc, kNow).has_value(), c.usable) << c.label;
    EXPECT_EQ(isUsableGameDocument(c.doc), c.usable) << c.label;
  }
}

// Soil, mood and time fall back separately to loam, fresh and the load time, so one bad value does
// not cost the others. The type decides what else is read; without a type, plantId makes a plant
// and obstacleId an obstacle. An unknown type, or an id that names no known crop or obstacle,
// gives an empty plot that keeps its ground: a mandrake on clay becomes empty clay.
TEST(GameStateJsonTest, ReadsPlotsTolerantly) {
  const struct {
    const char* label;
    // Brace lists of name and value pairs turn into objects. The empty object has to be spelled
    // Json::object(), since empty braces would give null.
    Json entry;
    // In the row of loose care values only waters converts, from "3" to 3. The flags count only as
    // a real true, so the text "true" and the number 1 leave them false. plantedAt falls back to
    // the load time, but an unreadable shooUntil becomes 0, which differs from null or missing,
    // where no shoo is set.
    PlotSlot expected;
  } cases[] = {
      {"not an object", 7, PlotSlot(SlotType::empty, "loam", "fresh", kNow)},
      {"null", nullptr, PlotSlot(SlotType::empty, "loam", "fresh", kNow)},
      {"empty object", Json::object(), PlotSlot(SlotType::empty, "loam", "fresh", kNow)},
      {"null soil, mood and time",
       {{"type", "empty"}, {"soilId", nullptr}, {"moodId", nullptr}, {"moodAt", nullptr}},
       PlotSlot(SlotType::empty, "loam", "fresh", kNow)},
      {"unknown type keeps soil and mood",
       {{"type", "pond"}, {"soilId", "clay"}, {"moodId", "tired"}, {"moodAt", "12"}},
       PlotSlot(SlotType::empty, "clay", "tired", 12)},
      {"older plot without type",
       {{"plantId", "carrot"}, {"plantedAt", 5}},
       PlotSlot::plant({.soilId = "loam",
                        .moodId = "fresh",
                        .moodAt = kNow,
                        .plantId = "carrot",
                        .plantedAt = 5,
                        .shooUntil = std::nullopt})},
      {"loose care values",
       {{"type", "plant"},
        {"plantId", "onion"},
        {"plantedAt", "x"},
        {"waters", "3"},
        {"fert", "true"},
        {"pest", 1},
        {"shooUntil", "abc"},
        {"shooYieldPenalty", "true"}},
       PlotSlot::plant({.soilId = "loam",
                        .moodId = "fresh",
                        .moodAt = kNow,
                        .plantId = "onion",
                        .plantedAt = kNow,
                        .waters = 3,
                        .shooUntil = 0})},
      {"fractional waters",
       {{"type", "plant"}, {"plantId", "onion"}, {"plantedAt", 1}, {"waters", 2.7}},
       PlotSlot::plant({.soilId = "loam",
                        .moodId = "fresh",
                        .moodAt = kNow,
                        .plantId = "onion",
                        .plantedAt = 1,
                        .waters = 2,
                        .shooUntil = std::nullopt})},
      {"null shoo is no shoo",
       {{"type", "plant"}, {"plantId", "onion"}, {"plantedAt", 1}, {"shooUntil", nullptr}},
       PlotSlot::plant({.soilId = "loam",
                        .moodId = "fresh",
                        .moodAt = kNow,
                        .plantId = "onion",
                        .plantedAt = 1,
                        .shooUntil = std::nullopt})},
      {"plant fields on an empty plot are ignored",
       {{"type", "empty"}, {"plantId", nullptr}, {"waters", 3}, {"fert", true}},
       PlotSlot(SlotType::empty, "loam", "fresh", kNow)},
      {"older obstacle without type",
       {{"obstacleId", "stump"}, {"soilId", "sand"}, {"moodAt", 8}},
       PlotSlot(SlotType::obstacle, "sand", "fresh", 8, "stump")},
      {"plant naming no known crop is cleared",
       {{"type", "plant"}, {"plantId", "mandrake"}, {"soilId", "clay"}, {"waters", 2}},
       PlotSlot(SlotType::empty, "clay", "fresh", kNow)},
      {"plant without a crop is cleared",
       {{"type", "plant"}, {"moodId", "tired"}},
       PlotSlot(SlotType::empty, "loam", "tired", kNow)},
      {"obstacle naming nothing known is cleared",
       {{"type", "obstacle"}, {"obstacleId", "boulder"}},
       PlotSlot(SlotType::empty, "loam", "fresh", kNow)},
      {"obstacle without an id is cleared",
       {{"type", "obstacle"}},
       PlotSlot(SlotType::empty, "loam", "fresh", kNow)},
      {"obstacle drops care values",
       {{"type", "obstacle"}, {"obstacleId", "stone"}, {"waters", 4}, {"pest", true}},
       PlotSlot(SlotType::obstacle, "loam", "fresh", kNow, "stone")},
  };
  for (const auto& c : cases) {
    // Swapping one entry keeps the count at 24, so the document stays usable whatever the entry
    // holds. The change runs before documentWith returns, while c is still there to be referred
    // to.
    Json doc = documentWith([&](Json& d) { d["slots"][5] = c.entry; });
    std::optional<GameState> state = parseState(doc, kNow);
    // One broken plot must not cost the whole game: the document still has to load.
    ASSERT_TRUE(state) << c.label;
    // The whole plot is compared, so a care value left behind on a cleared plot or an obstacle
    // fails as well.
    EXPECT_EQ(state->slots[5], c.expected) << c.label;
  }
}

// Counts go through the integer rule first and are brought into range afterwards. farmXp tells
// absent from unusable: null or missing stays unset, while the text "lots" and the number -40 both
// give 0. Missing times differ too: lastPestCheck falls back to the load time, questReadyAt to 0.
TEST(GameStateJsonTest, ReadsTheRestTolerantly) {
  const struct {
    const char* label;
    std::function<void(Json&)> change;
    // Asks only about the fields the row is about, so a row need not spell out a full expected
    // state.
    std::function<bool(const GameState&)> holds;
  } cases[] = {
      {"credits as text", [](Json& d) { d["credits"] = "77"; },
       [](const GameState& s) { return s.credits == 77; }},
      {"credits missing", [](Json& d) { d.erase("credits"); },
       [](const GameState& s) { return s.credits == 0; }},
      {"negative reputation clamped", [](Json& d) { d["kitchenRep"] = -5; },
       [](const GameState& s) { return s.kitchenRep == 0; }},
      // A regression: shown as "bal -9223372036854775808$".
      {"the lowest money repaired", [](Json& d) { d["credits"] = INT64_MIN; },
       [](const GameState& s) { return s.credits == 0; }},
      {"negative experience repaired", [](Json& d) { d["farmXp"] = -40; },
       [](const GameState& s) { return s.farmXp == 0; }},
      {"negative harvests and digs repaired",
       [](Json& d) {
         // One negative number and one negative text: "-7" has to become an integer before its
         // sign can be seen and the count set to 0.
         d["harvested"] = -3;
         d["dug"] = "-7";
       },
       [](const GameState& s) { return s.harvested == 0 && s.dug == 0; }},
      {"negative statistics repaired",
       [](Json& d) {
         // The repair works counter by counter: -12 becomes 0 while the 4 beside it stays.
         d["stats"] = {{"sold", -12}, {"served", 4}};
       },
       [](const GameState& s) { return s.stats.sold == 0 && s.stats.served == 4; }},
      {"huge reputation clamped", [](Json& d) { d["kitchenRep"] = 5000000000LL; },
       [](const GameState& s) { return s.kitchenRep == kCounterMax; }},
      {"farm xp null stays unset", [](Json& d) { d["farmXp"] = nullptr; },
       [](const GameState& s) { return !s.farmXp; }},
      {"farm xp missing stays unset", [](Json& d) { d.erase("farmXp"); },
       [](const GameState& s) { return !s.farmXp; }},
      {"farm xp not a number", [](Json& d) { d["farmXp"] = "lots"; },
       [](const GameState& s) { return s.farmXp == 0; }},
      {"pest check missing", [](Json& d) { d.erase("lastPestCheck"); },
       [](const GameState& s) { return s.lastPestCheck == kNow; }},
      {"last active null", [](Json& d) { d["lastActiveAt"] = nullptr; },
       [](const GameState& s) { return s.lastActiveAt == kNow; }},
      {"quest ready missing", [](Json& d) { d.erase("questReadyAt"); },
       [](const GameState& s) { return s.questReadyAt == 0; }},
      {"upgrades below 1 dropped",
       [](Json& d) {
         // Conversion comes before the test against 1: "1" counts as 1 and 2.5 as 2, so both stay,
         // while 0 and -2 are removed rather than kept at 0.
         d["upgrades"] = {{"fieldrow", "1"}, {"hive", 0}, {"oven", -2}, {"x", 2.5}};
       },
       [](const GameState& s) {
         return s.upgrades == OrderedMap<int64_t>{{"fieldrow", 1}, {"x", 2}};
       }},
      {"upgrades not an object", [](Json& d) { d["upgrades"] = Json::array({1}); },
       [](const GameState& s) { return s.upgrades.empty(); }},
      {"stats not an object", [](Json& d) { d["stats"] = 5; },
       [](const GameState& s) { return s.stats == GameStats{}; }},
      {"stats loose values",
       [](Json& d) {
         // true is not taken as 1, so served keeps its default, as do the counters that are not
         // named here.
         d["stats"] = {{"sold", "12"}, {"served", true}};
       },
       [](const GameState& s) { return s.stats == GameStats{.sold = 12}; }},
      {"weather not an object", [](Json& d) { d["weather"] = "rain"; },
       [](const GameState& s) {
         // The fallback weather is clear from the load on, has no forecast, and its nextAt lies
         // 300000 later, at 5300000.
         return s.weather == WeatherState{"clear", kNow, kNow + 300000, {}};
       }},
      {"weather fields missing",
       [](Json& d) {
         // An object with a null id and nothing else has to end in the same weather as no object
         // at all.
         d["weather"] = {{"id", nullptr}};
       },
       [](const GameState& s) {
         return s.weather == WeatherState{"clear", kNow, kNow + 300000, {}};
       }},
      {"forecast keeps only weather ids",
       [](Json& d) {
         // A brace list whose entries are not pairs becomes an array. "hail" is text but no known
         // weather id, and 7 is no text; both go, and the others keep their order.
         d["weather"]["forecast"] = {"rain", "hail", 7, "storm"};
       },
       [](const GameState& s) {
         return s.weather.forecast == std::vector<std::string>{"rain", "storm"};
       }},
      {"forecast not an array", [](Json& d) { d["weather"]["forecast"] = "rain"; },
       [](const GameState& s) { return s.weather.forecast.empty(); }},
      {"quest not an object", [](Json& d) { d["quest"] = "harvest"; },
       [](const GameState& s) { return !s.quest; }},
      {"quest with only a type",
       [](Json& d) {
         d["quest"] = {{"type", "dig"}};
       },
       [](const GameState& s) {
         // need falls back to 1, unlike reward, xpReward and progress, which fall back to 0. The
         // missing id is put together from "quest-" and the load time.
         return s.quest == QuestState{.type = "dig",
                                      .plantId = std::nullopt,
                                      .need = 1,
                                      .reward = 0,
                                      .xpReward = 0,
                                      .label = "",
                                      .progress = 0,
                                      .id = "quest-5000000"};
       }},
      {"quest loose values",
       [](Json& d) {
         d["quest"] = {{"type", "sell"}, {"plantId", "corn"}, {"need", "8"}, {"progress", 2.9}};
       },
       [](const GameState& s) {
         // The quest itself is tested first, since && stops there if it is unset and the arrow
         // would otherwise reach into an empty optional. The progress of 2.9 is cut to 2.
         return s.quest && s.quest->plantId == "corn" && s.quest->need == 8 &&
                s.quest->progress == 2;
       }},
  };
  for (const auto& c : cases) {
    std::optional<GameState> state = parseState(documentWith(c.change), kNow);
    ASSERT_TRUE(state) << c.label;
    // A predicate says only yes or no, so a failure prints the whole loaded state to show what was
    // read instead.
    EXPECT_TRUE(c.holds(*state)) << c.label << "\n" << testing::PrintToString(*state);
  }
}

// An unusable burner entry turns idle and keeps its place, whereas an unusable guest is left out
// and the list gets shorter. The number of burners follows the document; two idle ones stand in
// when the list is empty, missing or no array. The row with unknown dishes equals fresh because it
// lists two bad burners, not because of that default.
TEST(GameStateJsonTest, ReadsTheKitchenTolerantly) {
  // What a missing or unreadable kitchen turns into: two idle burners, no guests, and nextAt at
  // 5000000 + 40000 = 5040000.
  const KitchenState fresh{.burners = {std::nullopt, std::nullopt},
                           .counter = {.customers = {}, .nextAt = kNow + 40000}};
  // Expected from an entry of which only the recipeId is usable: both missing times become the
  // load time, notified given as 1 does not count as true, and succeeded given as "yes" leaves the
  // outcome open.
  const BurnerJob cooking{
      .recipeId = "green_salad", .startedAt = kNow, .readyAt = kNow, .succeeded = std::nullopt};
  const struct {
    const char* label;
    // Mind the braces: {{{"recipeId", "green_salad"}}} is an array with one guest, from the
    // outside in array, object and pair. With one pair of braces less it would be an object, and
    // customers would no longer be a list.
    Json kitchen;
    // A guest with nothing but a known recipe is kept and filled up: quantity 1, pay 0, "c-" and
    // the load time as id, and both arrival and leaving at the load time.
    KitchenState expected;
  } cases[] = {
      {"not an object", "busy", fresh},
      {"empty object", Json::object(), fresh},
      {"no burners listed", {{"burners", Json::array()}}, fresh},
      {"burners not an array", {{"burners", 3}}, fresh},
      {"burner entries of every kind",
       {{"burners",
         {nullptr,
          7,
          {{"recipeId", "green_salad"}, {"succeeded", "yes"}, {"notified", 1}},
          {{"recipeId", "green_salad"},
           {"startedAt", "5"},
           {"readyAt", 9},
           {"notified", true},
           {"succeeded", false}}}}},
       {.burners = {std::nullopt, std::nullopt, cooking,
                    BurnerJob{.recipeId = "green_salad",
                              .startedAt = 5,
                              .readyAt = 9,
                              .notified = true,
                              .succeeded = false}},
        .counter = {.customers = {}, .nextAt = kNow + 40000}}},
      {"one idle burner stays one",
       {{"burners", {nullptr}}},
       {.burners = {std::nullopt}, .counter = {.customers = {}, .nextAt = kNow + 40000}}},
      {"customers that are not objects are skipped",
       {{"counter",
         {{"nextAt", "123"},
          {"customers",
           {"bob",
            {{"id", "c-9"},
             {"recipeId", "green_salad"},
             {"qty", "3"},
             {"pay", 40},
             {"arrivedAt", 1},
             {"leavesAt", 2},
             {"face", "👵"},
             {"name", "Ala"}}}}}}},
       {.burners = {std::nullopt, std::nullopt},
        .counter = {.customers = {Customer{.id = "c-9",
                                           .face = "👵",
                                           .name = "Ala",
                                           .recipeId = "green_salad",
                                           .qty = 3,
                                           .pay = 40,
                                           .arrivedAt = 1,
                                           .leavesAt = 2}},
                    .nextAt = 123}}},
      {"customer with nothing but a recipe",
       {{"counter", {{"customers", {{{"recipeId", "green_salad"}}}}}}},
       {.burners = {std::nullopt, std::nullopt},
        .counter = {.customers = {Customer{.id = "c-5000000",
                                           .face = "🧑",
                                           .name = "Guest",
                                           .recipeId = "green_salad",
                                           .qty = 1,
                                           .pay = 0,
                                           .arrivedAt = kNow,
                                           .leavesAt = kNow}},
                    .nextAt = kNow + 40000}}},
      {"counter not an object", {{"counter", Json::array()}}, fresh},
      {"burner of an unknown dish is idle",
       {{"burners", {{{"recipeId", "nectar"}, {"readyAt", 5}}, {{"startedAt", 1}}}}},
       fresh},
      {"guest ordering an unknown dish is left out",
       {{"counter", {{"nextAt", 9}, {"customers", {{{"id", "c-1"}, {"recipeId", "nectar"}}}}}}},
       {.burners = {std::nullopt, std::nullopt}, .counter = {.customers = {}, .nextAt = 9}}},
  };
  for (const auto& c : cases) {
    // The kitchen is replaced as a whole, so nothing from the sample's burners or counter can fill
    // a gap in the row.
    Json doc = documentWith([&](Json& d) { d["kitchen"] = c.kitchen; });
    std::optional<GameState> state = parseState(doc, kNow);
    ASSERT_TRUE(state) << c.label;
    EXPECT_EQ(state->kitchen, c.expected) << c.label;
  }
}

// The name is chosen during the load, so the language set at that moment decides it, not the one
// in use when the document was made.
TEST(GameStateJsonTest, NamesAnUnnamedGuestInTheLanguageOfTheLoad) {
  const struct {
    AppLang lang;
    const char* name;
  } cases[] = {{AppLang::en, "Guest"}, {AppLang::pl, "Gość"}};
  // One document serves both languages, so a different name can come only from the language.
  Json doc = documentWith([](Json& d) {
    d["kitchen"] = {{"counter", {{"customers", {{{"recipeId", "green_salad"}}}}}}};
  });
  for (const auto& c : cases) {
    // Has to come before parseState, which picks the name.
    L10n::setInitial(c.lang);
    std::optional<GameState> state = parseState(doc, kNow);
    ASSERT_TRUE(state);
    // If the guest were left out, at would throw, where a plain index would read past the end of
    // the list.
    EXPECT_EQ(state->kitchen.counter.customers.at(0).name, c.name);
  }
  // The language outlives the test, and the kitchen rows that expect "Guest" need English again,
  // whatever order the tests run in.
  L10n::setInitial(AppLang::en);
}

// The keys tell the layouts apart: the rows with stock hold the current one, those with seeds,
// crops, items or pantry but no stock the split one, and those with bare ids the flat one. In all
// three, counts follow the integer rule and those below 1 are dropped.
TEST(GameStateJsonTest, ReadsEveryInventoryLayout) {
  const struct {
    const char* label;
    Json inventory;
    // In the split layout seeds and crops are added before the test against 1: 2 + 3 carrots give
    // 5, while -4 + 4 gives 0 and the carrot goes. Stone is no plant and is not taken from the
    // crops. The stock follows the plant table, so grass comes before tomato although the document
    // starts with tomato. The flat layout drops junk and weathercal.
    Inventory expected;
  } cases[] = {
      {"not an object", "carrots", {}},
      {"current layout",
       {{"stock", {{"carrot", 4}, {"grass", "2"}}},
        {"items", {{"watercan", 1}}},
        {"pantry", {{"green_salad", 2}}}},
       {.stock = {{"carrot", 4}, {"grass", 2}},
        .items = {{"watercan", 1}},
        .pantry = {{"green_salad", 2}}}},
      {"current layout drops counts below 1 and non-object bags",
       {{"stock", {{"carrot", 0}, {"onion", -3}, {"corn", "x"}, {"grass", 1.5}}},
        {"items", 5},
        {"pantry", {{"green_salad", -1}}}},
       {.stock = {{"grass", 1}}, .items = {}, .pantry = {}}},
      {"split layout sums seeds and crops of plants",
       {{"seeds", {{"carrot", 2}}}, {"crops", {{"carrot", 3}, {"stone", 9}}}},
       {.stock = {{"carrot", 5}}, .items = {}, .pantry = {}}},
      {"split layout follows the plant table order",
       {{"seeds", {{"tomato", 1}, {"grass", 1}}}, {"crops", {{"onion", "2"}}}},
       {.stock = {{"grass", 1}, {"onion", 2}, {"tomato", 1}}, .items = {}, .pantry = {}}},
      {"split layout with items and pantry",
       {{"items", {{"pesticide", 2}, {"dynamite", 0}}}, {"pantry", {{"onion_soup", 1}}}},
       {.stock = {}, .items = {{"pesticide", 2}}, .pantry = {{"onion_soup", 1}}}},
      {"split layout with a non-positive sum",
       {{"seeds", {{"carrot", -4}}}, {"crops", {{"carrot", 4}, {"onion", 1}}}},
       {.stock = {{"onion", 1}}, .items = {}, .pantry = {}}},
      {"flat layout keeps plants and tools only",
       {{"carrot", "4"}, {"watercan", 2}, {"weathercal", 1}, {"junk", 7}},
       {.stock = {{"carrot", 4}}, .items = {{"watercan", 2}}, .pantry = {}}},
      {"flat layout drops counts below 1", {{"carrot", 0}, {"beehive", -1}, {"corn", true}}, {}},
  };
  for (const auto& c : cases) {
    // Asked directly and then through a whole document, so loading has to give the same bags as
    // the function alone.
    EXPECT_EQ(normalizeInventory(c.inventory), c.expected) << c.label;
    Json doc = documentWith([&](Json& d) { d["inventory"] = c.inventory; });
    EXPECT_EQ(parseState(doc, kNow)->inventory, c.expected) << c.label;
  }
}

TEST(GameStateJsonTest, SplitLayoutSumDoesNotOverflow) {
  // The sum has to stop at the largest int64_t, as signed overflow is undefined. If it wrapped,
  // the count would be -2 and be dropped as below 1, and at would throw.
  Json inventory = {{"seeds", {{"carrot", INT64_MAX}}}, {"crops", {{"carrot", INT64_MAX}}}};
  EXPECT_EQ(normalizeInventory(inventory).stock.at("carrot"), INT64_MAX);
}

}  // namespace
}  // namespace hedgeloom
