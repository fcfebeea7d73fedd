// SPDX-License-Identifier: GPL-3.0-or-later
// The message a second copy of the game leaves with when it cannot take over the save file.
#pragma once

#include <chrono>
#include <string>

namespace hedgeloom {

// "the game is already running in another window or terminal", in the language saved in
// `saveFile` (else the system's), which also becomes the current language. Only reads the file.
std::string alreadyRunningText(const std::string& saveFile);

// Writes "<program>: the game is already running in another window or terminal" to standard
// error, in the language saved in `saveFile` (else the system's). Only reads the save file.
void reportAlreadyRunning(const char* program, const std::string& saveFile);

// "the save file cannot be locked against a second copy of the game: <lockFile> is in the way;
// remove it and start again", in the same language.
std::string cannotLockText(const std::string& saveFile, const std::string& lockFile);

// Writes "<program>: waiting for the other copy of the game to finish saving…" to standard error,
// in the same language: said once while a start waits for a copy that is quitting.
void reportWaitingForQuittingCopy(const char* program, const std::string& saveFile);

// How long a start waits for a copy that is quitting to let go of the save (a slow disk takes
// seconds per write; the quitting copy has at most three to finish).
inline constexpr std::chrono::milliseconds kQuittingCopyWait{60000};

// Writes "<program>: the desktop kept the focus on another window; the game's window asks for
// attention" to standard error, in the same language: a second start whose window could not come
// forward.
void reportAsksForAttention(const char* program, const std::string& saveFile);

}  // namespace hedgeloom
