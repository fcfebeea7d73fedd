// SPDX-License-Identifier: GPL-3.0-or-later
// Asks the X server whether a compositing manager owns its selection.
#include "ui/platform/compositing.h"

#include <xcb/xcb.h>

#include <QByteArray>
#include <QGuiApplication>
#include <cstdlib>
#include <memory>

namespace hedgeloom {

namespace {

// The X screen the game's connection uses: the number after the dot of the display name.
int xScreenNumber() {
  const QByteArray display = qgetenv("DISPLAY");
  const qsizetype colon = display.lastIndexOf(':');
  const qsizetype dot = display.indexOf('.', colon < 0 ? 0 : colon);
  if (dot < 0) return 0;
  bool ok = false;
  const int number = display.mid(dot + 1).toInt(&ok);
  return ok && number >= 0 ? number : 0;
}

bool selectionOwned(xcb_connection_t* connection, const QByteArray& name) {
  const xcb_intern_atom_cookie_t atomCookie =
      xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.constData());
  const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
      xcb_intern_atom_reply(connection, atomCookie, nullptr), &std::free);
  if (!atom) return true;
  const std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
      xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom),
                                    nullptr),
      &std::free);
  return owner && owner->owner != XCB_NONE;
}

}  // namespace

bool compositorRunning() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (x11 == nullptr || x11->connection() == nullptr) return true;
  return selectionOwned(x11->connection(), "_NET_WM_CM_S" + QByteArray::number(xScreenNumber()));
}

}  // namespace hedgeloom
