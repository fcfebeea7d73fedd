// SPDX-License-Identifier: GPL-3.0-or-later
// The icon the disguised window shows the desktop: an ordinary system monitor's.
#pragma once

#include <QIcon>

namespace hedgeloom {

// The icon theme's system monitor; where the theme has none, a drawn one of the same kind (a
// load graph), never the game's own.
QIcon disguiseIcon();

}  // namespace hedgeloom
