// SPDX-License-Identifier: GPL-3.0-or-later
// Where the window was left on each screen, kept in the store's settings map.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "core/save/json_text.h"

namespace hedgeloom {

// The window's top-left corner on a screen, relative to that screen's top-left corner, in the
// desktop's logical pixels.
struct WindowPlace {
  std::string screen;  // the screen's name as the desktop gives it ("HDMI-1")
  int x = 0;
  int y = 0;
  bool operator==(const WindowPlace&) const = default;
};

// The place to come back to among `screens` (the names of the screens connected now): the one on
// the screen the window was on last, when it is connected; else the kept place on the first of
// `screens` that has one. None when there is none, or the key is missing or unusable (settings
// maps written before it existed).
std::optional<WindowPlace> windowPlaceFromMeta(const Json& meta,
                                               std::span<const std::string> screens);

// Keeps `place` for its screen and makes that screen the last one; the places on other screens
// and every other key stay as they are.
void putWindowPlaceInMeta(Json& meta, const WindowPlace& place);

}  // namespace hedgeloom
