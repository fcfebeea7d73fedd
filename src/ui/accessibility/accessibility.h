// SPDX-License-Identifier: GPL-3.0-or-later
// What the window tells screen readers: names, roles and actions of the painted controls, the
// field as a table and the log as text. The descriptions are made only when an assistive client
// asks for them.
#pragma once

#include <functional>

class QAccessibleEvent;
class QWidget;

namespace hedgeloom {

// Registers the window's descriptions with the toolkit (once per process; later calls do nothing).
// Nothing is built until an assistive client asks.
void installAccessibility();

// Tells screen readers about lines added to (or dropped from) the log that `pane` (a TerminalPane)
// shows since the last call, through `send` (the toolkit's accessibility update by default). The
// first call after the pane's description was made only takes note of the log as it is. Call only
// while QAccessible::isActive().
using AccessibleEventSink = std::function<void(QAccessibleEvent*)>;
void announceLogChange(QWidget* pane, const AccessibleEventSink& send = {});

}  // namespace hedgeloom
