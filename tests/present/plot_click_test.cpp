// SPDX-License-Identifier: GPL-3.0-or-later
// Which command a click on a plot runs, for every kind of plot and selection.
#include "present/plot_command.h"

#include <gtest/gtest.h>

#include "core/garden/garden_fixture.h"
#include "core/garden/inventory.h"

namespace hedgeloom {
namespace {

using testing::emptyField;
using testing::obstacle;
using testing::planted;

// Checks which command a click on a plot gives, and when it gives none. slotClickCommand gets the
// field, a plot index, the time and the selected item, and the tests compare its answer with the
// expected text and flag. The table covers the kinds of plot at one index; the single tests after
// it cover a state left unchanged, plot numbering and indexes outside the field. The clock is the
// constant kNow, so the cases can sit exactly on the edge between two answers.
constexpr TimeMs kNow = 10'000'000;
constexpr int64_t kIndex = 4;  // slot 5

// A carrot grows in 100 s on fresh loam in clear weather.
PlotSlot carrot(TimeMs age, bool pest = false, std::optional<TimeMs> shooUntil = std::nullopt) {
  PlotSlot plot = planted("carrot", kNow - age);
  plot.pest = pest;
  plot.shooUntil = shooUntil;
  return plot;
}

struct ClickCase {
  const char* label;
  PlotSlot plot;
  int64_t pesticide;
  // No selection and an empty string are separate cases with the same outcome on an empty plot: no
  // command.
  std::optional<std::string> selection;
  // Holds nothing where the click must do nothing. The flag is true for the two dig commands and
  // false for the others.
  std::optional<SlotClickCommand> expected;
};

class SlotClickTest : public ::testing::TestWithParam<ClickCase> {};

TEST_P(SlotClickTest, BuildsTheCommandOfThePlot) {
  const ClickCase& c = GetParam();
  GameState state = emptyField(24, kNow);
  state.slots[kIndex] = c.plot;
  // Zero adds no entry, so those cases run with the inventory as emptyField made it.
  if (c.pesticide > 0) state.inventory.items["pesticide"] = c.pesticide;
  EXPECT_EQ(slotClickCommand(state, kIndex, kNow, c.selection), c.expected);
}

PlotSlot hive() {
  return obstacle("beehive");
}

// Two edges are pinned to the millisecond. A carrot aged 99'999 is still watered and one aged
// 100'000 is harvested; a shoo ending at kNow + 1 blocks the click, while one due at kNow can be
// started again. With pests, pesticide comes first, even during a shoo, and pests come before the
// harvest: at 500 s old the crop is shooed, not picked. A selected plant matters on empty plots
// only, so the stone is dug and the growing carrot watered despite "carrot".
INSTANTIATE_TEST_SUITE_P(
    Rows, SlotClickTest,
    ::testing::Values(
        ClickCase{"placed_hive_blasts", hive(), 0, std::nullopt,
                  SlotClickCommand{"dig 5 blast", true}},
        ClickCase{"stone_digs", obstacle("stone"), 0, "carrot", SlotClickCommand{"dig 5", true}},
        ClickCase{"unknown_obstacle_digs", obstacle("anvil"), 0, std::nullopt,
                  SlotClickCommand{"dig 5", true}},
        ClickCase{"empty_nothing_selected", PlotSlot(SlotType::empty, "loam", "fresh", 0), 0,
                  std::nullopt, std::nullopt},
        ClickCase{"empty_blank_selection", PlotSlot(SlotType::empty, "loam", "fresh", 0), 0, "",
                  std::nullopt},
        ClickCase{"empty_hive_selected", PlotSlot(SlotType::empty, "sand", "fresh", 0), 0,
                  "beehive", SlotClickCommand{"hive 5", false}},
        ClickCase{"empty_plant_selected", PlotSlot(SlotType::empty, "clay", "tired", 0), 0,
                  "tomato", SlotClickCommand{"plant tomato 5", false}},
        ClickCase{"growing_waters", carrot(10'000), 0, "carrot",
                  SlotClickCommand{"water 5", false}},
        ClickCase{"ready_harvests", carrot(100'000), 0, std::nullopt,
                  SlotClickCommand{"harvest 5", false}},
        ClickCase{"almost_ready_waters", carrot(99'999), 0, std::nullopt,
                  SlotClickCommand{"water 5", false}},
        ClickCase{"pests_with_pesticide_spray", carrot(10'000, true), 1, std::nullopt,
                  SlotClickCommand{"spray 5", false}},
        ClickCase{"pests_while_shooing_with_pesticide_spray", carrot(10'000, true, kNow + 60'000),
                  2, std::nullopt, SlotClickCommand{"spray 5", false}},
        ClickCase{"pests_while_shooing_without_pesticide_nothing", carrot(10'000, true, kNow + 1),
                  0, std::nullopt, std::nullopt},
        ClickCase{"pests_without_pesticide_shoo", carrot(500'000, true), 0, std::nullopt,
                  SlotClickCommand{"shoo 5", false}},
        ClickCase{"shoo_due_but_not_ended_shoos_again", carrot(500'000, true, kNow), 0,
                  std::nullopt, SlotClickCommand{"shoo 5", false}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(SlotClick, LeavesARunningShooAlone) {
  GameState state = emptyField(24, kNow);
  // Old enough to be ripe, so a harvest command would show that the running shoo was overlooked.
  state.slots[kIndex] = carrot(500'000, true, kNow + 1);
  EXPECT_EQ(slotClickCommand(state, kIndex, kNow, std::nullopt), std::nullopt);
  // Asking for the command must only read the state; the pests and the end of the shoo stay as
  // they were.
  EXPECT_TRUE(state.slots[kIndex].pest);
  EXPECT_EQ(state.slots[kIndex].shooUntil, kNow + 1);
}

TEST(SlotClick, NumbersThePlotInDecimalFromOne) {
  // The field is larger here because index 31 needs 32 plots.
  GameState state = emptyField(32, kNow);
  state.slots[31] = obstacle("weed");
  state.slots[0] = carrot(1);
  EXPECT_EQ(slotClickCommand(state, 31, kNow, std::nullopt), (SlotClickCommand{"dig 32", true}));
  EXPECT_EQ(slotClickCommand(state, 0, kNow, std::nullopt), (SlotClickCommand{"water 1", false}));
}

// Index 24 is one past the last plot. A plant is selected so that an empty plot would answer with
// a plant command; no command can then only come from the index being refused.
TEST(SlotClick, IgnoresAnIndexOffTheField) {
  GameState state = emptyField(24, kNow);
  EXPECT_EQ(slotClickCommand(state, 24, kNow, "carrot"), std::nullopt);
  EXPECT_EQ(slotClickCommand(state, -1, kNow, "carrot"), std::nullopt);
}

}  // namespace
}  // namespace hedgeloom
