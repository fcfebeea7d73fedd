// SPDX-License-Identifier: GPL-3.0-or-later
// The process monitor the game hides behind: it looks alive, stays in bounds and reads like one.
#include "present/process_monitor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace hedgeloom {
namespace {

// Moves a ProcessMonitor through time by hand and checks its figures, both in the raw snapshot and
// in the text rows that monitorLines makes of it. A test builds the monitor from a seed and a user
// name, calls advanceTo with growing times and reads the snapshot after each call. Some tests also
// hand in a MachineSource, and then uptime, load, tasks, memory and processor shares must be the
// ones the test set. Those tests keep hold of the same MachineState as the source, so they can
// change the machine while the monitor runs.
constexpr TimeMs kStart = 1'700'000'000'000;

// A machine whose figures the test sets: `uptime` moves only when the test moves it.
struct MachineState {
  double uptime = 0;
  MachineLoad load;
};
// The monitor takes over the source itself through a unique_ptr, so the figures live in a separate
// shared state. That lets the test change them later, and lets several monitors in a row look at
// one machine.
class FixedMachine : public MachineSource {
 public:
  explicit FixedMachine(std::shared_ptr<MachineState> state) : state_(std::move(state)) {}
  std::optional<double> uptimeSeconds() override { return state_->uptime; }
  MachineLoad load() override { return state_->load; }

