// A router over a small garden at a fixed time, for transcript tests of the game commands.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/commands/router.h"
#include "core/content/progression.h"
#include "core/garden/garden_fixture.h"
#include "core/l10n/l10n.h"
#include "core/log_line_printer.h"

namespace hedgeloom::testing {

// The fixed time of every command in these tests.
inline constexpr TimeMs kNow = 1'000'000'000;

// One command line of a transcript and the lines it logs after its echo.
struct Step {
  std::string line;
  std::vector<GameLogLine> expected;
};

class CommandTest : public ::testing::Test {
 protected:
  CommandTest() : router(ctx) {
    L10n::setInitial(AppLang::en);
    ctx.state = emptyField(24, 0);
    // No quest and none due: quest lines appear only where a test sets a quest.
    ctx.state.questReadyAt = kNow * 2;
    ctx.clock = [] { return kNow; };
    ctx.onSave = [this](const GameState&) { ++saves; };
  }
  ~CommandTest() override { L10n::setInitial(AppLang::en); }

  // Sets the farmer level by its xp threshold.
  void setLevel(int64_t level) {
    ctx.state.farmXp = farmerXpTable()[static_cast<size_t>(level)];
  }

  // Runs `line` and returns the lines it logged after its echo.
  std::vector<GameLogLine> run(const std::string& line) {
    const size_t before = ctx.log.lines().size();
    router.run(line);
    std::vector<GameLogLine> out;
    const auto& lines = ctx.log.lines();
    for (size_t i = before + 1; i < lines.size(); ++i) out.push_back({lines[i].text, lines[i].kind});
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
  int saves = 0;
};

}  // namespace hedgeloom::testing
