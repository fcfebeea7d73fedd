// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up timing for the measuring script: when the first frame of a window reached the screen.
#pragma once

class QWidget;

namespace hedgeloom {

// The variable that names the file the first-frame time is written to.
inline constexpr const char* kFirstFrameFileVariable = "HEDGELOOM_FIRST_FRAME_FILE";

// When HEDGELOOM_FIRST_FRAME_FILE is set, writes into that file one line with the wall-clock time,
// in microseconds since the Unix epoch, at which the first paint of `window` (or of any widget in
// it) has finished and control is back in the event loop, and the CPU time the process had used by
// then (all threads, microseconds); otherwise does nothing. Call before the window is shown.
void reportFirstFrame(QWidget& window);

}  // namespace hedgeloom
