// SPDX-License-Identifier: GPL-3.0-or-later
// Tile content and background by plot state: symbol, growth bar, small text, borders and glows.
#include "present/plot_face.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/garden/garden_fixture.h"
#include "core/l10n/l10n.h"
#include "ui/theme/stealth_theme.h"
#include "ui/views/plot_decoration.h"

namespace hedgeloom {
namespace {

using testing::emptyField;
using testing::obstacle;
using testing::planted;

// Checks what a plot tile shows and how it is coloured, in two separate tables, plus a test of the
// remaining time. For the content, a setup function changes an empty field and the whole PlotFace
// from plotFace is compared with one built by face and withFlags. The colour table needs no game
// state: slotDecoration gets mood, soil and flags as plain values. Plot times are relative to a
// fixed kNow, so bars and captions come out as exact numbers.
constexpr TimeMs kNow = 10'000'000;
constexpr int64_t kIndex = 4;

// Bar and caption follow from the age: 25'000 ms of a carrot's 100'000 give a bar of 0.25 and
// leave 75 s, shown as 1m15s.
PlotSlot carrot(TimeMs age, bool pest = false, std::optional<TimeMs> shooUntil = std::nullopt) {
  PlotSlot plot = planted("carrot", kNow - age);
  plot.pest = pest;
  plot.shooUntil = shooUntil;
  return plot;
}

// Leaves ready, pests and shooHand at the defaults of PlotFace, so a case that uses face alone
// also checks that plotFace does not set these flags.
PlotFace face(SlotType type, std::string symbol, std::optional<double> bar, std::string caption,
              PlotCaptionTone tone = PlotCaptionTone::faint) {
  PlotFace f;
  f.type = type;
  f.symbol = std::move(symbol);
  f.bar = bar;
  f.caption = std::move(caption);
  f.captionTone = tone;
  return f;
}

// Takes all three flags at once, so that a case with one of them set also states the other two.
// The face is a copy, and the changed copy is returned.
PlotFace withFlags(PlotFace f, bool ready, bool pests, bool shooHand) {
  f.ready = ready;
  f.pests = pests;
  f.shooHand = shooHand;
  return f;
}

// The setup is a function on the whole state and not just a slot, because a case may clear a field
// of the plot or need other plots around it.
struct FaceCase {
  const char* label;
  std::function<void(GameState&)> setup;
  PlotFace expected;
};

class PlotFaceTest : public ::testing::TestWithParam<FaceCase> {
 protected:
  // Captions such as "spray" depend on the language. It is set through a static call and so shared
  // between tests; setting it before each case makes the result independent of what ran earlier.
  void SetUp() override { L10n::setInitial(AppLang::en); }
};

TEST_P(PlotFaceTest, ShowsTheStateOfThePlot) {
  const FaceCase& c = GetParam();
  GameState state = emptyField(24, kNow);
  c.setup(state);
  EXPECT_EQ(plotFace(state, kIndex, kNow), c.expected);
}

constexpr auto kPlant = SlotType::plant;
constexpr auto kAmber = PlotCaptionTone::amber;

// The age of 400'000 ms is well past the 180 s that a carrot with pests needs, so those plots are
// ready as well. Pests then take over symbol and caption while the bar stays at 1.0. Labels become
// test names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, PlotFaceTest,
                         ::testing::Values(
                             FaceCase{"empty_shows_a_dot", [](GameState&) {},
                                      face(SlotType::empty, "·", {}, "")},
                             FaceCase{"obstacle_shows_its_cost",
                                      [](GameState& s) { s.slots[kIndex] = obstacle("stump"); },
                                      face(SlotType::obstacle, "🪵", {}, "48$", kAmber)},
                             FaceCase{"placed_hive_shows_a_blast_charge",
                                      [](GameState& s) { s.slots[kIndex] = obstacle("beehive"); },
                                      face(SlotType::obstacle, "🐝", {}, "💣", kAmber)},
                             FaceCase{"unknown_obstacle_warns_without_cost",
                                      [](GameState& s) { s.slots[kIndex] = obstacle("anvil"); },
                                      face(SlotType::obstacle, "⚠", {}, "", kAmber)},
                             FaceCase{"growing_shows_time_left",
                                      [](GameState& s) { s.slots[kIndex] = carrot(25'000); },
                                      face(kPlant, "🥕", 0.25, "1m15s")},
                             FaceCase{"missing_planting_time_shows_full_time",
                                      [](GameState& s) {
                                        s.slots[kIndex] = carrot(0);
                                        // Without a planting time the crop counts as not yet
                                        // started: the bar is 0 and the caption gives the full 100
                                        // s as 1m40s.
                                        s.slots[kIndex].plantedAt.reset();
                                      },
                                      face(kPlant, "🥕", 0.0, "1m40s")},
                             FaceCase{
                                 "ready_shows_a_tick",
                                 [](GameState& s) { s.slots[kIndex] = carrot(400'000); },
                                 withFlags(face(kPlant, "🥕", 1.0, "✓"), true, false, false)},
                             FaceCase{
                                 "ready_with_pests_asks_for_spray",
                                 [](GameState& s) { s.slots[kIndex] = carrot(400'000, true); },
                                 withFlags(face(kPlant, "🐛", 1.0, "spray"), true, true, false)},
                             FaceCase{"shooing_shows_hand_and_time",
                                      [](GameState& s) {
                                        // During a shoo the caption counts down the shoo, not the
                                        // crop: 90'000 ms are shown as 1m30s, in place of "spray".
                                        s.slots[kIndex] = carrot(400'000, true, kNow + 90'000);
                                      },
                                      withFlags(face(kPlant, "🐛", 1.0, "1m30s"), true, true, true)},
                             FaceCase{
                                 "shoo_run_out_shows_the_crop_again",
                                 [](GameState& s) {
                                   // A shoo that ends exactly at kNow has run out. The plot still
                                   // holds pest = true, yet the tile must look like a ripe crop
                                   // without pests.
                                   s.slots[kIndex] = carrot(400'000, true, kNow);
                                 },
                                 withFlags(face(kPlant, "🥕", 1.0, "✓"), true, false, false)},
                             FaceCase{
                                 "unknown_plant_is_a_question_mark",
                                 [](GameState& s) { s.slots[kIndex] = planted("mandrake", kNow); },
                                 withFlags(face(kPlant, "?", 1.0, "✓"), true, false, false)},
                             FaceCase{"growing_marks_fertilizer_companion_and_bees",
                                      [](GameState& s) {
                                        // Together these settings cut the growth time from 100'000
                                        // to 50'160 ms. After 26'000 ms that leaves 24'160, which
                                        // the caption rounds up to 25s; rounding to the nearest
                                        // second would show 24s.
                                        s.slots[kIndex] = carrot(26'000);
                                        s.slots[kIndex].waters = 2;
                                        s.slots[kIndex].fert = true;
                                        // The companion and the hive are found on other plots, at
                                        // indexes 3 and 13, and each adds its own mark after the
                                        // time.
                                        s.slots[3] = planted("onion", kNow);
                                        s.slots[13] = obstacle("beehive");
                                      },
                                      face(kPlant, "🥕", 26'000 / 50'160.0, "25s✦🤝🐝")}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(PlotFace, NeverShowsANegativeTimeLeft) {
  GameState state = emptyField(24, kNow);
  state.slots[kIndex] = carrot(10'000, true);     // pests slow it to 180 s
  state.slots[kIndex].plantedAt = kNow + 60'000;  // a clock that went backwards
  // A planting time in the future adds to the wait: 180'000 of growth plus the 60'000 still to
  // pass before planting make 240'000.
  EXPECT_EQ(plotRemainingMs(state, kIndex, kNow), 240'000);
  state.slots[kIndex].plantedAt = kNow - 900'000;
  // Planted 900 s ago with 180 s to grow, the plain difference would be -720'000, so the result
  // has to stop at 0.
  EXPECT_EQ(plotRemainingMs(state, kIndex, kNow), 0);
}

// Mood and soil are strings here, so a case can pass a soil that does not exist; "lava" gets the
// colours of loam.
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
  // Pests come before ready in the argument list. Both are bool, so swapping them would still
  // compile; the case with only ready set would catch it.
  const SlotDecoration d = slotDecoration(c.mood, c.pests, c.ready, c.soil, c.obstacle);
  EXPECT_EQ(d.border, c.border);
  EXPECT_EQ(d.top, c.top);
  EXPECT_EQ(d.bottom, c.bottom);
  // The bands depend on the obstacle flag alone, so the input itself serves as the expected value.
  EXPECT_EQ(d.obstacleBands, c.obstacle);
  EXPECT_EQ(d.glow, c.glow);
}

const QColor kRedBorder = withOpacity(palette::red, 0.70);
const QColor kGreenBorder = withOpacity(palette::green, 0.65);
// Expected at both top and bottom, which means that a tile with pests is flat and loses the
// gradient of its soil.
const QColor kPestFill{0x1A, 0x12, 0x10};

// The cases fix the precedence. Pests beat ready for the border and also replace the fill, while
// ready changes the border only and keeps the soil's gradient. An obstacle replaces the soil
// colours but not the glow, which comes from the mood: blessed and exhausted glow, fresh and tired
// do not. The fourth QColor number is the alpha from 0 to 255, so 87 is about 34 percent.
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
