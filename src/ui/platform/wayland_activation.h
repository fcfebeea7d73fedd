// SPDX-License-Identifier: GPL-3.0-or-later
// A Wayland activation token asked of the compositor by the window itself, for a second start
// that brought none from a launcher (typed in a terminal).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace hedgeloom {

// A fresh xdg-activation token for `appId`, asked on a connection of its own to the compositor
// the toolkit uses (WAYLAND_DISPLAY). The token names no seat, input or surface, so the
// compositor judges the request by its own policy: it may give the focus, mark the window
// urgent or demand attention for it. None when there is no compositor, it offers no
// xdg-activation, or it does not answer within `timeoutMs`.
std::optional<std::string> requestWaylandActivationToken(std::string_view appId,
                                                         int timeoutMs = 500);

}  // namespace hedgeloom
