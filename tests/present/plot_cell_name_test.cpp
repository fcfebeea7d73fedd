// SPDX-License-Identifier: GPL-3.0-or-later
// The spoken line of a plot tile: every kind of plot and crop state, in both languages.
#include "present/plot_cell_name.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/garden/garden_fixture.h"
#include "core/l10n/catalogs.h"
#include "core/l10n/l10n.h"

namespace hedgeloom {
namespace {

using testing::emptyField;
using testing::obstacle;
using testing::planted;

// Checks the sentence that describes a plot tile, in English and in Polish. A case reshapes one
// plot of an otherwise empty field, then plotCellName is called on that same state once with each
// catalog. Time is the fixed kNow, so a crop's age is set by moving its planting time back and the
// time left comes out the same in each run.
constexpr TimeMs kNow = 10'000'000;

// A carrot (100 s on fresh loam in clear weather) planted `age` ms ago.
PlotSlot carrot(TimeMs age) {
  return planted("carrot", kNow - age);
}

struct NameCase {
  const char* label;
  // Counted from zero, while the spoken number starts at one: index 2 is read as "plot 3".
  int64_t index;
  // Changing the plot in place lets a case set single fields and keep the rest of the empty loam
  // plot.
  std::function<void(PlotSlot&)> shape;  // shapes plot `index` of a field of 24 empty plots
  const char* english;
  const char* polish;
};

class PlotCellNameTest : public ::testing::TestWithParam<NameCase> {
 protected:
};

TEST_P(PlotCellNameTest, SaysWhatTheTileShows) {
  const NameCase& c = GetParam();
  GameState state = emptyField(24, kNow);
  // The index is not checked here, so a case has to stay within 0 to 23.
  c.shape(state.slots[static_cast<size_t>(c.index)]);
  // The catalog is passed as an argument, so both languages are checked without switching a
  // language for the whole program.
  EXPECT_EQ(plotCellName(state, c.index, kNow, english), c.english);
  EXPECT_EQ(plotCellName(state, c.index, kNow, polish), c.polish);
}

// The label becomes part of the test's name, so it must be unique and made of letters, digits and
// underscores. A carrot 20 s old has 100 - 20 = 80 s to go, read as "1m20s". Obstacles and unknown
// plants are described without water, soil or mood.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlotCellNameTest,
    ::testing::Values(
        NameCase{"empty_loam", 2, [](PlotSlot&) {}, "plot 3: empty, Loam, Fresh",
                 "poletko 3: puste, Ziemia ogrodowa, Świeża"},
        NameCase{"empty_rich_tired", 2,
                 [](PlotSlot& plot) {
                   plot.soilId = "rich";
                   plot.moodId = "tired";
                 },
                 "plot 3: empty, Rich earth, Tired", "poletko 3: puste, Żyzna ziemia, Zmęczona"},
        NameCase{"stone", 11, [](PlotSlot& plot) { plot = obstacle("stone"); },
                 "plot 12: Stone, dig 28$", "poletko 12: Kamień, kopanie 28$"},
        NameCase{"placed_hive", 4, [](PlotSlot& plot) { plot = obstacle("beehive"); },
                 "plot 5: Hive, dynamite only", "poletko 5: Ul, tylko dynamit"},
        NameCase{"growing", 4, [](PlotSlot& plot) { plot = carrot(20'000); },
                 "plot 5: Carrot, 1m20s left, water 0/4, Loam, Fresh",
                 "poletko 5: Marchew, zostało 1m20s, woda 0/4, Ziemia ogrodowa, Świeża"},
        NameCase{"watered_on_clay", 4,
                 [](PlotSlot& plot) {
                   // Heavy, worn soil: the carrot planted 99 s ago still needs time.
                   plot = planted("carrot", kNow - 99'000, "clay", "exhausted");
                   // At 99 s old with 23 s left, the crop needs about 122 s here even with two
                   // waterings; on fresh loam without water it would have 1 s left.
                   plot.waters = 2;
                 },
                 "plot 5: Carrot, 23s left, water 2/4, Clay, Exhausted",
                 "poletko 5: Marchew, zostało 23s, woda 2/4, Glina, Wyjałowiona"},
        NameCase{"ready", 4, [](PlotSlot& plot) { plot = carrot(100'000); },
                 "plot 5: Carrot, ready, water 0/4, Loam, Fresh",
                 "poletko 5: Marchew, gotowe, woda 0/4, Ziemia ogrodowa, Świeża"},
        NameCase{"pests_on_a_ready_crop", 4,
                 [](PlotSlot& plot) {
                   plot = carrot(100'000);
                   // The word for pests takes the place where the line otherwise says "ready" or
                   // gives the time left.
                   plot.pest = true;
                 },
                 "plot 5: Carrot, pests, water 0/4, Loam, Fresh",
                 "poletko 5: Marchew, szkodniki, woda 0/4, Ziemia ogrodowa, Świeża"},
        NameCase{"shooing", 4,
                 [](PlotSlot& plot) {
                   plot = carrot(10'000);
                   plot.pest = true;
                   // The time read out is that of the shooing, 300 s or "5m", not what the crop
                   // still needs.
                   plot.shooUntil = kNow + 300'000;
                 },
                 "plot 5: Carrot, shooing, 5m left, water 0/4, Loam, Fresh",
                 "poletko 5: Marchew, odganianie, zostało 5m, woda 0/4, Ziemia ogrodowa, "
                 "Świeża"},
        NameCase{"unknown_plant", 4, [](PlotSlot& plot) { plot = planted("mandrake", kNow); },
                 "plot 5: unknown plant", "poletko 5: nieznana roślina"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace hedgeloom
