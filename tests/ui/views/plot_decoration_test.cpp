// SPDX-License-Identifier: GPL-3.0-or-later
// Tile background by plot state: borders and glows.
#include "ui/views/plot_decoration.h"

#include <gtest/gtest.h>

#include "ui/theme/stealth_theme.h"

namespace hedgeloom {
namespace {

// Feeds plot states to slotDecoration and compares the whole result: border colour, the two fill
// colours, obstacle bands and glow. Each case puts the inputs first and the expected look after
// them, and one parameterised test body checks them all. The obstacle flag serves as both, since
// the bands are expected exactly when the plot has an obstacle.
struct DecorationCase {
  const char* label;
  std::string mood;
  bool pests;
  bool ready;
  std::string soil;
  bool obstacle;
  QColor border;
  QColor top;
  QColor bottom;
  PlotGlow glow;
};

class SlotDecorationTest : public ::testing::TestWithParam<DecorationCase> {};

TEST_P(SlotDecorationTest, ColoursTheTile) {
  const DecorationCase& c = GetParam();
  const SlotDecoration d = slotDecoration(c.mood, c.pests, c.ready, c.soil, c.obstacle);
  EXPECT_EQ(d.border, c.border);
  EXPECT_EQ(d.top, c.top);
  EXPECT_EQ(d.bottom, c.bottom);
  EXPECT_EQ(d.obstacleBands, c.obstacle);
  EXPECT_EQ(d.glow, c.glow);
}

const QColor kRedBorder = withOpacity(palette::red, 0.70);
const QColor kGreenBorder = withOpacity(palette::green, 0.65);
// Used for both top and bottom, so a plot with pests is expected to have a flat fill instead of a
// gradient.
const QColor kPestFill{0x1A, 0x12, 0x10};

// Labels become test names, so they must be unique and use letters, digits and underscores. The
// later cases settle which state wins: ready changes the sand border but keeps its fills, pests
// replace both border and fills even on a ready plot, and an obstacle replaces the soil colours
// while the blessed glow stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, SlotDecorationTest,
    ::testing::Values(
        DecorationCase{"sand", "fresh", false, false, "sand", false, QColor(0xD2, 0xB4, 0x5A, 87),
                       QColor(0x1C, 0x19, 0x10), QColor(0x14, 0x11, 0x0C), PlotGlow::none},
        DecorationCase{"clay", "tired", false, false, "clay", false, QColor(0xAA, 0x73, 0x5F, 97),
                       QColor(0x1A, 0x14, 0x18), QColor(0x12, 0x0E, 0x12), PlotGlow::none},
        DecorationCase{"rich_blessed", "blessed", false, false, "rich", false,
                       QColor(0x6E, 0xC8, 0x82, 107), QColor(0x10, 0x1A, 0x14),
                       QColor(0x0C, 0x14, 0x10), PlotGlow::blessed},
        DecorationCase{"unknown_soil_is_loam", "exhausted", false, false, "lava", false,
                       QColor(0x6E, 0x78, 0x82, 56), QColor(0x14, 0x18, 0x1E),
                       QColor(0x10, 0x14, 0x1A), PlotGlow::exhausted},
        DecorationCase{"ready_border_green", "fresh", false, true, "sand", false, kGreenBorder,
                       QColor(0x1C, 0x19, 0x10), QColor(0x14, 0x11, 0x0C), PlotGlow::none},
        DecorationCase{"pests_win_over_ready", "fresh", true, true, "rich", false, kRedBorder,
                       kPestFill, kPestFill, PlotGlow::none},
        DecorationCase{"obstacle_bands_keep_the_glow", "blessed", false, false, "sand", true,
                       QColor(0xA3, 0x71, 0x3F), QColor(0x2A, 0x1F, 0x14), QColor(0x1A, 0x14, 0x0E),
                       PlotGlow::blessed}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace hedgeloom
