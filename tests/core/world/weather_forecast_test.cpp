// SPDX-License-Identifier: GPL-3.0-or-later
// The calendar's forecast, the weather rotation with its reliability draw, and the forecast lines.
#include "core/world/weather_forecast.h"

#include <gtest/gtest.h>

#include "core/content/weather.h"
#include "core/garden/garden_fixture.h"
#include "core/l10n/catalogs.h"
#include "core/l10n/l10n.h"
#include "core/log_line_printer.h"
#include "core/util/random.h"

namespace hedgeloom {
namespace {

using Forecast = std::vector<std::string>;

// Doubles that the weighted pick turns into each kind (weights 20, 40, 20, 12, 8).
constexpr double kSunny = 0.1;
// The weights add up to 100, so the kinds end at 0.2, 0.6, 0.8, 0.92 and 1. That puts 0.1 in the
// first band, 0.3 in the second, 0.65 in the third and 0.95 in the last.
constexpr double kClear = 0.3;
constexpr double kRain = 0.65;
constexpr double kStorm = 0.95;

class WeatherForecastTest : public ::testing::Test {
 protected:
  GameState withCalendar(int64_t tier, Forecast forecast) {
    GameState state = testing::emptyField();
    // Tier 0 leaves the upgrade out of the map altogether, as for a farmer who never bought it.
    // Negative tiers are stored as given.
    if (tier != 0) state.upgrades["weathercal"] = tier;
    state.weather.forecast = std::move(forecast);
    return state;
  }
};

TEST_F(WeatherForecastTest, EnsureFitsTheForecastToTheOwnedTier) {
  struct Case {
    const char* label;
    int64_t storedTier;
    Forecast before;
    Forecast after;
    // Random numbers used, which equals the number of entries that had to be added. Cutting or
    // emptying the list costs none.
    int draws;
  };
  const Case cases[] = {
      {"no calendar empties it", 0, {"rain", "storm"}, {}, 0},
      {"tier 1 fills three", 1, {}, {"sunny", "sunny", "sunny"}, 3},
      {"tier 2 adds the fourth",
       2,
       {"rain", "storm", "clear"},
       {"rain", "storm", "clear", "sunny"},
       1},
      {"tier 1 cuts a longer one to its head",
       1,
       {"rain", "storm", "clear", "drought", "sunny"},
       {"rain", "storm", "clear"},
       0},
      {"a stored tier above the top counts as tier 3",
       9,
       {"rain"},
       {"rain", "sunny", "sunny", "sunny", "sunny"},
       4},
      {"a negative stored tier counts as none", -2, {"rain"}, {}, 0},
  };
  for (const Case& c : cases) {
    GameState state = withCalendar(c.storedTier, c.before);
    ScriptedRandom random;
    // Each added entry is sunny, so added entries stand out from those that were there, except
    // where the input already holds sunny.
    random.fallback(kSunny);
    ensureWeatherForecast(state, random);
    EXPECT_EQ(state.weather.forecast, c.after) << c.label;
    // Counting draws proves that existing entries are kept and not picked again: at stored tier 9
    // one of five entries exists, so 4 draws are made.
    EXPECT_EQ(random.draws(), c.draws) << c.label;
  }
}

TEST_F(WeatherForecastTest, WithoutCalendarTheRotationIsOnePick) {
  GameState state = withCalendar(0, {});
  // The second list holds the doubles in the order they are handed out.
  ScriptedRandom random({}, {kStorm});
  EXPECT_EQ(resolveWeatherRotation(state, random), "storm");
  // With no calendar there is neither a refill nor a reliability draw, so a single number decides
  // the weather.
  EXPECT_EQ(random.draws(), 1);
  EXPECT_TRUE(state.weather.forecast.empty());
}

// The head is kept only when the draw is strictly below the tier's reliability. At tier 1, 0.3 is
// below 0.6 and gives rain after 2 draws; 0.7 is not, so a third draw of 0.95 gives storm.
TEST_F(WeatherForecastTest, ReliabilityDrawDecidesBetweenHeadAndFreshPick) {
  struct Case {
    const char* label;
    int64_t tier;
    double reliabilityDraw;
    std::string expected;
    int draws;
  };
  // Tier 1 is right 60 % of the time, tier 3 92 %. The head is rain; the fresh pick is storm.
  const Case cases[] = {
      {"tier 1, 0.3 keeps the head", 1, 0.3, "rain", 2},
      {"tier 1, 0.7 picks afresh", 1, 0.7, "storm", 3},
      {"tier 1, exactly 0.6 picks afresh", 1, 0.6, "storm", 3},
      {"tier 3, 0.9 keeps the head", 3, 0.9, "rain", 2},
  };
  for (const Case& c : cases) {
    Forecast forecast = {"rain", "sunny", "storm", "clear", "drought"};
    // The list is cut to the length its tier keeps, 3 or 5, so it is already full and the only
    // refill is the one replacing the head.
    forecast.resize(c.tier == 1 ? 3 : 5);
    GameState state = withCalendar(c.tier, forecast);
    // Refill pick, reliability draw, then (maybe) the fresh pick.
    ScriptedRandom random({}, {kClear, c.reliabilityDraw, kStorm});
    EXPECT_EQ(resolveWeatherRotation(state, random), c.expected) << c.label;
    EXPECT_EQ(random.draws(), c.draws) << c.label;
    // For tier 1, rain, sunny, storm becomes sunny, storm, clear. The last entry comes from the
    // first scripted number, 0.3, whatever the reliability draw says.
    Forecast shifted(forecast.begin() + 1, forecast.end());
    shifted.push_back("clear");
    EXPECT_EQ(state.weather.forecast, shifted) << c.label << ": the head is gone either way";
  }
}

TEST_F(WeatherForecastTest, RotationWithAnEmptyForecastStillConsumesAPick) {
  // A save from before the calendar was bought: the forecast is filled, then its head taken.
  GameState state = withCalendar(1, {});
  // The first three numbers fill the list with rain, sunny and storm, the fourth appends clear
  // once the head is taken, and 0.0 is the reliability draw that keeps rain.
  ScriptedRandom random({}, {kRain, kSunny, kStorm, kClear, 0.0});
  EXPECT_EQ(resolveWeatherRotation(state, random), "rain");
  EXPECT_EQ(state.weather.forecast, (Forecast{"sunny", "storm", "clear"}));
}

TEST_F(WeatherForecastTest, RotatesOnlyOnceTheEndOfThePeriodIsReached) {
  struct Case {
    const char* label;
    TimeMs offset;  // from nextAt
    bool rotates;
  };
  const Case cases[] = {
      {"one ms early", -1, false},
      {"exactly at nextAt", 0, true},
      {"an hour late", 3600000, true},
  };
  for (const Case& c : cases) {
    // With no plots, the weather pick is the only possible use of the random source.
    GameState state = testing::emptyField(0);
    state.weather = WeatherState{"clear", 0, 300000, {}};
    // The period ends at 300000, so the cases run at 299999, 300000 and 3900000.
    const TimeMs now = 300000 + c.offset;
    ScriptedRandom random({}, {kStorm});
    WeatherRotateResult result = maybeRotateWeather(state, now, random, english);
    if (!c.rotates) {
      // An early call must leave the random source untouched as well as the state, or polling
      // often would shift later picks.
      EXPECT_EQ(random.draws(), 0) << c.label;
      EXPECT_EQ(result.changedTo, nullptr) << c.label;
      EXPECT_EQ(state.weather, (WeatherState{"clear", 0, 300000, {}})) << c.label;
      continue;
    }
    ASSERT_NE(result.changedTo, nullptr) << c.label;
    EXPECT_EQ(result.changedTo->id, "storm") << c.label;
    // The new period counts from now, not from the old end. An hour late, the next change is at
    // 4200000, and the missed periods are not caught up one by one.
    EXPECT_EQ(state.weather, (WeatherState{"storm", now, now + 300000, {}}))
        << c.label << ": one rotation, then a fresh five-minute period";
  }
}

// Blessing depends on the new weather being rain, not on a change. From rain to rain no change is
// reported, yet both empty plots are blessed.
TEST_F(WeatherForecastTest, RainBlessesSoilsEvenAfterRain) {
  struct Case {
    const char* label;
    std::string before;
    std::string after;
    bool changed;
    size_t blessings;
  };
  const Case cases[] = {
      {"clear to rain", "clear", "rain", true, 2},
      {"rain to rain", "rain", "rain", false, 2},
      {"rain to clear", "rain", "clear", true, 0},
  };
  for (const Case& c : cases) {
    // Two empty fresh plots bless on draws of 0; a planted plot never does.
    GameState state = testing::emptyField(3);
    state.slots[1] = testing::planted("carrot");
    state.weather = WeatherState{c.before, 0, 300000, {}};
    // The first number picks the weather and each empty plot then takes one. The zeros are there
    // for rain, where they make both plots bless.
    ScriptedRandom random({}, {c.after == "rain" ? kRain : kClear, 0.0, 0.0});
    WeatherRotateResult result = maybeRotateWeather(state, 300000, random, english);
    EXPECT_EQ(state.weather.id, c.after) << c.label;
    EXPECT_EQ(result.changedTo != nullptr, c.changed) << c.label;
    // Must stop the test on a mismatch, since the first line is read below.
    ASSERT_EQ(result.lines.size(), c.blessings) << c.label;
    if (c.blessings > 0) {
      // Log lines number plots from 1, so @1 is slot 0. The planted plot is slot 1, which leaves
      // slot 2 as the second blessed one.
      EXPECT_EQ(result.lines[0],
                (GameLogLine{"✨ soil blessed @1 — plant for a jackpot cycle", "warning"}))
          << c.label;
      EXPECT_EQ(state.slots[2].moodId, "blessed") << c.label;
    }
  }
}

TEST_F(WeatherForecastTest, RotationKeepsTheCalendarForecastMoving) {
  GameState state = withCalendar(1, {"rain", "sunny", "storm"});
  state.weather.id = "clear";
  state.weather.nextAt = 1000;
  // The new weather is rain, which would draw for empty plots. Without plots, the two scripted
  // numbers are enough: the refill, then 0.3, which is below 0.6 and keeps the head.
  state.slots.clear();
  ScriptedRandom random({}, {kClear, 0.3});
  WeatherRotateResult result = maybeRotateWeather(state, 1000, random, english);
  EXPECT_EQ(state.weather.id, "rain");
  EXPECT_EQ(state.weather.forecast, (Forecast{"sunny", "storm", "clear"}));
  EXPECT_NE(result.changedTo, nullptr);
}

TEST_F(WeatherForecastTest, UnknownStoredWeatherStartsAFreshClearPeriod) {
  GameState state = testing::emptyField(0);
  state.weather = WeatherState{"hail", 0, 0, {}};
  ScriptedRandom random;
  WeatherRotateResult result = maybeRotateWeather(state, 5000, random, english);
  // The stored end of 0 is long past at 5000, yet no rotation follows. The unknown kind is
  // replaced by clear, with a full period from now: 5000 + 300000.
  EXPECT_EQ(state.weather, (WeatherState{"clear", 5000, 305000, {}}));
  // Replacing an unknown kind is not reported as a weather change.
  EXPECT_EQ(result.changedTo, nullptr);
  EXPECT_EQ(random.draws(), 0);
}

TEST_F(WeatherForecastTest, ChainJoinsEmojiWithArrows) {
  struct Case {
    const char* label;
    Forecast forecast;
    std::string chain;
  };
  // An empty forecast still gives a visible dash, and an unknown id keeps its place in the chain
  // as a question mark.
  const Case cases[] = {
      {"empty", {}, "—"},
      {"one", {"storm"}, "⛈️"},
      {"two", {"sunny", "rain"}, "☀️ → 🌧️"},
      {"unknown id", {"clear", "hail"}, "🌤️ → ❓"},
  };
  for (const Case& c : cases) EXPECT_EQ(formatForecastChain(c.forecast), c.chain) << c.label;
}

TEST_F(WeatherForecastTest, StatusLinesWithoutCalendarAreOneLockedLine) {
  GameState state = withCalendar(0, {});
  ScriptedRandom random;
  EXPECT_EQ(forecastStatusLines(state, 0, random, english),
            (std::vector<std::string>{"no weather calendar yet — unlock at farmer lv 7 for 1370$ "
                                      "(tools → upgrades)"}));
  // Asking for the status without a calendar must not use up random numbers or fill a forecast.
  EXPECT_EQ(random.draws(), 0);
}

TEST_F(WeatherForecastTest, StatusLinesFillTheForecastAndCountDown) {
  struct Case {
    const char* label;
    AppLang lang;
    int64_t tier;
    TimeMs now;
    std::vector<std::string> lines;
  };
  // The weather turns at 300000; the forecast holds two entries and is filled with sunny.
  const Case cases[] = {
      {"tier 1, 45 s left",
       AppLang::en,
       1,
       255000,
       {"📅 Weather calendar T1 · often wrong · 3 cycles ahead",
        "now 🌤️   ·   next  🌧️ → ⛈️ → ☀️", "changes in 45s"}},
      {"tier 2, overdue",
       AppLang::en,
       2,
       400000,
       {"📅 Weather calendar T2 · can be wrong · 4 cycles ahead",
        "now 🌤️   ·   next  🌧️ → ⛈️ → ☀️ → ☀️", "changes in 0s"}},
      {"Polish",
       AppLang::pl,
       3,
       0,
       {"📅 Kalendarz pogody T3 · prawie zawsze się sprawdza · 5 cykli w przód",
        "teraz 🌤️   ·   dalej  🌧️ → ⛈️ → ☀️ → ☀️ → ☀️",
        "zmiana za 5m"}},
  };
  for (const Case& c : cases) {
    GameState state = withCalendar(c.tier, {"rain", "storm"});
    ScriptedRandom random;
    // Each entry beyond the stored rain and storm is sunny, so tiers 1, 2 and 3 show one, two and
    // three suns at the end.
    random.fallback(kSunny);
    EXPECT_EQ(forecastStatusLines(state, c.now, random, GameMessages::forLang(c.lang)), c.lines)
        << c.label;
  }
}

}  // namespace
}  // namespace hedgeloom
