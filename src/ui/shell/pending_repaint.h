// SPDX-License-Identifier: GPL-3.0-or-later
// What a window will repaint at its next update request.
#pragma once

#include <QRegion>

class QWidget;

namespace hedgeloom {

// The part of `window` (in its own coordinates) that Qt repaints when the window handles its
// next update request: every widget's pending update and what moved, showed or hid. Read before
// the request is handled. Qt keeps this list itself and offers it only through its private
// headers (the same Qt version at build and run time: the package depends on it); a window
// without one yet answers with the whole window.
QRegion pendingRepaint(const QWidget& window);

}  // namespace hedgeloom
