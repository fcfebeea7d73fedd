// SPDX-License-Identifier: GPL-3.0-or-later
// The hover text of plot tiles: every kind of plot, selection and crop state, in both languages.
#include "present/plot_tip.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/garden/garden_fixture.h"
#include "core/l10n/l10n.h"

namespace hedgeloom {
namespace {

using testing::emptyField;
using testing::obstacle;
using testing::planted;

// Compares whole hover texts with what plotTip returns for one plot of a 24-slot field. Each
// TipCase carries a setup function that reshapes a fresh field; the one parameterized test runs it
// and asks for the text at a fixed time, and the lines helper joins the expected rows with
// newlines. Ages, times left and percentages are all measured from the constant kNow, so they come
// out the same on each run. The language is shared state in L10n: the fixture sets English before
// each case, and the Polish test has to put English back.
constexpr TimeMs kNow = 10'000'000;
constexpr int64_t kIndex = 4;  // slot 5; its eight neighbours are 3, 5, 11, 12 and 13

// The soil line of a plot whose soil no case has touched; the worn clay case replaces the soil and
// spells out its own line.
const std::string kLoam = "🟫 Loam · 🟢 Fresh";
const std::string kCarrotBlurb =
    "buy 8$ · sell 2$ · harvest returns several · keep some to replant";
const std::string kPest = "🐛 pest — spray or shoo before harvest";

// The newline goes in only once something stands before it, so an empty first part would vanish
// without leaving a blank line. A part may itself hold several lines, which is how kEmptyHead is
// put in front of further rows.
std::string lines(std::initializer_list<std::string> parts) {
  std::string out;
  for (const std::string& part : parts) out += (out.empty() ? "" : "\n") + part;
  return out;
}

// A carrot (100 s on fresh loam in clear weather) planted `age` ms ago.
PlotSlot carrot(TimeMs age) {
  // Turns an age into the planting time the plot stores: an age of 25'000 gives 9'975'000, a
  // quarter of the 100 s growth.
  return planted("carrot", kNow - age);
}

// The label becomes part of the test's name, so it has to be unique and made of letters, digits
// and underscores. The setup must hold a function, since calling an empty std::function throws;
// cases that need no change pass a lambda that does nothing.
struct TipCase {
  const char* label;
  std::function<void(GameState&)> setup;  // shapes plot 5 and its surroundings
  std::optional<std::string> selection;
  std::string expected;
};

class PlotTipTest : public ::testing::TestWithParam<TipCase> {
 protected:
  void SetUp() override { L10n::setInitial(AppLang::en); }
};

TEST_P(PlotTipTest, ReadsAsThePlotIs) {
  const TipCase& c = GetParam();
  GameState state = emptyField(24, kNow);
  // Runs after the field is built, because the setups write into slots that must already exist.
  c.setup(state);
  EXPECT_EQ(plotTip(state, kIndex, kNow, c.selection), c.expected);
}

// Strings at namespace scope are initialized in the order they are defined, so this must stay
// below kLoam, which it copies.
const std::string kEmptyHead = lines(
    {"slot 5", "empty plot", kLoam, "ordinary, dependable soil", "mood: ready for a healthy crop"});

// The selection matters for the empty plots: the stone case also passes "carrot", yet its text has
// no planting line.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlotTipTest,
    ::testing::Values(
        TipCase{"empty_nothing_selected", [](GameState&) {}, std::nullopt,
                lines({kEmptyHead, "no plant selected — pick one in stock"})},
        TipCase{"empty_selection_not_a_plant", [](GameState&) {}, "anvil",
                lines({kEmptyHead, "no plant selected — pick one in stock"})},
        TipCase{"empty_plant_selected",
                [](GameState& s) { s.inventory.stock["carrot"] = 3; }, "carrot",
                lines({kEmptyHead, "plant: 🥕 Carrot (stock ×3)", kCarrotBlurb,
                       "click to plant (−1 stock · soil gets more tired)"})},
        TipCase{"empty_hive_selected",
                [](GameState& s) { s.inventory.items["beehive"] = 2; }, "beehive",
                lines({kEmptyHead, "hive: 🐝 Hive (×2)",
                       "Place a hive on an empty plot. Bees care for the 8 plots around it.",
                       "click to place the hive (−1 from tools)"})},
        TipCase{"empty_worn_clay",
                [](GameState& s) { s.slots[kIndex] = PlotSlot(SlotType::empty, "clay", "tired", 0); },
                std::nullopt,
                lines({"slot 5", "empty plot", "🧱 Clay · 🟡 Tired", "heavy soil for patient hands",
                       "mood: needs rest — rotate plots", "no plant selected — pick one in stock"})},
        TipCase{"stone_without_dynamite", [](GameState& s) { s.slots[kIndex] = obstacle("stone"); },
                "carrot",
                lines({"slot 5", "🪨 Stone", "dig cost: 28$", "underneath: " + kLoam,
                       "click → confirm · click again to clear"})},
        TipCase{"stone_with_dynamite",
                [](GameState& s) {
                  s.slots[kIndex] = obstacle("stone");
                  // The owned dynamite adds one row, with its count, to the text of the stone case
                  // above; the digging rows stay as they are.
                  s.inventory.items["dynamite"] = 3;
                },
                std::nullopt,
                lines({"slot 5", "🪨 Stone", "dig cost: 28$", "underneath: " + kLoam,
                       "or blast (💣 ×3) — soil surprises possible",
                       "click → confirm · click again to clear"})},
        TipCase{"placed_hive_with_upgrade",
                [](GameState& s) {
                  s.slots[kIndex] = obstacle("beehive");
                  // This entry is what gives the hive its shown effect: −10% grow time and −45%
                  // pests here, against −0% for both in the next case.
                  s.upgrades["hive"] = 1;
                },
                std::nullopt,
                lines({"slot 5", "🐝 Hive", "cannot dig — only dynamite (the hive is lost)",
                       "buzzes 8 neighbors · −10% grow time · −45% pests", "underneath: " + kLoam,
                       "click → confirm blast · the hive is lost"})},
        TipCase{"placed_hive_without_upgrade",
                [](GameState& s) { s.slots[kIndex] = obstacle("beehive"); }, std::nullopt,
                lines({"slot 5", "🐝 Hive", "cannot dig — only dynamite (the hive is lost)",
                       "buzzes 8 neighbors · −0% grow time · −0% pests", "underneath: " + kLoam,
                       "click → confirm blast · the hive is lost"})},
        TipCase{"unknown_plant", [](GameState& s) { s.slots[kIndex] = planted("mandrake", 0); },
                std::nullopt, lines({"slot 5", "unknown plant"})},
        TipCase{"pests_not_shooed",
                [](GameState& s) {
                  // Five times the 100 s a carrot needs, so the plot is long ripe. The text must
                  // still speak of pests and not of harvest.
                  s.slots[kIndex] = carrot(500'000);
                  s.slots[kIndex].pest = true;
                },
                std::nullopt,
                lines({"slot 5", "🥕 Carrot", kLoam, kCarrotBlurb, kPest,
                       "click to spray (if you have 🧪)",
                       "or shoo [slot] — free, 20 min, harvest −1"})},
        TipCase{"pests_while_shooing",
                [](GameState& s) {
                  s.slots[kIndex] = carrot(500'000);
                  s.slots[kIndex].pest = true;
                  // A deadline 90'000 ms ahead reads as 1m30s left, and this one row takes the
                  // place of both the spray and the shoo hints.
                  s.slots[kIndex].shooUntil = kNow + 90'000;
                },
                std::nullopt,
                lines({"slot 5", "🥕 Carrot", kLoam, kCarrotBlurb, kPest,
                       "✋ shooing by hand · 1m30s left"})},
        TipCase{"pests_whose_shoo_has_run_out",
                [](GameState& s) {
                  s.slots[kIndex] = carrot(500'000);
                  s.slots[kIndex].pest = true;
                  // One millisecond past the deadline, with the pest flag still set. The text must
                  // read as ready, so the end of shooing is told from the time alone and nobody
                  // has to clear the flag first.
                  s.slots[kIndex].shooUntil = kNow - 1;
                },
                std::nullopt,
                lines({"slot 5", "🥕 Carrot", kLoam, kCarrotBlurb, "READY · harvest to stock",
                       "click to harvest", "water 0/4"})},
        TipCase{"ready", [](GameState& s) { s.slots[kIndex] = carrot(100'000); }, std::nullopt,
                lines({"slot 5", "🥕 Carrot", kLoam, kCarrotBlurb, "READY · harvest to stock",
                       "click to harvest", "water 0/4"})},
        TipCase{"growing", [](GameState& s) { s.slots[kIndex] = carrot(25'000); }, std::nullopt,
                lines({"slot 5", "🥕 Carrot", kLoam, kCarrotBlurb, "growing 25% · 1m15s left",
                       "click to water", "water 0/4"})},
        TipCase{"growing_without_planting_time",
                [](GameState& s) {
                  s.slots[kIndex] = carrot(0);
                  // With no planting time the growth counts as not begun: 0%, and the full 100 s
                  // left, shown as 1m40s.
                  s.slots[kIndex].plantedAt.reset();
                },
                std::nullopt,
                lines({"slot 5", "🥕 Carrot", kLoam, kCarrotBlurb, "growing 0% · 1m40s left",
                       "click to water", "water 0/4"})},
        // 100 s × 0.76 (two waterings) × 0.75 (fertilizer) × 0.88 (onion) = 50.16 s.
        TipCase{"growing_with_every_tag",
                [](GameState& s) {
                  // 26 s of 50.16 s is 51.8%, shown as 51%, and the 24.16 s left are shown as 25s:
                  // the percentage is rounded down and the time up.
                  s.slots[kIndex] = carrot(26'000);
                  s.slots[kIndex].waters = 2;
                  s.slots[kIndex].fert = true;
                  // Indexes 5 and 12 are both among the neighbours listed at kIndex, which is why
                  // the onion and the hive reach the carrot.
                  s.slots[5] = planted("onion", kNow);
                  // No hive upgrade is set, so the hive brings its tag but no factor in the 50.16
                  // s.
                  s.slots[12] = obstacle("beehive");
                },
                std::nullopt,
                lines({"slot 5", "🥕 Carrot", kLoam, kCarrotBlurb, "growing 51% · 25s left",
                       "click to water", "water 2/4 · fertilizer ✦ · companion 🤝 · bees 🐝"})}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(PlotTipLanguage, ReadsInPolish) {
  L10n::setInitial(AppLang::pl);
  GameState state = emptyField(24, kNow);
  state.slots[kIndex] = carrot(25'000);
  state.slots[kIndex + 1] = obstacle("stone");
  state.inventory.stock["carrot"] = 2;
  const std::string growing = plotTip(state, kIndex, kNow, std::nullopt);
  const std::string stone = plotTip(state, kIndex + 1, kNow, std::nullopt);
  const std::string empty = plotTip(state, 0, kNow, "carrot");
  // The three texts are finished strings by now, so the language can go back before they are
  // compared. Left in Polish, it would carry over into later tests of the same process.
  L10n::setInitial(AppLang::en);

  EXPECT_EQ(growing,
            lines({"slot 5", "🥕 Marchew", "🟫 Ziemia ogrodowa · 🟢 Świeża",
                   "kupno 8$ · sprzedaż 2$ · zbiór daje kilka sztuk · zostaw część na sadzenie",
                   "rośnie 25% · zostało 1m15s", "kliknij, aby podlać", "woda 0/4"}));
  EXPECT_EQ(stone, lines({"slot 6", "🪨 Kamień", "koszt kopania: 28$",
                          "pod spodem: 🟫 Ziemia ogrodowa · 🟢 Świeża",
                          "kliknij → potwierdź · kliknij ponownie, aby usunąć"}));
  EXPECT_EQ(empty,
            lines({"slot 1", "puste poletko", "🟫 Ziemia ogrodowa · 🟢 Świeża",
                   "zwykła, pewna ziemia", "nastrój: gotowa na zdrowy plon",
                   "roślina: 🥕 Marchew (zapas ×2)",
                   "kupno 8$ · sprzedaż 2$ · zbiór daje kilka sztuk · zostaw część na sadzenie",
                   "kliknij, aby posadzić (−1 z zapasu · gleba się męczy)"}));
}

}  // namespace
}  // namespace hedgeloom
