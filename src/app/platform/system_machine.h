// SPDX-License-Identifier: GPL-3.0-or-later
// The machine's own figures for the hidden process monitor, read from the kernel.
#pragma once

#include <memory>
#include <string>

#include "present/machine_figures.h"

namespace hedgeloom {

// Reads the uptime, load, tasks, memory and processor times from the files under `procFolder`
// ("/proc"; another folder in tests), the uptime from the boot clock where its file is missing. A
// file that cannot be read leaves its figures empty, and the monitor makes those up.
std::unique_ptr<MachineSource> systemMachine(std::string procFolder = "/proc");

}  // namespace hedgeloom
