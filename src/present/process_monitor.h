// SPDX-License-Identifier: GPL-3.0-or-later
// What the game shows while it hides: a made-up but live process monitor (system figures and a
// table of ordinary processes whose figures drift every second), as text both front ends draw.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/models/game_state.h"
#include "present/machine_figures.h"

namespace hedgeloom {

struct MonitorProcess {
  int pid = 0;
  std::string user;
  double cpu = 0;         // percent of one core
  double mem = 0;         // percent of memory
  int64_t cpuCentis = 0;  // CPU time used so far, in hundredths of a second
  std::string command;
  bool operator==(const MonitorProcess&) const = default;
};

struct MonitorSnapshot {
  int64_t uptimeSeconds = 0;
  std::array<double, 3> load{};  // 1, 5 and 15 minutes
  int tasks = 0;
  int running = 0;
  // Percent of all processor time, by state.
  double cpuUser = 0;
  double cpuSystem = 0;
  double cpuNice = 0;
  double cpuIdle = 0;
  double cpuWait = 0;
  double cpuIrq = 0;
  double cpuSoftirq = 0;
  double memTotalMiB = 0;
  double memFreeMiB = 0;
  double memUsedMiB = 0;
  double memCacheMiB = 0;
  double memAvailableMiB = 0;
  double swapTotalMiB = 0;
  double swapFreeMiB = 0;
  std::vector<MonitorProcess> processes;  // busiest first, as a monitor sorts them
  bool operator==(const MonitorSnapshot&) const = default;
};

// The figures and how they drift. Uptime, load, tasks, memory and the processor's states are
// the machine's own where `machine` gives them, so that they agree with the real top and never
// go back when the game starts again; the processes are made up, their times worked out from
// the uptime so that they only grow, also across restarts. The same seed, machine and steps give
// the same figures, so tests can fix them; the programs seed it from the clock.
class ProcessMonitor {
 public:
  // `user` owns the desktop's processes in the table (the login name). Without a machine every
  // figure is made up.
  ProcessMonitor(uint64_t seed, std::string user, std::unique_ptr<MachineSource> machine = {});

  // Moves the figures on to `now`: one drift per second that passed since the last call (a long
  // gap drifts once and moves the clocks on). The first call only sets the time.
  void advanceTo(TimeMs now);
  const MonitorSnapshot& snapshot() const { return snapshot_; }

 private:
  void drift();
  // Takes the machine's slowly changing figures (the kernel itself works its loads out only
  // every five seconds, and top reads its figures every three).
  void readMachine();
  // The processes' times at the current uptime.
  void setProcessTimes();
  double uniform();  // in [0, 1)

  uint64_t state_;
  std::unique_ptr<MachineSource> machine_;
  MonitorSnapshot snapshot_;
  std::optional<CpuTicks> lastTicks_;  // at the last reading of the machine
  bool machineLoad_ = false;           // the loads are the machine's
  bool machineMemory_ = false;
  bool machineTasks_ = false;
  bool machineCpu_ = false;
  TimeMs lastAt_ = -1;
  int64_t drifts_ = 0;
};

// The monitor as lines of text: five header lines (clock `clockText` such as "14:03:11"), an
// empty line, the column heads and as many process rows as `rows` allows.
std::vector<std::string> monitorLines(const MonitorSnapshot& snapshot, const std::string& clockText,
                                      int rows);
// The index of the column-head line in monitorLines.
inline constexpr int kMonitorHeadLine = 6;
// The lines of monitorLines above the process rows, and one process row: for a view that keeps
// the rows of processes whose figures did not change.
std::vector<std::string> monitorHead(const MonitorSnapshot& snapshot, const std::string& clockText);
std::string monitorRow(const MonitorProcess& process);

// The title bar's figures while hidden: "load 0.42 0.51 0.48 · mem 31% · up 3d 4h".
std::string monitorStatusText(const MonitorSnapshot& snapshot);

}  // namespace hedgeloom
