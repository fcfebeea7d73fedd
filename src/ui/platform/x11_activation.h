// SPDX-License-Identifier: GPL-3.0-or-later
// Bringing the window forward on X11 with the desktop's permission: the launcher's startup id and
// a user time, which focus-stealing prevention (mutter, KWin) weighs against the player's last
// input elsewhere.
#pragma once

#include <QtGlobal>
#include <cstdint>
#include <optional>
#include <string>

class QWindow;

namespace hedgeloom {

// The X server time a startup notification id carries ("…_TIME<timestamp>"); none without one.
std::optional<std::uint32_t> startupIdTime(const std::string& startupId);

// Asks the window manager to activate `window`, as the start that passed `startupId` (possibly
// empty) asked: the launcher's time, or the server's time now for a start without one (typed in
// a terminal a moment ago). The startup id is set on the window and its launch marked finished.
// False when the window manager offers no activation (then the caller asks the toolkit).
bool requestX11Activation(QWindow& window, const std::string& startupId);

}  // namespace hedgeloom
