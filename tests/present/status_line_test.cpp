// SPDX-License-Identifier: GPL-3.0-or-later
// The title bar's status line: its segments, the conditions that show them, and their colours.
#include "present/status_line.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/garden/farmer.h"
#include "core/l10n/l10n.h"

namespace hedgeloom {
namespace {

// Checks the status line by running a crafted GameState through statusChipSpans with a selected id
// and a fixed time. The resulting spans are compared either flattened to one string by
// statusChipText or one by one with their tones. Each check starts from a new exampleState, and a
// case changes only the parts it is about, so its expected text differs in the affected segments.
// The language is set before rendering, since words such as none, run and ok depend on it.
constexpr TimeMs kNow = 1'700'000'000'000;
// Seven days before kNow: a carrot planted then counts as ripe, while one planted at kNow is still
// growing.
constexpr TimeMs kLongAgo = kNow - 7LL * 24 * 3600 * 1000;

PlotSlot plantedPlot(TimeMs plantedAt) {
  PlotSlot slot(SlotType::plant, "loam", "fresh", kNow);
  slot.plantId = "carrot";
  slot.plantedAt = plantedAt;
  return slot;
}

Customer guest(const char* id) {
  Customer customer;
  customer.id = id;
  customer.recipeId = "fodder";
  return customer;
}

// The state of the line's own example: sunny, 120 credits, level 3, four carrots among twelve
// crops, five plots planted of which two are ripe, a quest at 1 of 3.
GameState exampleState() {
  GameState state;
  state.credits = 120;
  // Climbs from 0 to the smallest XP that levelForXp puts at level 3, so no XP figure is repeated
  // here. The loop ends only because level 3 can be reached.
  int64_t xp = 0;
  while (levelForXp(xp) < 3) ++xp;
  state.farmXp = xp;
  state.weather.id = "sunny";
  state.weather.since = kNow - 1000;
  state.weather.nextAt = kNow + 60000;
  state.inventory.stock = {{"carrot", 4}, {"potato", 8}};
  // The plots must exist before the indexed writes below.
  for (int i = 0; i < 24; ++i)
    state.slots.push_back(PlotSlot(SlotType::empty, "loam", "fresh", kNow));
  state.slots[0] = plantedPlot(kLongAgo);
  state.slots[1] = plantedPlot(kLongAgo);
  // With the two old plots these make 5run, since run counts ripe plots too; 2ok counts the ripe
  // ones alone.
  for (int i = 2; i < 5; ++i) state.slots[i] = plantedPlot(kNow);
  QuestState quest;
  quest.type = "water";
  quest.need = 3;
  quest.reward = 10;
  quest.label = "water 3";
  quest.progress = 1;
  quest.id = "water-1";
  state.quest = quest;
  state.questReadyAt = kNow - 1000;
  state.kitchen.counter.nextAt = kNow + 600000;
  return state;
}

TEST(StatusLine, SegmentsFollowTheGame) {
  // A null change leaves the example as it is.
  struct Case {
    const char* label;
    std::function<void(GameState&)> change;
    std::optional<std::string> selected;
    std::string expected;
  };
  // The ending shared by cases that alter nothing after the selection: 4 carrots and 8 potatoes
  // give 🧺12.
  const std::string tail = " · 🧺12 · 5run · 2ok · Q1/3";
  const Case cases[] = {
      {"the example", nullptr, "carrot", "☀️ 120$ · lv3 · 🥕×4" + tail},
      {"nothing selected", nullptr, std::nullopt, "☀️ 120$ · lv3 · none" + tail},
      {"an empty selection counts as none", nullptr, "", "☀️ 120$ · lv3 · none" + tail},
      {"a selected plant with no stock left shows 0",
       [](GameState& s) { s.inventory.stock.erase("carrot"); }, "carrot",
       "☀️ 120$ · lv3 · 🥕×0 · 🧺8 · 5run · 2ok · Q1/3"},
      {"hives count the tool bag", [](GameState& s) { s.inventory.items["beehive"] = 2; },
       "beehive", "☀️ 120$ · lv3 · 🐝×2" + tail},
      {"an id that is no plant", nullptr, "moonberry", "☀️ 120$ · lv3 · ?×0" + tail},
      {"no stock, no plants: no basket, run or ok",
       [](GameState& s) {
         s.inventory.stock.clear();
         for (PlotSlot& slot : s.slots) slot = PlotSlot(SlotType::empty, "loam", "fresh", kNow);
       },
       std::nullopt, "☀️ 120$ · lv3 · none · Q1/3"},
      {"planted but none ripe shows only run",
       [](GameState& s) { s.slots[0] = s.slots[1] = plantedPlot(kNow); }, std::nullopt,
       "☀️ 120$ · lv3 · none · 🧺12 · 5run · Q1/3"},
      {"dishes in the pantry",
       [](GameState& s) {
         // The basket of dishes adds up portions, not recipes: 2 + 1 gives 3.
         s.inventory.pantry = {{"fodder", 2}, {"popcorn", 1}};
       },
       std::nullopt, "☀️ 120$ · lv3 · none · 🧺12 · 🍽️3 · 5run · 2ok · Q1/3"},
      {"a pest with no shooing", [](GameState& s) { s.slots[3].pest = true; }, std::nullopt,
       "☀️ 120$ · lv3 · none" + std::string(" · 🧺12 · 5run · 2ok · 🐛 · Q1/3")},
      {"a pest still being shooed",
       [](GameState& s) {
         s.slots[3].pest = true;
         // One millisecond left is enough to keep the pest on the line.
         s.slots[3].shooUntil = kNow + 1;
       },
       std::nullopt, "☀️ 120$ · lv3 · none · 🧺12 · 5run · 2ok · 🐛 · Q1/3"},
      {"a pest whose shooing time has passed",
       [](GameState& s) {
         s.slots[3].pest = true;
         // The end time itself counts as passed, so the pest disappears at exactly kNow.
         s.slots[3].shooUntil = kNow;
       },
       std::nullopt, "☀️ 120$ · lv3 · none" + tail},
      {"a busy burner and two guests",
       [](GameState& s) {
         BurnerJob job;
         job.recipeId = "fodder";
         job.startedAt = kNow;
         job.readyAt = kNow + 5000;
         s.kitchen.burners[1] = job;
         s.kitchen.counter.customers = {guest("a"), guest("b")};
       },
       std::nullopt,
       "☀️ 120$ · lv3 · none · 🧺12 · 5run · 2ok · 🍳 · 🔔2 · Q1/3"},
      {"between quests the wait is shown",
       [](GameState& s) {
         s.quest.reset();
         // 61000 ms is printed as 1m1s, and only once the quest is gone.
         s.questReadyAt = kNow + 61000;
       },
       std::nullopt, "☀️ 120$ · lv3 · none · 🧺12 · 5run · 2ok · Q1m1s"},
  };
  L10n::setInitial(AppLang::en);
  for (const Case& c : cases) {
    GameState state = exampleState();
    if (c.change) c.change(state);
    EXPECT_EQ(statusChipText(statusChipSpans(state, c.selected, kNow)), c.expected) << c.label;
  }
}

TEST(StatusLine, MoneyAndRipeCountAreGreenSpans) {
  L10n::setInitial(AppLang::en);
  GameState state = exampleState();
  using Tone = StatusSpan::Tone;
  // Neighbouring plain segments are merged into one span, separators included; the flattened text
  // could not show a wrong tone or split.
  const std::vector<StatusSpan> expected = {
      {"☀️ ", Tone::plain},
      {"120$", Tone::money},
      {" · lv3 · 🥕×4 · 🧺12 · 5run · ", Tone::plain},
      {"2ok", Tone::ok},
      {" · Q1/3", Tone::plain},
  };
  EXPECT_EQ(statusChipSpans(state, "carrot", kNow), expected);
}

TEST(StatusLine, SpeaksTheCurrentLanguage) {
  L10n::setInitial(AppLang::pl);
  GameState state = exampleState();
  EXPECT_EQ(statusChipText(statusChipSpans(state, std::nullopt, kNow)),
            "☀️ 120$ · lv3 · brak · 🧺12 · 5ros · 2ok · Q1/3");
  // The setting outlives this test, so English is put back for tests that follow.
  L10n::setInitial(AppLang::en);
}

}  // namespace
}  // namespace hedgeloom
