// SPDX-License-Identifier: GPL-3.0-or-later
// Readable test failure output for log lines.
#pragma once

#include <ostream>

#include "core/models/game_state.h"

namespace hedgeloom {

inline void PrintTo(const GameLogLine& line, std::ostream* os) {
  *os << '[' << line.kind << "] \"" << line.text << '"';
}

}  // namespace hedgeloom
