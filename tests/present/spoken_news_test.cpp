// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is given to say after each change of the game: new log lines and the ready
// notice, one utterance per change, without emoji.
#include "present/spoken_news.h"

#include <gtest/gtest.h>

#include "core/commands/command_context.h"
#include "core/garden/garden_fixture.h"
#include "core/l10n/l10n.h"
#include "present/spoken_text.h"

namespace hedgeloom {
namespace {

// Each emoji that stands for something is said as its name; decorative ones and those whose name
// stands beside them go.
TEST(SpokenNewsTest, EmojiAreSaidAsWhatTheyStandFor) {
  struct Case {
    const char* label;
    AppLang lang;
    const char* text;
    const char* said;
    int64_t level = 99;
  };
  const Case cases[] = {
      {"a name beside its emoji", AppLang::en, "planted 🥕 Carrot @1", "planted Carrot @1"},
      {"a crop alone", AppLang::en, "watered 🥕 @1 (1/4) · −1💧",
       "watered Carrot @1 (1/4), −1 Water charge"},
      {"a harvest", AppLang::en, "harvest 🌱 ×2 → stock", "harvest Grass ×2 → stock"},
      {"a sale", AppLang::en, "sold 🌱 ×3 @1$ → +3$ (stock ×0)",
       "sold Grass ×3 @1$ → +3$ (stock ×0)"},
      {"a served dish, for a new farmer", AppLang::en, "👩‍🍳 Dove got 🥣×1 · +12$",
       "Dove got Field fodder ×1, +12$", 3},
      {"a served dish two dishes share", AppLang::en, "🧑 Dove got 🥣×1 · +12$",
       "Dove got Field fodder or Mushroom soup ×1, +12$"},
      {"the crop of a dish's emoji", AppLang::en, "🥔 need 2 (have 0)", "Potato need 2 (have 0)"},
      {"the dish of a crop's emoji", AppLang::en, "need 🥔 ×1 (have 0) — cook first",
       "need Mashed potatoes ×1 (have 0) — cook first"},
      {"a find", AppLang::en, "cleared 🌿 Wild Weeds @3 (−10) · 🟫 Loam · found 🧴",
       "cleared Wild Weeds @3 (−10), Loam, found Fertilizer"},
      {"a check mark", AppLang::en, "planted ☘️ Clover @2 · companion bonus ✓",
       "planted Clover @2, companion bonus"},
      {"a plot's markers", AppLang::en, "  [2] 🌱 Grass · READY 🐛🧴🟫🟢",
       "[2] Grass, READY, pests, fertilized, Loam, Fresh"},
      {"the marker's word beside it", AppLang::en, "slot 2 has pests 🐛 — spray or shoo first",
       "slot 2 has pests — spray or shoo first"},
      {"a lock", AppLang::en, "🔒 lv3", "locked lv3"},
      {"a joined sequence with a selector", AppLang::en, "👨‍🌾 farmer ☘️ clover",
       "farmer clover"},
      {"a warning sign", AppLang::en, "  [24] ⚠ 🧱 Brick Rubble dig 70",
       "[24] Brick Rubble dig 70"},
      {"only decoration", AppLang::en, "🍳 ✓", ""},
      {"Polish letters and arrows stay", AppLang::en, "język → polski (pl)", "język → polski (pl)"},
      {"a Polish crop", AppLang::pl, "podlano 🥕 @1 (1/4) · −1💧",
       "podlano Marchew @1 (1/4), −1 Ładunek wody"},
      {"Polish markers", AppLang::pl, "  [2] 🌱 Trawa · GOTOWE 🐛🟨🟡",
       "[2] Trawa, GOTOWE, szkodniki, Piasek, Zmęczona"},
  };
  for (const Case& c : cases) {
    L10n::setInitial(c.lang);
    EXPECT_EQ(spokenText(c.text, c.level), c.said) << c.label;
  }
  L10n::setInitial(AppLang::en);
}

TEST(SpokenNewsTest, OneUtterancePerChangeWithoutTheTypedCommand) {
  L10n::setInitial(AppLang::en);
  CommandContext ctx;
  ctx.clock = [] { return TimeMs{1'000'000}; };
  ctx.log.log("proc-monitor online", "system");
  SpokenNews news(ctx);
  // What was logged before is no news.
  EXPECT_EQ(news.take(ctx), std::nullopt);

  ctx.log.log("$ help", "cmd");
  ctx.log.log("── hedgeloom · help ──", "system");
  ctx.log.log("quick loop:", "success");
  ctx.log.log("  1. dig obstacles → free plots", "dim");
  ctx.log.log("", "dim");
  ctx.log.log("read more: help <topic>", "warning");
  EXPECT_EQ(news.take(ctx),
            "── hedgeloom, help ──. quick loop: 1. dig obstacles → free plots. "
            "read more: help <topic>");
  // Nothing new: nothing to say, so nothing is said twice.
  EXPECT_EQ(news.take(ctx), std::nullopt);

  // A burst beyond what the log keeps is said as far as the log still has it.
  for (int i = 0; i < 250; ++i) ctx.log.log("line " + std::to_string(i), "dim");
  const std::optional<std::string> burst = news.take(ctx);
  ASSERT_TRUE(burst);
  EXPECT_TRUE(burst->starts_with("line 50. line 51.")) << *burst;
  EXPECT_TRUE(burst->ends_with("line 248. line 249")) << *burst;

  // A cleared log: only what came after the clear.
  ctx.log.log("lost", "dim");
  ctx.log.clear();
  ctx.log.log("cleared", "system");
  EXPECT_EQ(news.take(ctx), "cleared");
}

// Plots that ripen one after the other are said together, by number, a few seconds after the
// first; a plot harvested meanwhile is left out.
TEST(SpokenNewsTest, RipePlotsAreGatheredAndNamed) {
  L10n::setInitial(AppLang::en);
  CommandContext ctx;
  TimeMs now = 100'000'000;
  ctx.state = testing::emptyField(24, 0);
  ctx.clock = [&] { return now; };
  SpokenNews news(ctx);
  for (const int plot : {2, 4, 8, 10}) {
    ctx.state.slots[static_cast<size_t>(plot)] = testing::planted("grass", 0);
    EXPECT_EQ(news.take(ctx), std::nullopt) << "plot " << plot + 1;
    now += 1000;
  }
  ctx.state.slots[10] = testing::emptyField(1, 0).slots[0];
  EXPECT_EQ(news.gatheredDue(), TimeMs{100'000'000} + SpokenNews::kGatherMs);
  now = 100'000'000 + SpokenNews::kGatherMs;
  EXPECT_EQ(news.take(ctx), "plots 3, 5 and 9 ready");
  EXPECT_EQ(news.gatheredDue(), std::nullopt);
  EXPECT_EQ(news.take(ctx), std::nullopt);

  L10n::setInitial(AppLang::pl);
  ctx.state.slots[0] = testing::planted("grass", 0);
  now += SpokenNews::kGatherMs;
  EXPECT_EQ(news.take(ctx), std::nullopt);
  now += SpokenNews::kGatherMs;
  EXPECT_EQ(news.take(ctx), "poletko 1 gotowe");
  L10n::setInitial(AppLang::en);
}

// While the game is hidden nothing is followed; when it shows, what came meanwhile is one
// utterance, each line once, with what became ready.
TEST(SpokenNewsTest, WhatCameWhileHiddenIsOneSummary) {
  L10n::setInitial(AppLang::en);
  CommandContext ctx;
  constexpr TimeMs kNow = 100'000'000;
  ctx.state = testing::emptyField(24, 0);
  ctx.clock = [] { return kNow; };
  SpokenNews news(ctx);
  news.pause();
  ctx.state.slots[0] = testing::planted("grass", 0);
  ctx.state.slots[5] = testing::planted("grass", 0);
  ctx.log.log("🌧️ weather → Rain: slower growth", "system");
  ctx.log.log("🧑 Wren wants 🥣 Field fodder · pays 10$", "success");
  ctx.log.log("🌧️ weather → Rain: slower growth", "system");
  EXPECT_EQ(news.take(ctx), std::nullopt);
  EXPECT_EQ(news.summary(ctx),
            "while hidden: weather → Rain: slower growth. Wren wants Field fodder, pays 10$. "
            "plots 1 and 6 ready");
  // Said once: showing again without news says nothing, and the news is not said again.
  EXPECT_EQ(news.summary(ctx), std::nullopt);
  EXPECT_EQ(news.take(ctx), std::nullopt);
}

}  // namespace
}  // namespace hedgeloom
