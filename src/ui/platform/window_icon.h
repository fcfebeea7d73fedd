// SPDX-License-Identifier: GPL-3.0-or-later
// The icon the window shows in the desktop's task bar and switcher.
#pragma once

#include <QIcon>

namespace hedgeloom {

// The game's icon as installed: "hedgeloom" from the icon theme, else the hicolor PNGs found in
// the data folders (XDG_DATA_HOME, XDG_DATA_DIRS) or beside the program (../share); null when
// none is found. Disguised, an ordinary system monitor's from the theme
// ("utilities-system-monitor"), or a drawn load graph where the theme has none, so that nothing
// shown names the game.
QIcon windowIcon(bool disguised);

}  // namespace hedgeloom
