// SPDX-License-Identifier: GPL-3.0-or-later
// What the machine says about itself (uptime, load, tasks, memory, processor times), as the
// hidden process monitor shows it, and readers of the system's text files that hold it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace hedgeloom {

// Processor time spent in each state since the machine started, in the kernel's ticks.
struct CpuTicks {
  int64_t user = 0;
  int64_t nice = 0;
  int64_t system = 0;
  int64_t idle = 0;
  int64_t iowait = 0;
  int64_t irq = 0;
  int64_t softirq = 0;
  int64_t steal = 0;
  int64_t total() const { return user + nice + system + idle + iowait + irq + softirq + steal; }
  bool operator==(const CpuTicks&) const = default;
};

struct MemoryFigures {
  double totalMiB = 0;
  double freeMiB = 0;
  double cacheMiB = 0;  // buffers, page cache and reclaimable kernel memory, as top counts them
  double availableMiB = 0;
  double swapTotalMiB = 0;
  double swapFreeMiB = 0;
  bool operator==(const MemoryFigures&) const = default;
};

// The slowly changing figures; each one the machine does not give stays empty.
struct MachineLoad {
  std::optional<std::array<double, 3>> load;  // 1, 5 and 15 minutes
  std::optional<int> tasks;                   // processes
  std::optional<int> running;                 // runnable right now
  std::optional<MemoryFigures> memory;
  std::optional<CpuTicks> cpu;
  bool operator==(const MachineLoad&) const = default;
};

// Where the monitor gets the machine's own figures: the system in the programs, fixed figures in
// tests.
class MachineSource {
 public:
  virtual ~MachineSource() = default;
  // Seconds since the machine started (it never goes back, also across the game's restarts);
  // none when unknown.
  virtual std::optional<double> uptimeSeconds() = 0;
  virtual MachineLoad load() = 0;
};

// The readers of the system's files; none when the text is not what the kernel writes.
// "/proc/loadavg": "0.42 0.51 0.48 2/361 30463".
std::optional<std::array<double, 3>> parseLoadAverage(std::string_view text);
// "/proc/meminfo": "MemTotal:  24678068 kB" and the lines after it.
std::optional<MemoryFigures> parseMemInfo(std::string_view text);
// "/proc/stat": the summed "cpu" line.
std::optional<CpuTicks> parseCpuTicks(std::string_view text);
// "/proc/stat": "procs_running 3".
std::optional<int> parseRunningCount(std::string_view text);

}  // namespace hedgeloom
