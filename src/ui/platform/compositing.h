// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the window system blends translucent windows with what lies under them.
#pragma once

namespace hedgeloom {

// True where a compositing manager runs, or where the window system always composites (Wayland,
// an offscreen surface). On X11 that is when the `_NET_WM_CM_S<screen>` selection has an owner;
// without one a translucent window shows black where it is not opaque. Asked anew at every call:
// a compositor can start or stop while the game runs.
bool compositorRunning();

}  // namespace hedgeloom
