// SPDX-License-Identifier: GPL-3.0-or-later
// Clicks on a seed and on a plot through the controller: the selection toggle with its log
// lines, and a due shoo ended before the plot's command is chosen.
#include <gtest/gtest.h>

#include "core/garden/garden_fixture.h"
#include "ui/views/view_fixture.h"

namespace hedgeloom {
namespace {

using testing::ControllerHarness;
using testing::emptyField;
using testing::planted;

constexpr TimeMs kNow = testing::kNow;
constexpr int64_t kIndex = 4;  // slot 5

// A carrot grows in 100 s on fresh loam in clear weather.
PlotSlot carrot(TimeMs age, bool pest, std::optional<TimeMs> shooUntil) {
  PlotSlot plot = planted("carrot", kNow - age);
  plot.pest = pest;
  plot.shooUntil = shooUntil;
  return plot;
}

struct SelectStep {
  std::string click;
  std::optional<std::string> selectedAfter;
  std::string logged;
};

struct SelectCase {
  const char* label;
  std::vector<SelectStep> steps;
};

class SelectSeedTest : public ::testing::TestWithParam<SelectCase> {};

TEST_P(SelectSeedTest, TogglesAndTellsWhatAClickWillDo) {
  GameState state = emptyField();
  state.inventory.stock["carrot"] = 1;
  state.inventory.items["beehive"] = 1;
  ControllerHarness game(std::move(state));
  for (const SelectStep& step : GetParam().steps) {
    SCOPED_TRACE(step.click);
    const size_t before = game->ctx().log.lines().size();
    game->toggleSeed(step.click);
    EXPECT_EQ(game->ctx().selectedSeed, step.selectedAfter);
    const auto& lines = game->ctx().log.lines();
    ASSERT_EQ(lines.size(), before + 1);
    EXPECT_EQ(lines.back(), (LogLine{step.logged, "dim", std::nullopt}));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SelectSeedTest,
    ::testing::Values(
        SelectCase{"plant_in_stock", {{"carrot", "carrot", "ready to plant: 🥕 Carrot"}}},
        // A seed with nothing in stock is told about, and not kept chosen.
        SelectCase{"plant_out_of_stock", {{"tomato", std::nullopt, "🍅 empty — shop buy tomato"}}},
        SelectCase{"hive", {{"beehive", "beehive", "ready to place: 🐝 Hive"}}},
        SelectCase{"second_click_clears",
                   {{"carrot", "carrot", "ready to plant: 🥕 Carrot"},
                    {"carrot", std::nullopt, "no seed selected — tap garden to harvest / water"}}},
        SelectCase{
            "another_id_replaces_without_clearing",
            {{"carrot", "carrot", "ready to plant: 🥕 Carrot"},
             {"beehive", "beehive", "ready to place: 🐝 Hive"},
             {"beehive", std::nullopt, "no seed selected — tap garden to harvest / water"}}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(SelectSeed, NotifiesOnceWithTheLineAlreadyLogged) {
  GameState state = emptyField();
  state.inventory.stock["carrot"] = 1;
  ControllerHarness game(std::move(state));
  std::vector<size_t> linesAtNotice;
  QObject::connect(game.controller.get(), &GameController::changed,
                   [&] { linesAtNotice.push_back(game->ctx().log.lines().size()); });
  game->toggleSeed("carrot");
  EXPECT_EQ(linesAtNotice, std::vector<size_t>{1});
}

// The controller ends a shoo that is due before it picks the click's command, so the click acts
// on the freed crop.
TEST(SlotClick, AClickEndsADueShooBeforeChoosing) {
  struct Case {
    const char* label;
    PlotSlot plot;
    const char* command;
  };
  const Case cases[] = {
      {"ripe crop harvests", carrot(500'000, true, kNow), "harvest 5"},
      {"young crop waters", carrot(1'000, true, kNow - 5), "water 5"},
  };
  for (const Case& c : cases) {
    GameState state = emptyField(24, kNow);
    state.slots[kIndex] = c.plot;
    testing::ControllerHarness game(std::move(state));
    game->clickPlot(kIndex);
    EXPECT_EQ(game->history().entries(), std::vector<std::string>{c.command}) << c.label;
    const PlotSlot& plot = game->state().slots[kIndex];
    EXPECT_FALSE(plot.pest) << c.label;
    EXPECT_FALSE(plot.shooUntil.has_value()) << c.label;
  }
}

}  // namespace
}  // namespace hedgeloom
