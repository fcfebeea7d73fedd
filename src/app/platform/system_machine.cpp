// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the machine's figures from the kernel's files and its boot clock.
#include "app/platform/system_machine.h"

#include <dirent.h>
#include <time.h>

#include <cctype>
#include <fstream>
#include <sstream>

namespace hedgeloom {

namespace {

// The kernel's files are small: one read each.
std::optional<std::string> readText(const std::string& path) {
  std::ifstream file(path);
  if (!file) return std::nullopt;
  std::ostringstream text;
  text << file.rdbuf();
  if (file.bad()) return std::nullopt;
  return text.str();
}

class SystemMachine : public MachineSource {
 public:
  explicit SystemMachine(std::string folder) : folder_(std::move(folder)) {}

  std::optional<double> uptimeSeconds() override {
    // The kernel's own count; a program that fakes the clocks for the game (libfaketime) does
    // not reach it.
    if (const std::optional<std::string> text = readText(folder_ + "/uptime")) {
      double seconds = 0;
      std::istringstream stream(*text);
      if (stream >> seconds && seconds >= 0) return seconds;
      return std::nullopt;
    }
    // Without the file, the boot clock counts the same, suspended time included.
    if (folder_ != "/proc") return std::nullopt;
    timespec now{};
    if (::clock_gettime(CLOCK_BOOTTIME, &now) != 0) return std::nullopt;
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
  }

  MachineLoad load() override {
    MachineLoad load;
    if (const auto text = readText(folder_ + "/loadavg")) load.load = parseLoadAverage(*text);
    if (const auto text = readText(folder_ + "/meminfo")) load.memory = parseMemInfo(*text);
    if (const auto text = readText(folder_ + "/stat")) {
      load.cpu = parseCpuTicks(*text);
      load.running = parseRunningCount(*text);
    }
    load.tasks = countProcesses();
    return load;
  }

 private:
  // The processes are the folders named by a number. Read straight from the folder: a busy
  // machine has hundreds, and this runs every few seconds while the monitor shows.
  std::optional<int> countProcesses() const {
    DIR* folder = ::opendir(folder_.c_str());
    if (!folder) return std::nullopt;
    int count = 0;
    while (const dirent* entry = ::readdir(folder)) {
      if (std::isdigit(static_cast<unsigned char>(entry->d_name[0]))) ++count;
    }
    ::closedir(folder);
    if (count == 0) return std::nullopt;
    return count;
  }

  std::string folder_;
};

}  // namespace

std::unique_ptr<MachineSource> systemMachine(std::string procFolder) {
  return std::make_unique<SystemMachine>(std::move(procFolder));
}

}  // namespace hedgeloom
