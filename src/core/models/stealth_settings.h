// SPDX-License-Identifier: GPL-3.0-or-later
// How the game hides itself and whether it may send quiet desktop notifications.
#pragma once

#include <cstdint>

namespace hedgeloom {

struct StealthSettings {
  int64_t idleSeconds = 0;  // hide after this long without input in the game; 0: never
  bool onBlur = false;      // hide whenever the window loses the focus, show again when it is back
  bool anyKey = false;      // while hidden, any key brings the game back (else only the hide key)
  bool notify = false;      // job-monitor notifications while the window is not focused
  // Both programs present themselves to the desktop (window title, class and icon, process name)
  // as a process monitor rather than the game, from their next start.
  bool disguise = false;

  bool operator==(const StealthSettings&) const = default;
};

// The idle times `stealth idle` takes: shorter would hide the game while the player reads it,
// longer than a day is the same as off.
inline constexpr int64_t kStealthIdleMinSeconds = 10;
inline constexpr int64_t kStealthIdleMaxSeconds = 24 * 60 * 60;

}  // namespace hedgeloom
