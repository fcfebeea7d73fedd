// SPDX-License-Identifier: GPL-3.0-or-later
// The system's font configuration, read ahead on a thread of its own.
#pragma once

#include <thread>

namespace hedgeloom {

// Starts reading the system's font configuration (fontconfig's files and caches) on a thread of
// its own. It is the largest single step of a start, which Qt would otherwise take on the main
// thread at the first font it needs; started before the application connects to the display, it
// is mostly done by then. Join the thread before Qt's font database is first used.
[[nodiscard]] std::jthread readFontConfigurationAhead();

}  // namespace hedgeloom
