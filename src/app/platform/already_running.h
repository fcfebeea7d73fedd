// SPDX-License-Identifier: GPL-3.0-or-later
// The message a second copy of the game leaves with when it cannot take over the save file.
#pragma once

#include <string>

namespace hedgeloom {

// "the game is already running in another window or terminal", in the language saved in
// `saveFile` (else the system's), which also becomes the current language. Only reads the file.
std::string alreadyRunningText(const std::string& saveFile);

// Writes "<program>: the game is already running in another window or terminal" to standard
// error, in the language saved in `saveFile` (else the system's). Only reads the save file.
void reportAlreadyRunning(const char* program, const std::string& saveFile);

// Writes "<program>: the desktop kept the focus on another window; the game's window asks for
// attention" to standard error, in the same language: a second start whose window could not come
// forward.
void reportAsksForAttention(const char* program, const std::string& saveFile);

}  // namespace hedgeloom
