// SPDX-License-Identifier: GPL-3.0-or-later
// Tile content by plot state: symbol, growth bar, small text and flags.
#include "present/plot_face.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/garden/garden_fixture.h"
#include "core/l10n/l10n.h"

namespace hedgeloom {
namespace {

using testing::emptyField;
using testing::obstacle;
using testing::planted;

// Checks what a plot tile shows: symbol, growth bar, caption, caption tone and flags. A case
// changes an empty field through its setup function, plotFace turns plot kIndex into a PlotFace,
// and the result is compared as a whole with one built by face and withFlags. The last test asks
// plotRemainingMs directly for the time left when the planting time is odd. Ages and deadlines are
// set relative to the fixed kNow, which makes bars and countdowns exact.
constexpr TimeMs kNow = 10'000'000;
constexpr int64_t kIndex = 4;

PlotSlot carrot(TimeMs age, bool pest = false, std::optional<TimeMs> shooUntil = std::nullopt) {
  PlotSlot plot = planted("carrot", kNow - age);
  plot.pest = pest;
  plot.shooUntil = shooUntil;
  return plot;
}

// Leaves ready, pests and shooHand at the defaults of PlotFace; cases that expect one of them set
// wrap the result in withFlags.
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

// Works on its own copy and returns it, so calls can be nested inside a case.
PlotFace withFlags(PlotFace f, bool ready, bool pests, bool shooHand) {
  f.ready = ready;
  f.pests = pests;
  f.shooHand = shooHand;
  return f;
}

struct FaceCase {
  const char* label;
  // Takes the whole state, not one plot, because neighbouring plots can change how a crop grows.
  std::function<void(GameState&)> setup;
  PlotFace expected;
};

class PlotFaceTest : public ::testing::TestWithParam<FaceCase> {
 protected:
  // plotFace gets no catalog as an argument, so the program's language is set before each case;
  // captions such as "spray" are expected in English.
  void SetUp() override { L10n::setInitial(AppLang::en); }
};

TEST_P(PlotFaceTest, ShowsTheStateOfThePlot) {
  const FaceCase& c = GetParam();
  GameState state = emptyField(24, kNow);
  c.setup(state);
  // Compares the complete face, so a flag or tone that a case doesn't mention is checked against
  // its default too.
  EXPECT_EQ(plotFace(state, kIndex, kNow), c.expected);
}

constexpr auto kPlant = SlotType::plant;
constexpr auto kAmber = PlotCaptionTone::amber;

// The bar is age over growth time: 25 s of 100 s gives 0.25, and the other 75 s read "1m15s". Past
// the end it stays at 1.0, as for the carrot aged 400 s. An obstacle has no bar and an amber
// caption, and a plant without a known kind counts as ready with "?" for its symbol.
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
                                        // Without a planting time the crop counts as just planted:
                                        // the bar is at 0 and the full 100 s remain, "1m40s".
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
                                        // The caption counts down the shoo, 90 s or "1m30s",
                                        // although the crop itself is ready; the ready flag stays
                                        // set beside the pests.
                                        s.slots[kIndex] = carrot(400'000, true, kNow + 90'000);
                                      },
                                      withFlags(face(kPlant, "🐛", 1.0, "1m30s"), true, true, true)},
                             FaceCase{
                                 "shoo_run_out_shows_the_crop_again",
                                 [](GameState& s) {
                                   // A shoo that ends exactly at kNow is over for the tile: symbol
                                   // and flags show no pests, although the plot still has pest
                                   // set.
                                   s.slots[kIndex] = carrot(400'000, true, kNow);
                                 },
                                 withFlags(face(kPlant, "🥕", 1.0, "✓"), true, false, false)},
                             FaceCase{
                                 "unknown_plant_is_a_question_mark",
                                 [](GameState& s) { s.slots[kIndex] = planted("mandrake", kNow); },
                                 withFlags(face(kPlant, "?", 1.0, "✓"), true, false, false)},
                             FaceCase{"growing_marks_fertilizer_companion_and_bees",
                                      [](GameState& s) {
                                        // Together the two waterings, fertilizer, companion and
                                        // hive cut the growth time from 100 s to 50.16 s. At 26 s
                                        // old that leaves 24.16 s, shown as "25s": a started
                                        // second counts as a full one.
                                        s.slots[kIndex] = carrot(26'000);
                                        s.slots[kIndex].waters = 2;
                                        s.slots[kIndex].fert = true;
                                        // Plot 3 is right beside kIndex, which lets the onion
                                        // count as a companion.
                                        s.slots[3] = planted("onion", kNow);
                                        s.slots[13] = obstacle("beehive");
                                      },
                                      face(kPlant, "🥕", 26'000 / 50'160.0, "25s✦🤝🐝")}),
                         [](const auto& info) { return std::string(info.param.label); });

// The result is a number of milliseconds, so this test needs no language set.
TEST(PlotFace, NeverShowsANegativeTimeLeft) {
  GameState state = emptyField(24, kNow);
  state.slots[kIndex] = carrot(10'000, true);     // pests slow it to 180 s
  state.slots[kIndex].plantedAt = kNow + 60'000;  // a clock that went backwards
  // A planting time 60 s ahead adds to the wait and isn't cut to the growth time: 180 + 60 = 240
  // s.
  EXPECT_EQ(plotRemainingMs(state, kIndex, kNow), 240'000);
  state.slots[kIndex].plantedAt = kNow - 900'000;
  // After 900 s the difference would be 180 - 900 = -720 s, which has to come out as zero.
  EXPECT_EQ(plotRemainingMs(state, kIndex, kNow), 0);
}

}  // namespace
}  // namespace hedgeloom
