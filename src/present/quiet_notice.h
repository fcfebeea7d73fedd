// SPDX-License-Identifier: GPL-3.0-or-later
// When and what the game tells the desktop while the player looks elsewhere: one quiet
// notification, worded as a job monitor's ("pm: 3 jobs done"), at most one a minute.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/l10n/app_lang.h"
#include "core/models/game_state.h"
#include "core/world/ready_counts.h"

namespace hedgeloom {

// What the notifications are about: finished jobs (ripe plots and ready dishes) and queued
// requests (waiting customers).
struct QuietCounts {
  int64_t done = 0;
  int64_t queued = 0;
  bool operator==(const QuietCounts&) const = default;
};

QuietCounts quietCounts(const GameState& state, TimeMs now);

// The shortest time between two notifications.
inline constexpr TimeMs kQuietNoticeGapMs = 60'000;

// Decides the notifications from the counts it is shown, one call per change of the game.
class QuietNotices {
 public:
  // The text to send now, or none. `allowed`: notifications are on, the window is not focused and
  // the game is not hidden; while not allowed nothing is sent and what happened meanwhile is not
  // saved up. A rise of either count is told (both counts then, in one text); a rise within a
  // minute of the last notification waits for the minute to pass.
  std::optional<std::string> next(const QuietCounts& counts, TimeMs now, bool allowed,
                                  AppLang lang);

 private:
  QuietCounts seen_{};
  bool pending_ = false;
  std::optional<TimeMs> lastSentAt_;
};

// "pm: 3 jobs done", "pm: 1 request queued" or both joined, in `lang`.
std::string quietNoticeText(const QuietCounts& counts, bool told_done, bool told_queued,
                            AppLang lang);

}  // namespace hedgeloom
