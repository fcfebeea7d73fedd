// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: arbitrary command lines on a game in the middle of play, the world moving between
// them. A line "~N" moves the clock on by N seconds (at most a day) and ticks; every other line is
// a command, followed by one second and a tick.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "core/reliability/game_checks.h"
#include "core/util/text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace hedgeloom;
  checks::CommandSession session;
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  int lines = 0;
  while (!rest.empty() && lines++ < 64) {
    const size_t end = std::min(rest.find('\n'), rest.size());
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    if (line.starts_with('~')) {
      const int64_t seconds = parseInt(line.substr(1)).value_or(1);
      session.advance(std::clamp<int64_t>(seconds, 0, 86'400) * 1000);
    } else if (auto fault = session.run(line)) {
      std::fprintf(stderr, "after \"%.*s\": %s\n", static_cast<int>(line.size()), line.data(),
                   fault->c_str());
      std::abort();
    } else {
      session.advance(1000);
    }
    if (auto fault = session.tick()) {
      std::fprintf(stderr, "tick after \"%.*s\": %s\n", static_cast<int>(line.size()), line.data(),
                   fault->c_str());
      std::abort();
    }
  }
  return 0;
}
