// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is given to say after each change of the game: new log lines and the ready
// notice, one utterance per change, without emoji.
#include "present/spoken_news.h"

#include <gtest/gtest.h>

#include "core/commands/command_context.h"
#include "core/garden/garden_fixture.h"
#include "core/l10n/l10n.h"

namespace hedgeloom {
namespace {

TEST(SpokenNewsTest, EmojiGoTheWordsStay) {
  struct Case {
    const char* label;
    const char* text;
    const char* said;
  };
  const Case cases[] = {
      {"a pictograph and its space", "planted 🥕 Carrot @1", "planted Carrot @1"},
      {"a leading face", "🧑 Wren wants 🥣 Field fodder · pays 10$",
       "Wren wants Field fodder, pays 10$"},
      {"a joined sequence with a selector", "👨‍🌾 farmer ☘️ clover", "farmer clover"},
      {"a warning sign and a check mark", "  [24] ⚠ 🧱 Brick Rubble ✓", "[24] Brick Rubble"},
      {"Polish letters and arrows stay", "język → polski (pl)", "język → polski (pl)"},
      {"only emoji", "🧺", ""},
      {"a separator left first", "🌤 · 28$", "28$"},
      {"a separator left last", "planted 🥕 Carrot @1 · 🟫😊", "planted Carrot @1"},
  };
  for (const Case& c : cases) EXPECT_EQ(withoutEmoji(c.text), c.said) << c.label;
}

TEST(SpokenNewsTest, OneUtterancePerChangeWithoutTheTypedCommand) {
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

// While the game is hidden nothing is said, and afterwards the ready count starts from what is
// ready then: what ripened meanwhile is not news, what ripens later is.
TEST(SpokenNewsTest, SkippedChangesStayUnsaid) {
  CommandContext ctx;
  constexpr TimeMs kNow = 100'000'000;
  ctx.state = testing::emptyField(24, 0);
  ctx.clock = [] { return kNow; };
  SpokenNews news(ctx);

  ctx.state.slots[0] = testing::planted("grass", 0);
  ctx.log.log("a guest left", "error");
  news.skip();
  EXPECT_EQ(news.take(ctx), std::nullopt);

  ctx.state.slots[1] = testing::planted("grass", 0);
  const std::optional<std::string> said = news.take(ctx);
  ASSERT_TRUE(said.has_value());
  EXPECT_NE(said->find("2 plots ready"), std::string::npos) << *said;
  EXPECT_EQ(said->find("guest"), std::string::npos) << *said;
}

}  // namespace
}  // namespace hedgeloom
