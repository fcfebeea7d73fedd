// SPDX-License-Identifier: GPL-3.0-or-later
// A router over a small garden at a fixed time, for transcript tests of the game commands.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/commands/router.h"
#include "core/content/progression.h"
#include "core/garden/garden_fixture.h"
#include "core/l10n/l10n.h"
#include "core/log_line_printer.h"
#include "core/util/random.h"

namespace hedgeloom::testing {

// The fixed time of every command in these tests.
inline constexpr TimeMs kNow = 1'000'000'000;

// One command line of a transcript and the lines it logs after its echo.
struct Step {
  std::string line;
  std::vector<GameLogLine> expected;
};

// A context and its router over 24 empty loam plots, no money, level 1, no quest due.
class Session {
 public:
  Session() : router(ctx, std::make_shared<SystemRandom>()) {
    ctx.state = emptyField(24, 0);
    // No quest and none due: quest lines appear only where a test sets a quest.
    ctx.state.questReadyAt = kNow * 2;
    ctx.clock = [] { return kNow; };
    // Draws of 0.99 unless scripted: no bumper harvest, no loot.
    auto scripted = std::make_unique<ScriptedRandom>();
    scripted->fallback(0.99);
    random = scripted.get();
    router.setRandom(std::move(scripted));
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Sets the farmer level by its xp threshold.
  void setLevel(int64_t level) { ctx.state.farmXp = farmerXpTable()[static_cast<size_t>(level)]; }

  // Runs `line` and returns the lines it logged after its echo.
  std::vector<GameLogLine> run(const std::string& line) {
    const size_t before = ctx.log.lines().size();
    const GameState game = ctx.state;
    router.run(line);
    if (!(ctx.state == game)) ++saves;
    std::vector<GameLogLine> out;
    const auto& lines = ctx.log.lines();
    for (size_t i = before + 1; i < lines.size(); ++i)
      out.push_back({lines[i].text, lines[i].kind});
    return out;
  }

  // Runs every step in order and checks its lines, naming the step on failure.
  void play(const std::string& label, const std::vector<Step>& steps) {
    for (const Step& step : steps) {
      EXPECT_EQ(run(step.line), step.expected) << label << ": " << step.line;
    }
  }

  CommandContext ctx;
  CommandRouter router;
  ScriptedRandom* random = nullptr;  // owned by the router
  // The lines after which the game had changed: each is a save for whoever runs the commands.
  int saves = 0;
};

// Runs every test in English and leaves English behind.
class CommandTest : public ::testing::Test {
 protected:
  void SetUp() override { L10n::setInitial(AppLang::en); }
  void TearDown() override { L10n::setInitial(AppLang::en); }
};

using Arrange = std::function<void(GameState&)>;

}  // namespace hedgeloom::testing
