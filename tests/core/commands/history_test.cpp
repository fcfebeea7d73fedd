// SPDX-License-Identifier: GPL-3.0-or-later
// Walking the command history with Up and Down.
#include <gtest/gtest.h>

#include "core/commands/history.h"

namespace hedgeloom {
namespace {

// Records lines into a CommandHistory and walks them with up() and down(), checking the order, the
// size bounds, the empty case and repeats. The cursor rests one past the newest line after a
// record, so the first up() gives the newest. up() stays on the oldest line, while down() past the
// newest gives an empty string, which is not the same as no value.
TEST(CommandHistoryTest, UpStopsAtTheOldestDownEndsOnAnEmptyLine) {
  CommandHistory h;
  for (const char* line : {"a", "b", "c"}) h.record(line);
  std::vector<std::string> seen;
  for (int i = 0; i < 4; ++i) seen.push_back(h.up().value_or("<none>"));
  for (int i = 0; i < 4; ++i) seen.push_back(h.down().value_or("<none>"));
  EXPECT_EQ(seen, (std::vector<std::string>{"c", "b", "a", "a", "b", "c", "", ""}));
}

TEST(CommandHistoryTest, KeepsTheNewestLinesWithinItsBounds) {
  struct Case {
    const char* label;
    size_t lines;
    size_t lineBytes;
    size_t kept;
  };
  const Case cases[] = {
      {"short lines up to the line bound", 1000, 10, 1000},
      {"short lines past the line bound", 5000, 10, 1000},
      {"long lines past the byte bound", 5000, 32767, (size_t{4} << 20) / 32767},
      {"one line larger than the byte bound is still kept", 1, (size_t{5} << 20), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    CommandHistory h;
    for (size_t i = 0; i < c.lines; ++i) {
      std::string line = std::to_string(i);
      // The number in front keeps neighbouring lines different; equal ones would be stored once
      // and spoil the count.
      line.resize(c.lineBytes, 'x');
      h.record(line);
    }
    ASSERT_EQ(h.entries().size(), c.kept);
    // The newest are the ones kept, and Up walks them as before.
    std::string newest = std::to_string(c.lines - 1);
    newest.resize(c.lineBytes, 'x');
    EXPECT_EQ(h.entries().back(), newest);
    EXPECT_EQ(h.up(), newest);
    // The first up() is already spent, so kept - 1 more reach the oldest line.
    for (size_t i = 1; i < c.kept; ++i) h.up();
    EXPECT_EQ(h.up(), h.entries().front()) << "Up stays on the oldest kept";
  }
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
    // A skipped repeat still leaves the cursor past the end: two equal lines give index 1.
    EXPECT_EQ(h.index(), static_cast<int64_t>(c.stored)) << c.label;
  }
}

}  // namespace
}  // namespace hedgeloom
