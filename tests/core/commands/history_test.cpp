// SPDX-License-Identifier: GPL-3.0-or-later
// Walking the command history with Up and Down.
#include <gtest/gtest.h>

#include "core/commands/history.h"

namespace hedgeloom {
namespace {

TEST(CommandHistoryTest, UpStopsAtTheOldestDownEndsOnAnEmptyLine) {
  CommandHistory h;
  for (const char* line : {"a", "b", "c"}) h.record(line);
  std::vector<std::string> seen;
  for (int i = 0; i < 4; ++i) seen.push_back(h.up().value_or("<none>"));
  for (int i = 0; i < 4; ++i) seen.push_back(h.down().value_or("<none>"));
  EXPECT_EQ(seen, (std::vector<std::string>{"c", "b", "a", "a", "b", "c", "", ""}));
}

TEST(CommandHistoryTest, EmptyHistoryGivesNothing) {
  CommandHistory h;
  EXPECT_FALSE(h.up().has_value());
  EXPECT_FALSE(h.down().has_value());
}

TEST(CommandHistoryTest, StoresImmediateRepeatsOnce) {
  struct Case {
    const char* label;
    std::vector<std::string> lines;
    size_t stored;
  };
  const Case cases[] = {
      {"repeat in a row", {"water 3", "water 3"}, 1},
      {"older duplicate", {"water 3", "harvest 3", "water 3"}, 3},
  };
  for (const Case& c : cases) {
    CommandHistory h;
    for (const auto& line : c.lines) h.record(line);
    EXPECT_EQ(h.entries().size(), c.stored) << c.label;
    EXPECT_EQ(h.index(), static_cast<int64_t>(c.stored)) << c.label;
  }
}

}  // namespace
}  // namespace hedgeloom
