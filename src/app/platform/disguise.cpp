// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the disguise setting early, and taking the name "proc-monitor".
#include "app/platform/disguise.h"

#include <sys/prctl.h>
#include <unistd.h>

#include <cstring>
#include <string_view>
#include <vector>

#include "core/save/stealth_preference.h"

namespace hedgeloom {

bool disguiseSaved(const SaveFileRead& saved) {
  return stealthFromMeta(savedMeta(saved)).disguise;
}

void takeDisguisedName(char** argv) {
  const std::string_view first = argv[0] ? argv[0] : "";
  const std::string_view base = first.substr(first.find_last_of('/') + 1);
  if (base != kDisguiseName) {
    std::vector<char*> args;
    args.push_back(const_cast<char*>(kDisguiseName));
    for (char** arg = argv + 1; *arg; ++arg) args.push_back(*arg);
    args.push_back(nullptr);
    // The same program file, whatever name or path it was started by.
    ::execv("/proc/self/exe", args.data());
  }
  // The thread's name is the executable's file name until it is set.
  ::prctl(PR_SET_NAME, kDisguiseName, 0, 0, 0);
}

}  // namespace hedgeloom
