// SPDX-License-Identifier: GPL-3.0-or-later
// The disguise: both programs presenting themselves to the desktop, ps, top and tmux as a
// process monitor named "proc-monitor" instead of the game.
#pragma once

#include "app/save/file_persist_store.h"

namespace hedgeloom {

// The name the disguised programs go by: the process, the window's class and title, the
// application on the accessibility bus, the Wayland app id.
inline constexpr const char* kDisguiseName = "proc-monitor";

// Whether the settings of the save file as `saved` read it turn the disguise on. Read before
// anything else at start, so that nothing is shown under the game's name first; a setting changed
// while the game runs takes effect at the next start.
bool disguiseSaved(const SaveFileRead& saved);

// Makes this process "proc-monitor" to the system: unless it was started under that name
// already, it runs itself again with that name as its first argument (the command line that ps
// and tmux's automatic-rename read), keeping the other arguments; then it renames its thread (the
// name top and ps show). Returns in the renamed process, or where running again failed, in this
// one with only the thread renamed. REQUIRES: nothing else has started yet (no threads, no open
// display).
void takeDisguisedName(char** argv);

}  // namespace hedgeloom
