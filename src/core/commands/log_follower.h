// SPDX-License-Identifier: GPL-3.0-or-later
// Hands out the lines a log gains, each once, for whoever reports them as they come (the terminal
// printing them, a screen reader speaking them).
#pragma once

#include <cstdint>
#include <vector>

#include "core/commands/terminal_log.h"

namespace hedgeloom {

// Hands out each line of a log once, in order, as it is added. A `clear` of the log drops what
// was not handed out before it; more than the log's 200 kept lines between two looks lose the
// oldest ones.
class LogFollower {
 public:
  explicit LogFollower(const TerminalLog& log) : log_(log) {}

  // The lines added since the previous call; the first call hands out the whole log.
  std::vector<LogLine> takeNew();
  // Counts the lines there are now as handed out.
  void skipToEnd() { seen_ = log_.revision(); }

 private:
  const TerminalLog& log_;
  uint64_t seen_ = 0;
};

}  // namespace hedgeloom
