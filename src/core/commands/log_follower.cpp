// SPDX-License-Identifier: GPL-3.0-or-later
// Following a log by its revision.
#include "core/commands/log_follower.h"

#include <algorithm>

namespace hedgeloom {

std::vector<LogLine> LogFollower::takeNew() {
  const uint64_t revision = log_.revision();
  // Every log() and clear() bumps the revision by one, so the difference bounds the new lines;
  // after a clear only the lines still kept can be new.
  const uint64_t added = std::min<uint64_t>(revision - seen_, log_.lines().size());
  seen_ = revision;
  const auto& lines = log_.lines();
  return {lines.end() - static_cast<std::ptrdiff_t>(added), lines.end()};
}

}  // namespace hedgeloom
