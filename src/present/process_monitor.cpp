// SPDX-License-Identifier: GPL-3.0-or-later
// The made-up process monitor: its starting figures, their drift and their text.
#include "present/process_monitor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

namespace hedgeloom {

namespace {

// clang-format off
// The processes of a developer's machine in the middle of a build. No name may hint at the game:
// the window's tests check every painted text against the game's own words.
struct ProcessSeed {
  int pid;
  bool own;        // run by the desktop's user rather than the system
  double cpu;      // typical share of a core, in percent
  double mem;      // percent of memory
  double life;     // average share of a core since the machine started: how fast TIME+ grows
  const char* command;
};
constexpr ProcessSeed kProcesses[] = {
    {48211, true,  38.0, 4.1, 0.020, "cc1plus"},
    {48207, true,  21.0, 3.2, 0.012, "cc1plus"},
    {47980, true,   6.5, 0.1, 0.004, "ninja"},
    { 2114, true,   4.2, 2.9, 2.500, "gnome-shell"},
    { 1187, false,  2.8, 1.2, 1.600, "Xorg"},
    { 3302, true,   2.1, 6.8, 1.500, "firefox-esr"},
    { 3561, true,   1.4, 3.7, 0.900, "Isolated Web Co"},
    { 2890, true,   1.2, 1.9, 0.800, "code"},
    { 2953, true,   0.9, 2.4, 0.500, "clangd"},
    { 1841, true,   0.6, 0.3, 0.400, "pipewire"},
    {  912, false,  0.4, 0.2, 0.200, "dockerd"},
    {  655, false,  0.3, 0.1, 0.100, "NetworkManager"},
    {    1, false,  0.2, 0.1, 0.060, "systemd"},
    { 1019, false,  0.2, 0.6, 0.100, "postgres"},
    { 1843, true,   0.1, 0.2, 0.050, "wireplumber"},
    {  701, false,  0.1, 0.1, 0.050, "dbus-daemon"},
    { 2301, true,   0.1, 0.1, 0.040, "tmux: server"},
    { 4410, true,   0.0, 0.0, 0.001, "bash"},
    {  988, false,  0.0, 0.1, 0.001, "sshd"},
    {   14, false,  0.0, 0.0, 0.004, "rcu_preempt"},
    {  153, false,  0.0, 0.0, 0.002, "kworker/u16:3-events_unbound"},
    {  611, false,  0.0, 0.0, 0.003, "systemd-journal"},
    {  640, false,  0.0, 0.0, 0.001, "systemd-udevd"},
    {  720, false,  0.0, 0.0, 0.000, "cron"},
};
// clang-format on

// Processes that typically take less than this share of a core are idle from one second to the
// next.
constexpr double kBusyCpu = 0.5;

// Where the process `pid` is in kProcesses.
size_t seedIndex(int pid) {
  for (size_t i = 0; i < std::size(kProcesses); ++i) {
    if (kProcesses[i].pid == pid) return i;
  }
  return 0;
}

// The made-up machine, where the real one gives no figures.
constexpr double kMemTotalMiB = 15872.4;
constexpr double kSwapMiB = 2048;
constexpr int64_t kBootUptimeSeconds = 3 * 86400 + 4 * 3600 + 12 * 60;
// Seconds between two readings of the machine's slowly changing figures.
constexpr int64_t kMachineEvery = 3;

std::string format(const char* pattern, auto... values) {
  char buffer[160];
  const int n = std::snprintf(buffer, sizeof buffer, pattern, values...);
  return std::string(buffer, static_cast<size_t>(std::clamp(n, 0, int(sizeof buffer) - 1)));
}

// As top writes it: "3 days,  6:03", " 6:03" or "17 min".
std::string uptimeText(int64_t seconds) {
  const int64_t days = seconds / 86400;
  const int64_t hours = seconds % 86400 / 3600;
  const int64_t minutes = seconds % 3600 / 60;
  const std::string day =
      days > 0 ? format("%lld day%s, ", static_cast<long long>(days), days == 1 ? "" : "s") : "";
  if (hours == 0) return day + format("%lld min", static_cast<long long>(minutes));
  return day +
         format("%2lld:%02lld", static_cast<long long>(hours), static_cast<long long>(minutes));
}

double percentOf(int64_t part, int64_t whole) {
  return whole > 0
             ? std::round(1000.0 * static_cast<double>(part) / static_cast<double>(whole)) / 10
             : 0;
}

std::string cpuTimeText(int64_t centis) {
  const int64_t minutes = centis / 6000;
  const int64_t seconds = centis % 6000 / 100;
  return format("%lld:%02lld.%02lld", static_cast<long long>(minutes),
                static_cast<long long>(seconds), static_cast<long long>(centis % 100));
}

}  // namespace

ProcessMonitor::ProcessMonitor(uint64_t seed, std::string user,
                               std::unique_ptr<MachineSource> machine)
    : state_(seed * 0x9E3779B97F4A7C15ULL + 0x2545F4914F6CDD1DULL), machine_(std::move(machine)) {
  const std::optional<double> uptime = machine_ ? machine_->uptimeSeconds() : std::nullopt;
  snapshot_.uptimeSeconds = uptime ? static_cast<int64_t>(*uptime) : kBootUptimeSeconds;
  snapshot_.load = {1.62, 1.41, 1.18};
  snapshot_.tasks = 287;
  snapshot_.cpuWait = 0.3;
  snapshot_.cpuSoftirq = 0.1;
  snapshot_.memTotalMiB = kMemTotalMiB;
  snapshot_.memCacheMiB = 5538.3;
  snapshot_.swapTotalMiB = kSwapMiB;
  snapshot_.swapFreeMiB = kSwapMiB;
  for (const ProcessSeed& p : kProcesses) {
    snapshot_.processes.push_back({.pid = p.pid,
                                   .user = p.own ? user : std::string("root"),
                                   .cpu = p.cpu,
                                   .mem = p.mem,
                                   .cpuCentis = 0,
                                   .command = p.command});
  }
  drift();
}

double ProcessMonitor::uniform() {
  // xorshift64*: plenty for figures that only have to look alive.
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  return static_cast<double>((state_ * 0x2545F4914F6CDD1DULL) >> 11) * 0x1.0p-53;
}

void ProcessMonitor::advanceTo(TimeMs now) {
  if (lastAt_ < 0 || now < lastAt_) {
    lastAt_ = now;
    return;
  }
  const int64_t seconds = (now - lastAt_) / 1000;
  if (seconds <= 0) return;
  lastAt_ += seconds * 1000;
  const std::optional<double> uptime = machine_ ? machine_->uptimeSeconds() : std::nullopt;
  // The machine's uptime, which a clock set back cannot turn back either.
  snapshot_.uptimeSeconds = uptime
                                ? std::max(snapshot_.uptimeSeconds, static_cast<int64_t>(*uptime))
                                : snapshot_.uptimeSeconds + seconds;
  drift();
}

void ProcessMonitor::setProcessTimes() {
  for (MonitorProcess& process : snapshot_.processes) {
    // A function of the uptime alone: it grows as the uptime does, and a restart of the game
    // finds each process where the last run left it, or further on.
    const ProcessSeed& seed = kProcesses[seedIndex(process.pid)];
    process.cpuCentis =
        process.pid % 997 +
        static_cast<int64_t>(seed.life * static_cast<double>(snapshot_.uptimeSeconds));
  }
}

void ProcessMonitor::readMachine() {
  const MachineLoad load = machine_->load();
  machineLoad_ = load.load.has_value();
  if (load.load) snapshot_.load = *load.load;
  machineTasks_ = load.tasks.has_value();
  if (load.tasks) {
    snapshot_.tasks = *load.tasks;
    snapshot_.running = std::clamp(load.running.value_or(1), 1, *load.tasks);
  }
  machineMemory_ = load.memory.has_value();
  if (load.memory) {
    const MemoryFigures& m = *load.memory;
    snapshot_.memTotalMiB = m.totalMiB;
    snapshot_.memFreeMiB = m.freeMiB;
    snapshot_.memCacheMiB = m.cacheMiB;
    snapshot_.memUsedMiB = std::max(0.0, m.totalMiB - m.freeMiB - m.cacheMiB);
    snapshot_.memAvailableMiB = m.availableMiB;
    snapshot_.swapTotalMiB = m.swapTotalMiB;
    snapshot_.swapFreeMiB = m.swapFreeMiB;
  }
  machineCpu_ = load.cpu.has_value();
  if (load.cpu) {
    // The shares since the last reading; at the first one, since the machine started, as top's
    // first screen shows them.
    CpuTicks d = *load.cpu;
    if (lastTicks_ && load.cpu->total() > lastTicks_->total()) {
      const CpuTicks& was = *lastTicks_;
      d = {d.user - was.user,     d.nice - was.nice, d.system - was.system,   d.idle - was.idle,
           d.iowait - was.iowait, d.irq - was.irq,   d.softirq - was.softirq, d.steal - was.steal};
    }
    const int64_t total = d.total();
    snapshot_.cpuUser = percentOf(d.user, total);
    snapshot_.cpuNice = percentOf(d.nice, total);
    snapshot_.cpuSystem = percentOf(d.system, total);
    snapshot_.cpuIdle = percentOf(d.idle, total);
    snapshot_.cpuWait = percentOf(d.iowait, total);
    snapshot_.cpuIrq = percentOf(d.irq, total);
    snapshot_.cpuSoftirq = percentOf(d.softirq, total);
    lastTicks_ = load.cpu;
  }
}

void ProcessMonitor::drift() {
  ++drifts_;
  double busy = 0;
  double used = 0;
  int running = 0;
  for (MonitorProcess& process : snapshot_.processes) {
    // Each process drifts around its own typical figures, wherever the sorting put its row.
    const ProcessSeed& seed = kProcesses[seedIndex(process.pid)];
    if (seed.cpu >= kBusyCpu) {
      // A walk that keeps returning to the process's typical load.
      const double next = process.cpu + (seed.cpu - process.cpu) * 0.4 +
                          (uniform() - 0.5) * std::max(0.2, seed.cpu * 0.5);
      process.cpu = std::max(0.0, std::round(next * 10) / 10);
    } else {
      // An idle process shows 0.0 and keeps its row, but for the odd second it woke up in, as on
      // a real machine (and the fewer figures change, the less there is to repaint).
      process.cpu = uniform() < seed.cpu * 0.05 ? std::round((0.3 + uniform() * 0.7) * 10) / 10 : 0;
    }
    if (uniform() < 0.05) {
      process.mem = std::max(0.0, std::round((seed.mem + (uniform() - 0.5) * 0.1) * 10) / 10);
    }
    busy += process.cpu;
    used += process.mem;
    if (process.cpu >= 5) ++running;
  }
  // Busiest first; equals in a fixed order, so that idle rows stay where they are.
  std::sort(snapshot_.processes.begin(), snapshot_.processes.end(),
            [](const MonitorProcess& a, const MonitorProcess& b) {
              if (a.cpu != b.cpu) return a.cpu > b.cpu;
              return seedIndex(a.pid) < seedIndex(b.pid);
            });
  if (machine_ && (drifts_ - 1) % kMachineEvery == 0) readMachine();
  // Loads follow the busy share as the kernel's moving averages do, which it works out every
  // five seconds.
  if (!machineLoad_ && drifts_ % 5 == 0) {
    const double cores = busy / 100;
    snapshot_.load[0] += (cores - snapshot_.load[0]) * 0.08;
    snapshot_.load[1] += (cores - snapshot_.load[1]) * 0.016;
    snapshot_.load[2] += (cores - snapshot_.load[2]) * 0.0055;
  }
  if (!machineTasks_) {
    snapshot_.running = std::max(1, running);
    if (uniform() < 0.1) snapshot_.tasks = 287 + static_cast<int>(uniform() * 3);
  }
  if (!machineCpu_) {
    snapshot_.cpuUser = std::round(busy / 8 * 0.8 * 10) / 10;
    snapshot_.cpuSystem = std::round(busy / 8 * 0.2 * 10) / 10;
    snapshot_.cpuIdle = std::max(0.0, std::round((100 - snapshot_.cpuUser - snapshot_.cpuSystem -
                                                  snapshot_.cpuWait - snapshot_.cpuSoftirq) *
                                                 10) /
                                          10);
  }
  if (!machineMemory_) {
    snapshot_.memUsedMiB = std::round((kMemTotalMiB * (used + 12) / 100) * 10) / 10;
    snapshot_.memFreeMiB = snapshot_.memTotalMiB - snapshot_.memUsedMiB - snapshot_.memCacheMiB;
    snapshot_.memAvailableMiB = snapshot_.memTotalMiB - snapshot_.memUsedMiB;
  }
  setProcessTimes();
}

std::vector<std::string> monitorHead(const MonitorSnapshot& s, const std::string& clockText) {
  return {
      format("top - %s up %s,  2 users,  load average: %.2f, %.2f, %.2f", clockText.c_str(),
             uptimeText(s.uptimeSeconds).c_str(), s.load[0], s.load[1], s.load[2]),
      format("Tasks: %d total, %3d running, %d sleeping,   0 stopped,   0 zombie", s.tasks,
             s.running, s.tasks - s.running),
      format("%%Cpu(s): %4.1f us, %4.1f sy, %4.1f ni, %4.1f id, %4.1f wa, %4.1f hi, %4.1f si",
             s.cpuUser, s.cpuSystem, s.cpuNice, s.cpuIdle, s.cpuWait, s.cpuIrq, s.cpuSoftirq),
      format("MiB Mem : %8.1f total, %8.1f free, %8.1f used, %8.1f buff/cache", s.memTotalMiB,
             s.memFreeMiB, s.memUsedMiB, s.memCacheMiB),
      format("MiB Swap: %8.1f total, %8.1f free, %8.1f used. %8.1f avail Mem", s.swapTotalMiB,
             s.swapFreeMiB, s.swapTotalMiB - s.swapFreeMiB, s.memAvailableMiB),
      "",
      "    PID USER       %CPU  %MEM     TIME+ COMMAND",
  };
}

std::string monitorRow(const MonitorProcess& p) {
  // The user's name in nine columns, counted in characters: a name beyond ASCII is neither cut
  // inside a character nor padded short.
  std::string user;
  int width = 0;
  for (size_t i = 0; i < p.user.size() && width < 9;) {
    size_t end = i + 1;
    while (end < p.user.size() && (static_cast<unsigned char>(p.user[end]) & 0xC0) == 0x80) ++end;
    user.append(p.user, i, end - i);
    ++width;
    i = end;
  }
  user.append(static_cast<size_t>(9 - width), ' ');
  return format("%7d %s %5.1f %5.1f %9s %s", p.pid, user.c_str(), p.cpu, p.mem,
                cpuTimeText(p.cpuCentis).c_str(), p.command.c_str());
}

std::vector<std::string> monitorLines(const MonitorSnapshot& s, const std::string& clockText,
                                      int rows) {
  std::vector<std::string> lines = monitorHead(s, clockText);
  for (const MonitorProcess& p : s.processes) {
    if (static_cast<int>(lines.size()) >= kMonitorHeadLine + 1 + rows) break;
    lines.push_back(monitorRow(p));
  }
  return lines;
}

std::string monitorStatusText(const MonitorSnapshot& s) {
  const int64_t days = s.uptimeSeconds / 86400;
  const int64_t hours = s.uptimeSeconds % 86400 / 3600;
  return format("load %.2f %.2f %.2f · mem %d%% · up %lldd %lldh", s.load[0], s.load[1], s.load[2],
                static_cast<int>(std::lround(100 * s.memUsedMiB / s.memTotalMiB)),
                static_cast<long long>(days), static_cast<long long>(hours));
}

}  // namespace hedgeloom
