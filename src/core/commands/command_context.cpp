// SPDX-License-Identifier: GPL-3.0-or-later
// Command context: clock, saving and zoom.
#include "core/commands/command_context.h"

#include <algorithm>
#include <chrono>

#include "core/l10n/l10n.h"

namespace hedgeloom {

bool isZoomOption(int64_t percent) {
  return std::find(kZoomOptions.begin(), kZoomOptions.end(), percent) != kZoomOptions.end();
}

TimeMs systemClockMs() {
  using namespace std::chrono;
  // This follows the system's clock, which can be set back, so two readings are not certain to
  // ascend.
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

WriteResult CommandContext::save() {
  return onSave ? onSave(state) : finishedWrite(true);
}

WriteResult CommandContext::wipe() {
  return onWipe ? onWipe() : finishedWrite(true);
}

// Both refusals come before any change, so a refused zoom leaves uiScale as it was. A level such
// as 110 is turned down before refuseUiScale is asked.
CommandContext::ScaleResult CommandContext::setUiScale(int percent) {
  if (!isZoomOption(percent)) {
    return {false, msg("zoom_bad")};
  }
  if (refuseUiScale) {
    if (std::optional<std::string> why = refuseUiScale(percent)) return {false, std::move(why)};
  }
  // Stored before the callback runs, so code called from onUiScale already reads the new level.
  uiScale = percent;
  if (onUiScale) onUiScale(percent);
  return {true, std::nullopt};
}

}  // namespace hedgeloom
