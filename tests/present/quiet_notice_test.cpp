// SPDX-License-Identifier: GPL-3.0-or-later
// When the quiet notifications go out and what they say, in both languages.
#include "present/quiet_notice.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace hedgeloom {
namespace {

// Feeds one QuietNotices object a timeline of counts and checks the sentence, or the silence, that
// comes back at each step; a second test checks the Polish wording directly through
// quietNoticeText. The steps share the object, so each result rests on what the earlier steps left
// in it, and moving a row changes the meaning of those after it.
constexpr TimeMs kStart = 1'000'000;

TEST(QuietNoticesTest, TellsRisesAtMostOnceAMinuteAndOnlyWhenAllowed) {
  struct Step {
    const char* label;
    TimeMs at;  // seconds after the start
    QuietCounts counts;
    bool allowed;
    std::optional<std::string> sent;
  };
  const Step steps[] = {
      {"the counts at the start are news", 0, {2, 0}, true, "pm: 2 jobs done"},
      {"nothing new", 1, {2, 0}, true, std::nullopt},
      {"a rise within the minute waits", 10, {3, 0}, true, std::nullopt},
      {"still waiting", 59, {3, 0}, true, std::nullopt},
      {"the minute is up: the counts as they are now",
       60,
       {3, 1},
       true,
       "pm: 3 jobs done, 1 request queued"},
      {"a fall is no news", 130, {1, 1}, true, std::nullopt},
      {"while focused or hidden nothing goes out", 200, {4, 2}, false, std::nullopt},
      {"and nothing is saved up for later", 201, {4, 2}, true, std::nullopt},
      {"one customer more", 202, {4, 3}, true, "pm: 4 jobs done, 3 requests queued"},
      {"only a queue", 300, {0, 4}, true, "pm: 4 requests queued"},
      {"everything taken: nothing to say", 400, {0, 0}, true, std::nullopt},
      {"one plot", 500, {1, 0}, true, "pm: 1 job done"},
  };
  QuietNotices notices;
  for (const Step& step : steps) {
    // At step 60 the clock reads 1'060'000, exactly 60'000 ms after the first notice, and the
    // waiting rise goes out, so a full minute is already enough.
    EXPECT_EQ(notices.next(step.counts, kStart + step.at * 1000, step.allowed, AppLang::en),
              step.sent)
        << step.label;
  }
}

TEST(QuietNoticesTest, PolishCountsTakeTheirForms) {
  const struct {
    QuietCounts counts;
    const char* text;
  } cases[] = {
      {{1, 0}, "pm: 1 zadanie ukończone"},
      {{3, 0}, "pm: 3 zadania ukończone"},
      {{5, 0}, "pm: 5 zadań ukończonych"},
      {{0, 1}, "pm: 1 żądanie w kolejce"},
      {{22, 12}, "pm: 22 zadania ukończone, 12 żądań w kolejce"},
  };
  for (const auto& c : cases) {
    // The two flags choose the parts, so a zero count is left out. 22 takes the form of 3, while
    // 12 takes the form of 5.
    EXPECT_EQ(quietNoticeText(c.counts, c.counts.done > 0, c.counts.queued > 0, AppLang::pl),
              c.text);
  }
}

}  // namespace
}  // namespace hedgeloom