 private:
  std::shared_ptr<MachineState> state_;
};

std::shared_ptr<MachineState> busyMachine(double uptime) {
  auto state = std::make_shared<MachineState>();
  state->uptime = uptime;
  state->load.load = std::array{20.38, 11.29, 4.93};
  // With 21 of the 299 running, the screen must show 278 sleeping.
  state->load.tasks = 299;
  state->load.running = 21;
  // Total less free less cache is 24099.7 − 6131.5 − 12196.0 = 5772.2, the used figure expected on
  // the screen.
  state->load.memory = MemoryFigures{.totalMiB = 24099.7,
                                     .freeMiB = 6131.5,
                                     .cacheMiB = 12196.0,
                                     .availableMiB = 17938.1,
                                     .swapTotalMiB = 0,
                                     .swapFreeMiB = 0};
  // The ticks add up to 10'000, so the first screen shows 60.0, 10.0 and 30.0 percent.
  state->load.cpu = CpuTicks{.user = 6000, .system = 1000, .idle = 3000};
  return state;
}

TEST(ProcessMonitorTest, FiguresDriftEverySecondAndStayPlausible) {
  ProcessMonitor monitor(42, "anna");
  monitor.advanceTo(kStart);
  // A copy, not a reference, so that the figures of the second before outlive the next advanceTo
  // and can be compared.
  MonitorSnapshot last = monitor.snapshot();
  int changes = 0;
  for (int second = 1; second <= 600; ++second) {
    monitor.advanceTo(kStart + second * 1000);
    const MonitorSnapshot& now = monitor.snapshot();
    // The comparison adds 1 for each second in which the process list differs from the one before.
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
  // Leaves room for at most nine of the 600 seconds in which no process figure moves.
  EXPECT_GT(changes, 590) << "a live monitor changes every second";
  // Half a second on is no new second.
  monitor.advanceTo(kStart + 600'500);
  EXPECT_EQ(monitor.snapshot(), last);
}

TEST(ProcessMonitorTest, IdleRowsStayPutAndEachProcessKeepsItsOwnFigures) {
  ProcessMonitor monitor(42, "anna");
  monitor.advanceTo(kStart);
  std::map<int, double> firstMem;
  // Kept by pid because the rows are sorted by processor use and change places. A pid missing here
  // would read as 0 in the check below, since operator[] of a map inserts a zero.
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
  // The limit is fewer than one second in ten, counted over the last six rows.
  EXPECT_LT(bottomChanges, 60) << "the idle rows of a monitor hardly ever move";
  // The kernel works its load averages out every five seconds.
  EXPECT_LE(loadChanges, 120);
  // 600 seconds hold 120 steps of five seconds. The lower bound leaves room for steps whose new
  // averages equal the old ones.
  EXPECT_GE(loadChanges, 100);
}

TEST(ProcessMonitorTest, SameSeedSameFigures) {
  ProcessMonitor a(7, "anna");
  ProcessMonitor b(7, "anna");
  // The gaps are uneven, 1 s and then 4 s, so catching up over several seconds has to be
  // repeatable too.
  for (TimeMs at : {kStart, kStart + 1000, kStart + 5000}) {
    a.advanceTo(at);
    b.advanceTo(at);
  }
  EXPECT_EQ(a.snapshot(), b.snapshot());
}

TEST(ProcessMonitorTest, ReadsLikeATopScreen) {
  ProcessMonitor monitor(1, "anna");
  // Read without any advanceTo: a new monitor must already have a full screen to show.
  const std::vector<std::string> lines = monitorLines(monitor.snapshot(), "14:03:11", 5);
  // The five rows asked for and the seven lines above them. It is an ASSERT because the checks
  // below index into the lines.
  ASSERT_EQ(lines.size(), 12u);
  // rfind with position 0 tries the very start only, which makes it a test for a prefix.
  EXPECT_EQ(lines[0].rfind("top - 14:03:11 up 3 days, ", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find("load average: "), std::string::npos);
  EXPECT_EQ(lines[1].rfind("Tasks: ", 0), 0u);
  EXPECT_EQ(lines[3].rfind("MiB Mem : ", 0), 0u);
  EXPECT_EQ(lines[kMonitorHeadLine], "    PID USER       %CPU  %MEM     TIME+ COMMAND");
  // Every row lines up under the heads.
  for (size_t i = kMonitorHeadLine + 1; i < lines.size(); ++i) {
    // The first character that is not a blank must be a digit, so each row begins with its PID,
    // however wide the padding.
    EXPECT_EQ(lines[i].find_first_not_of(' '), lines[i].find_first_of("0123456789")) << lines[i];
    EXPECT_EQ(lines[i][7], ' ') << lines[i];
    // Works with a cut of four characters because both "anna" and "root" are four letters long.
    EXPECT_EQ(lines[i].substr(8, 4) == "anna" || lines[i].substr(8, 4) == "root", true) << lines[i];
  }
  EXPECT_EQ(monitorStatusText(monitor.snapshot()).rfind("load ", 0), 0u);
}

TEST(ProcessMonitorTest, ShowsTheMachinesOwnFigures) {
  // 1053.26 s is 17 min 33 s, and the three seconds added below stay within the same minute.
  const auto machine = busyMachine(1053.26);
  ProcessMonitor monitor(3, "anna", std::make_unique<FixedMachine>(machine));
  monitor.advanceTo(kStart);
  std::vector<std::string> lines = monitorLines(monitor.snapshot(), "14:03:11", 3);
  EXPECT_EQ(lines[0], "top - 14:03:11 up 17 min,  2 users,  load average: 20.38, 11.29, 4.93");
  EXPECT_EQ(lines[1], "Tasks: 299 total,  21 running, 278 sleeping,   0 stopped,   0 zombie");
  // At first the shares since the machine started, as top's first screen.
  EXPECT_EQ(lines[2], "%Cpu(s): 60.0 us, 10.0 sy,  0.0 ni, 30.0 id,  0.0 wa,  0.0 hi,  0.0 si");
  EXPECT_EQ(lines[3],
            "MiB Mem :  24099.7 total,   6131.5 free,   5772.2 used,  12196.0 buff/cache");
  EXPECT_EQ(lines[4], "MiB Swap:      0.0 total,      0.0 free,      0.0 used.  17938.1 avail Mem");

  // Then the shares of the seconds between two readings.
  machine->load.cpu =
      CpuTicks{.user = 6100, .nice = 20, .system = 1030, .idle = 3040, .iowait = 10};
  machine->load.load = std::array{19.5, 11.4, 5.0};
  // The ticks do not change again during these three seconds, and the shares of the one change
  // must still be on the screen afterwards.
  for (int second = 1; second <= 3; ++second) {
    machine->uptime += 1;
    monitor.advanceTo(kStart + second * 1000);
  }
  lines = monitorLines(monitor.snapshot(), "14:03:14", 3);
  EXPECT_EQ(lines[0], "top - 14:03:14 up 17 min,  2 users,  load average: 19.50, 11.40, 5.00");
  // Since the first reading user grew by 100, system by 30, nice by 20, idle by 40 and iowait by
  // 10. Of these 200 ticks the shares are 50, 15, 10, 20 and 5 percent.
  EXPECT_EQ(lines[2], "%Cpu(s): 50.0 us, 15.0 sy, 10.0 ni, 20.0 id,  5.0 wa,  0.0 hi,  0.0 si");

  // The odd 59 seconds are dropped, not rounded up: the screen says 6:03.
  machine->uptime = 3 * 86400 + 6 * 3600 + 3 * 60 + 59;
  monitor.advanceTo(kStart + 4000);
  EXPECT_EQ(monitorLines(monitor.snapshot(), "14:03:15", 3)[0].substr(0, 37),
            "top - 14:03:15 up 3 days,  6:03,  2 u");
  machine->uptime = 86400 + 60;
  monitor.advanceTo(kStart + 5000);
  EXPECT_EQ(monitor.snapshot().uptimeSeconds, 3 * 86400 + 6 * 3600 + 3 * 60 + 59)
      << "the uptime never goes back, not even when the machine says so";
  // A new monitor has no earlier uptime to hold on to, so it takes the machine's smaller one as it
  // is.
  ProcessMonitor dayOld(3, "anna", std::make_unique<FixedMachine>(machine));
  EXPECT_EQ(monitorLines(dayOld.snapshot(), "14:03:16", 3)[0].substr(0, 32),
            "top - 14:03:16 up 1 day, 1 min, ");
}

// Figures of the shown screen that only grow on a real machine: the uptime and each process's
// processor time.
std::map<std::string, int64_t> growingFigures(const MonitorSnapshot& snapshot) {
  std::map<std::string, int64_t> figures{{"uptime", snapshot.uptimeSeconds}};
  for (const MonitorProcess& p : snapshot.processes) {
    // Pid and command together name the figure, so it is found again after the rows have changed
    // places.
    figures["TIME+ of " + std::to_string(p.pid) + " " + p.command] = p.cpuCentis;
  }
  return figures;
}

TEST(ProcessMonitorTest, StartingTheGameAgainNeverTurnsAFigureBack) {
  struct Case {
    const char* label;
    int64_t secondsBetween;  // from the end of one run to the start of the next
    int64_t runSeconds;
  };
  const Case cases[] = {
      {"a minute apart", 60, 30},
      {"at once", 0, 600},
      {"a second apart after a long run", 1, 4 * 3600},
      {"the next day", 86400, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const auto machine = busyMachine(3 * 86400 + 5 * 3600);
    TimeMs now = kStart;
    std::map<std::string, int64_t> before;
    // The three runs have different seeds, so a process time that hung on the seed alone could
    // fall from one run to the next. In the first run `before` is empty and nothing is compared.
    for (uint64_t run = 0; run < 3; ++run) {
      // Each start seeds its monitor from the clock.
      ProcessMonitor monitor(static_cast<uint64_t>(now) + run * 7919, "anna",
                             std::make_unique<FixedMachine>(machine));
      monitor.advanceTo(now);
      const std::map<std::string, int64_t> first = growingFigures(monitor.snapshot());
      for (const auto& [figure, value] : before) {
        // Stops here if a process of the last run is gone, as at() would throw on the missing
        // name.
        ASSERT_TRUE(first.contains(figure)) << figure;
        EXPECT_GE(first.at(figure), value) << figure << " went back at start " << run;
      }
      std::map<std::string, int64_t> last = first;
      for (int64_t second = 1; second <= c.runSeconds; ++second) {
        // Long runs step a minute at a time: the monitor moves its clocks on over the gap.
        const int64_t step = c.runSeconds > 3600 ? 60 : 1;
        // The four-hour run thus makes 240 steps instead of 14'400; the shorter runs keep a step
        // of one second.
        if (second % step != 0) continue;
        now += step * 1000;
        machine->uptime += static_cast<double>(step);
        monitor.advanceTo(now);
        const std::map<std::string, int64_t> figures = growingFigures(monitor.snapshot());
        for (const auto& [figure, value] : last) EXPECT_GE(figures.at(figure), value) << figure;
        last = figures;
      }
      // The machine's figures are the same in every run.
      EXPECT_EQ(monitor.snapshot().load, (std::array{20.38, 11.29, 4.93}));
      EXPECT_EQ(monitor.snapshot().tasks, 299);
      EXPECT_EQ(monitor.snapshot().memTotalMiB, 24099.7);
      before = last;
      // The clock and the machine's uptime move on together between runs, as on a computer left
      // running while the game is closed. With a gap of 0 the next run starts at the same moment
      // and may at the least show equal figures.
      now += c.secondsBetween * 1000;
      machine->uptime += static_cast<double>(c.secondsBetween);
    }
  }
}

TEST(ProcessMonitorTest, ProcessTimesGrowWithTheUptime) {
  const auto machine = busyMachine(3600);
  ProcessMonitor monitor(5, "anna", std::make_unique<FixedMachine>(machine));
  monitor.advanceTo(kStart);
  const std::map<std::string, int64_t> early = growingFigures(monitor.snapshot());
  machine->uptime += 3600;
  monitor.advanceTo(kStart + 3'600'000);
  const std::map<std::string, int64_t> later = growingFigures(monitor.snapshot());
  int grown = 0;
  // The uptime is one of the figures counted, so 20 asks for at least 19 processes whose time has
  // grown.
  for (const auto& [figure, value] : early) grown += later.at(figure) > value;
  EXPECT_GE(grown, 20) << "most processes used the processor in an hour";
}

}  // namespace
}  // namespace hedgeloom
