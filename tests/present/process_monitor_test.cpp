// SPDX-License-Identifier: GPL-3.0-or-later
// The process monitor the game hides behind: it looks alive, stays in bounds and reads like one.
#include "present/process_monitor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace hedgeloom {
namespace {

constexpr TimeMs kStart = 1'700'000'000'000;

TEST(ProcessMonitorTest, FiguresDriftEverySecondAndStayPlausible) {
  ProcessMonitor monitor(42, "anna");
  monitor.advanceTo(kStart);
  MonitorSnapshot last = monitor.snapshot();
  int changes = 0;
  for (int second = 1; second <= 600; ++second) {
    monitor.advanceTo(kStart + second * 1000);
    const MonitorSnapshot& now = monitor.snapshot();
    changes += now.processes != last.processes;
    EXPECT_EQ(now.uptimeSeconds, last.uptimeSeconds + 1);
    for (size_t i = 0; i < now.processes.size(); ++i) {
      const MonitorProcess& p = now.processes[i];
      EXPECT_GE(p.cpu, 0);
      EXPECT_LT(p.cpu, 100);
      EXPECT_GE(p.cpuCentis, 0);
      if (i > 0) {
        EXPECT_GE(now.processes[i - 1].cpu, p.cpu) << "busiest first";
      }
    }
    EXPECT_GT(now.load[0], 0);
    EXPECT_LT(now.load[0], 8);
    EXPECT_LT(now.memUsedMiB, now.memTotalMiB);
    last = now;
  }
  EXPECT_GT(changes, 590) << "a live monitor changes every second";
  // Half a second on is no new second.
  monitor.advanceTo(kStart + 600'500);
  EXPECT_EQ(monitor.snapshot(), last);
}

TEST(ProcessMonitorTest, IdleRowsStayPutAndEachProcessKeepsItsOwnFigures) {
  ProcessMonitor monitor(42, "anna");
  monitor.advanceTo(kStart);
  std::map<int, double> firstMem;
  for (const MonitorProcess& p : monitor.snapshot().processes) firstMem[p.pid] = p.mem;
  std::vector<std::string> lastLines = monitorLines(monitor.snapshot(), "14:03:11", 24);
  int bottomChanges = 0;
  int loadChanges = 0;
  auto last = monitor.snapshot();
  for (int second = 1; second <= 600; ++second) {
    monitor.advanceTo(kStart + second * 1000);
    const MonitorSnapshot& now = monitor.snapshot();
    // The clock stays the same, so that only the figures can change a line.
    const std::vector<std::string> lines = monitorLines(now, "14:03:11", 24);
    // The bottom rows are processes that sleep: a real monitor shows them still.
    bottomChanges += !std::equal(lines.end() - 6, lines.end(), lastLines.end() - 6);
    loadChanges += now.load != last.load;
    for (const MonitorProcess& p : now.processes) {
      SCOPED_TRACE(p.command);
      // Memory is the process's own, wherever its row went.
      EXPECT_NEAR(p.mem, firstMem[p.pid], 0.11);
    }
    lastLines = lines;
    last = now;
  }
  EXPECT_LT(bottomChanges, 60) << "the idle rows of a monitor hardly ever move";
  // The kernel works its load averages out every five seconds.
  EXPECT_LE(loadChanges, 120);
  EXPECT_GE(loadChanges, 100);
}

TEST(ProcessMonitorTest, SameSeedSameFigures) {
  ProcessMonitor a(7, "anna");
  ProcessMonitor b(7, "anna");
  for (TimeMs at : {kStart, kStart + 1000, kStart + 5000}) {
    a.advanceTo(at);
    b.advanceTo(at);
  }
  EXPECT_EQ(a.snapshot(), b.snapshot());
}

TEST(ProcessMonitorTest, ReadsLikeATopScreen) {
  ProcessMonitor monitor(1, "anna");
  const std::vector<std::string> lines = monitorLines(monitor.snapshot(), "14:03:11", 5);
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[0].rfind("top - 14:03:11 up 3 days, ", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find("load average: "), std::string::npos);
  EXPECT_EQ(lines[1].rfind("Tasks: ", 0), 0u);
  EXPECT_EQ(lines[3].rfind("MiB Mem : ", 0), 0u);
  EXPECT_EQ(lines[kMonitorHeadLine], "    PID USER       %CPU  %MEM     TIME+ COMMAND");
  // Every row lines up under the heads.
  for (size_t i = kMonitorHeadLine + 1; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].find_first_not_of(' '), lines[i].find_first_of("0123456789")) << lines[i];
    EXPECT_EQ(lines[i][7], ' ') << lines[i];
    EXPECT_EQ(lines[i].substr(8, 4) == "anna" || lines[i].substr(8, 4) == "root", true) << lines[i];
  }
  EXPECT_EQ(monitorStatusText(monitor.snapshot()).rfind("load ", 0), 0u);
}

}  // namespace
}  // namespace hedgeloom
