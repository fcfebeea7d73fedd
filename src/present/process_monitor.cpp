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
  const char* command;
};
constexpr ProcessSeed kProcesses[] = {
    {48211, true,  38.0, 4.1, "cc1plus"},
    {48207, true,  21.0, 3.2, "cc1plus"},
    {47980, true,   6.5, 0.1, "ninja"},
    { 2114, true,   4.2, 2.9, "gnome-shell"},
    { 1187, false,  2.8, 1.2, "Xorg"},
    { 3302, true,   2.1, 6.8, "firefox-esr"},
    { 3561, true,   1.4, 3.7, "Isolated Web Co"},
    { 2890, true,   1.2, 1.9, "code"},
    { 2953, true,   0.9, 2.4, "clangd"},
    { 1841, true,   0.6, 0.3, "pipewire"},
    {  912, false,  0.4, 0.2, "dockerd"},
    {  655, false,  0.3, 0.1, "NetworkManager"},
    {    1, false,  0.2, 0.1, "systemd"},
    { 1019, false,  0.2, 0.6, "postgres"},
    { 1843, true,   0.1, 0.2, "wireplumber"},
    {  701, false,  0.1, 0.1, "dbus-daemon"},
    { 2301, true,   0.1, 0.1, "tmux: server"},
    { 4410, true,   0.0, 0.0, "bash"},
    {  988, false,  0.0, 0.1, "sshd"},
    {   14, false,  0.0, 0.0, "rcu_preempt"},
    {  153, false,  0.0, 0.0, "kworker/u16:3-events_unbound"},
    {  611, false,  0.0, 0.0, "systemd-journal"},
    {  640, false,  0.0, 0.0, "systemd-udevd"},
    {  720, false,  0.0, 0.0, "cron"},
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

constexpr double kMemTotalMiB = 15872.4;
constexpr int64_t kBootUptimeSeconds = 3 * 86400 + 4 * 3600 + 12 * 60;

std::string format(const char* pattern, auto... values) {
  char buffer[160];
  const int n = std::snprintf(buffer, sizeof buffer, pattern, values...);
  return std::string(buffer, static_cast<size_t>(std::clamp(n, 0, int(sizeof buffer) - 1)));
}

std::string uptimeText(int64_t seconds) {
  const int64_t days = seconds / 86400;
  const int64_t hours = seconds % 86400 / 3600;
  const int64_t minutes = seconds % 3600 / 60;
  return format("%lld day%s, %2lld:%02lld", static_cast<long long>(days), days == 1 ? "" : "s",
                static_cast<long long>(hours), static_cast<long long>(minutes));
}

std::string cpuTimeText(int64_t centis) {
  const int64_t minutes = centis / 6000;
  const int64_t seconds = centis % 6000 / 100;
  return format("%lld:%02lld.%02lld", static_cast<long long>(minutes),
                static_cast<long long>(seconds), static_cast<long long>(centis % 100));
}

}  // namespace

ProcessMonitor::ProcessMonitor(uint64_t seed, std::string user)
    : state_(seed * 0x9E3779B97F4A7C15ULL + 0x2545F4914F6CDD1DULL) {
  snapshot_.uptimeSeconds = kBootUptimeSeconds + static_cast<int64_t>(seed % 7200);
  snapshot_.load = {1.62, 1.41, 1.18};
  snapshot_.tasks = 287;
  snapshot_.memTotalMiB = kMemTotalMiB;
  snapshot_.memCacheMiB = 5538.3;
  for (const ProcessSeed& p : kProcesses) {
    snapshot_.processes.push_back({.pid = p.pid,
                                   .user = p.own ? user : std::string("root"),
                                   .cpu = p.cpu,
                                   .mem = p.mem,
                                   .cpuCentis = static_cast<int64_t>(p.cpu * 900 + p.pid % 997),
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
  snapshot_.uptimeSeconds += seconds;
  for (MonitorProcess& process : snapshot_.processes) {
    process.cpuCentis += static_cast<int64_t>(process.cpu * std::min<int64_t>(seconds, 3600));
  }
  drift();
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
  // Loads follow the busy share as the kernel's moving averages do, which it works out every
  // five seconds.
  if (drifts_ % 5 == 0) {
    const double cores = busy / 100;
    snapshot_.load[0] += (cores - snapshot_.load[0]) * 0.08;
    snapshot_.load[1] += (cores - snapshot_.load[1]) * 0.016;
    snapshot_.load[2] += (cores - snapshot_.load[2]) * 0.0055;
  }
  snapshot_.running = std::max(1, running);
  if (uniform() < 0.1) snapshot_.tasks = 287 + static_cast<int>(uniform() * 3);
  snapshot_.cpuUser = std::round(busy / 8 * 0.8 * 10) / 10;
  snapshot_.cpuSystem = std::round(busy / 8 * 0.2 * 10) / 10;
  snapshot_.memUsedMiB = std::round((kMemTotalMiB * (used + 12) / 100) * 10) / 10;
}

std::vector<std::string> monitorHead(const MonitorSnapshot& s, const std::string& clockText) {
  const double idle = std::max(0.0, 100 - s.cpuUser - s.cpuSystem - 0.3);
  const double freeMiB = s.memTotalMiB - s.memUsedMiB - s.memCacheMiB;
  return {
      format("top - %s up %s,  2 users,  load average: %.2f, %.2f, %.2f", clockText.c_str(),
             uptimeText(s.uptimeSeconds).c_str(), s.load[0], s.load[1], s.load[2]),
      format("Tasks: %d total, %3d running, %d sleeping,   0 stopped,   0 zombie", s.tasks,
             s.running, s.tasks - s.running),
      format("%%Cpu(s): %4.1f us, %4.1f sy,  0.0 ni, %4.1f id,  0.3 wa,  0.0 hi,  0.1 si",
             s.cpuUser, s.cpuSystem, idle),
      format("MiB Mem : %8.1f total, %8.1f free, %8.1f used, %8.1f buff/cache", s.memTotalMiB,
             freeMiB, s.memUsedMiB, s.memCacheMiB),
      format("MiB Swap:   2048.0 total,   2048.0 free,      0.0 used. %8.1f avail Mem",
             s.memTotalMiB - s.memUsedMiB),
      "",
      "    PID USER       %CPU  %MEM     TIME+ COMMAND",
  };
}

std::string monitorRow(const MonitorProcess& p) {
  return format("%7d %-9.9s %5.1f %5.1f %9s %s", p.pid, p.user.c_str(), p.cpu, p.mem,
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
