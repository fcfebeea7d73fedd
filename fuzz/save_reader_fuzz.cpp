// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: arbitrary bytes as a save file, read, repaired, written and read again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "core/reliability/game_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto fault = hedgeloom::checks::saveRoundTripFault(text, hedgeloom::checks::kSessionStart)) {
    std::fprintf(stderr, "save round trip: %s\n", fault->c_str());
    std::abort();
  }
  return 0;
}
