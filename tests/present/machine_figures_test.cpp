// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the kernel's files: the figures as top shows them, and nothing from text that is not
// what the kernel writes.
#include "present/machine_figures.h"

#include <gtest/gtest.h>

#include <string>

namespace hedgeloom {
namespace {

TEST(MachineFiguresTest, LoadAverage) {
  struct Case {
    const char* label;
    const char* text;
    std::optional<std::array<double, 3>> load;
  };
  // clang-format off
  const Case cases[] = {
      {"as the kernel writes it", "0.42 0.51 0.48 2/361 30463\n", std::array{0.42, 0.51, 0.48}},
      {"a busy machine",          "20.38 11.29 4.93 21/362 30463",  std::array{20.38, 11.29, 4.93}},
      {"two figures only",        "0.42 0.51\n",                    std::nullopt},
      {"words",                   "load high\n",                    std::nullopt},
      {"empty",                   "",                               std::nullopt},
      {"negative",                "-1 0.5 0.5 1/2 3",               std::nullopt},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(parseLoadAverage(c.text), c.load) << c.label;
}

TEST(MachineFiguresTest, MemoryAsTopCountsIt) {
  const std::string text =
      "MemTotal:       24678068 kB\n"
      "MemFree:         6278632 kB\n"
      "MemAvailable:   18368664 kB\n"
      "Buffers:           56644 kB\n"
      "Cached:         12013696 kB\n"
      "SwapCached:            0 kB\n"
      "SwapTotal:       2097148 kB\n"
      "SwapFree:        2096124 kB\n"
      "SReclaimable:     419352 kB\n";
  const std::optional<MemoryFigures> memory = parseMemInfo(text);
  ASSERT_TRUE(memory);
  EXPECT_NEAR(memory->totalMiB, 24099.7, 0.05);
  EXPECT_NEAR(memory->freeMiB, 6131.5, 0.05);
  // Buffers, Cached and SReclaimable, not SwapCached.
  EXPECT_NEAR(memory->cacheMiB, 12197.0, 0.05);
  EXPECT_NEAR(memory->availableMiB, 17938.1, 0.05);
  EXPECT_NEAR(memory->swapTotalMiB, 2048.0, 0.05);
  EXPECT_NEAR(memory->swapFreeMiB, 2047.0, 0.05);

  EXPECT_FALSE(parseMemInfo("MemFree: 10 kB\n")) << "no total";
  EXPECT_FALSE(parseMemInfo("MemTotal: 10 kB\nMemFree: 20 kB\n")) << "more free than there is";
  EXPECT_FALSE(parseMemInfo("MemTotal: lots\nMemFree: 20 kB\n")) << "not a number";
  // A machine without swap or the newer lines still reads.
  const std::optional<MemoryFigures> old = parseMemInfo("MemTotal: 2048 kB\nMemFree: 1024 kB\n");
  ASSERT_TRUE(old);
  EXPECT_EQ(old->swapTotalMiB, 0);
  EXPECT_EQ(old->availableMiB, 1);
}

TEST(MachineFiguresTest, ProcessorTicksAndRunningTasks) {
  const std::string stat =
      "cpu  384174 10 57239 1137786 547 3 488 155 0 0\n"
      "cpu0 25516 0 3768 75946 55 0 113 7 0 0\n"
      "intr 1 2 3\n"
      "procs_running 21\n"
      "procs_blocked 0\n";
  EXPECT_EQ(parseCpuTicks(stat), (CpuTicks{384174, 10, 57239, 1137786, 547, 3, 488, 155}));
  EXPECT_EQ(parseRunningCount(stat), 21);
  // The summed line, not the first core's, even when it comes later.
  EXPECT_EQ(parseCpuTicks("cpu0 1 1 1 1\ncpu 2 2 2 2\n"), (CpuTicks{2, 2, 2, 2}));
  EXPECT_FALSE(parseCpuTicks("cpu0 1 1 1 1\n"));
  EXPECT_FALSE(parseCpuTicks("cpu 1 2\n"));
  EXPECT_FALSE(parseRunningCount("procs_blocked 0\n"));
}

}  // namespace
}  // namespace hedgeloom
