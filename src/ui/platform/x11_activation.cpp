// SPDX-License-Identifier: GPL-3.0-or-later
// _NET_ACTIVE_WINDOW with the right time, _NET_WM_USER_TIME and the startup notification's end.
#include "ui/platform/x11_activation.h"

#include <xcb/xcb.h>

#include <QByteArray>
#include <QGuiApplication>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

namespace hedgeloom {

namespace {

// Asks an X11 window manager to bring a window forward, attaching a timestamp it can weigh. The
// activation function works on the toolkit's connection: it publishes the startup id and ends the
// launch notice, checks that the manager supports activation, then stores the user time and sends
// the request to the root window. The time comes from the startup id or, failing that, from a
// probe on a second, temporary connection. Replies are owned by a smart pointer that calls free,
// as xcb allocates them with malloc.
template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// Waits for a round trip on each call. The 0 asks the server to create a missing atom, so NONE
// comes back only when the request itself fails.
xcb_atom_t atom(xcb_connection_t* connection, std::string_view name) {
  const Reply<xcb_intern_atom_reply_t> reply(
      xcb_intern_atom_reply(
          connection,
          xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.data()), nullptr),
      &std::free);
  return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// A geometry reply also names the root of the window's screen, which spares searching the screens
// for it.
xcb_window_t rootOf(xcb_connection_t* connection, xcb_window_t window) {
  const Reply<xcb_get_geometry_reply_t> geometry(
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr),
      &std::free);
  return geometry ? geometry->root : static_cast<xcb_window_t>(XCB_WINDOW_NONE);
}

// Whether the window manager lists `wanted` in _NET_SUPPORTED.
bool supported(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t wanted) {
  // The length limit counts 32-bit units, so up to 4096 atoms are read.
  const Reply<xcb_get_property_reply_t> reply(
      xcb_get_property_reply(
          connection,
          xcb_get_property(connection, 0, root, atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM,
                           0, 4096),
          nullptr),
      &std::free);
  if (!reply) return false;
  const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
  // The value's length is in bytes: 40 bytes make 10 atoms. A missing property has length 0, so
  // the search covers an empty range and gives false.
  const int count =
      xcb_get_property_value_length(reply.get()) / static_cast<int>(sizeof(xcb_atom_t));
  return std::find(atoms, atoms + count, wanted) != atoms + count;
}

// The window a WM reads _NET_WM_USER_TIME from: the one named by _NET_WM_USER_TIME_WINDOW (the
// toolkit keeps the time on a window of its own), else `window` itself.
xcb_window_t userTimeWindow(xcb_connection_t* connection, xcb_window_t window) {
  const Reply<xcb_get_property_reply_t> reply(
      xcb_get_property_reply(
          connection,
          xcb_get_property(connection, 0, window, atom(connection, "_NET_WM_USER_TIME_WINDOW"),
                           XCB_ATOM_WINDOW, 0, 1),
          nullptr),
      &std::free);
  // Exactly one 32-bit window id is expected; an absent property has length 0 and falls through to
  // `window`.
  if (reply && xcb_get_property_value_length(reply.get()) == 4) {
    return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
  }
  return window;
}

// The server's time now: a property change on a window of a connection of our own comes back
// with the server's timestamp (the toolkit's connection keeps its events to itself).
std::optional<std::uint32_t> serverTimeNow() {
  xcb_connection_t* own = xcb_connect(nullptr, nullptr);
  // xcb_connect returns an object even on failure, and that one must be disconnected too, so the
  // owner is set up before the error check.
  const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> closing(own, &xcb_disconnect);
  if (xcb_connection_has_error(own)) return std::nullopt;
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(own)).data;
  if (!screen) return std::nullopt;
  const xcb_window_t probe = xcb_generate_id(own);
  const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_create_window(own, XCB_COPY_FROM_PARENT, probe, screen->root, 0, 0, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
  // Appending zero bytes leaves the property's content alone but still raises a PropertyNotify.
  // The event mask was set when the window was created, so the notice cannot be missed.
  xcb_change_property(own, XCB_PROP_MODE_APPEND, probe, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0,
                      nullptr);
  xcb_flush(own);
  // Blocks until an event comes; a null event means the connection broke, which ends the loop with
  // no time. The mask 0x7f drops the bit that marks events sent by another client.
  while (xcb_generic_event_t* event = xcb_wait_for_event(own)) {
    const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned(event, &std::free);
    if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
      return reinterpret_cast<xcb_property_notify_event_t*>(event)->time;
    }
  }
  return std::nullopt;
}

// The event goes to clients that selected either substructure mask on the root, as a window
// manager does, while `window` names the one the message is about.
void sendToRoot(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window,
                xcb_atom_t type, const std::array<uint32_t, 5>& data) {
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = window;
  message.type = type;
  std::copy(data.begin(), data.end(), message.data.data32);
  xcb_send_event(connection, 0, root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&message));
}

// Tells the launcher the start it announced is done (its busy pointer stops): the startup
// notification's "remove" message, sent in 20-byte pieces.
void endStartup(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window,
                const std::string& startupId) {
  std::string text = "remove: ID=\"";
  for (const char c : startupId) {
    // Quotes and backslashes inside the id are escaped so they cannot end the quoted value early.
    if (c == '"' || c == '\\') text += '\\';
    text += c;
  }
  text += '"';
  // The NUL is part of the message and tells the receiver where the text ends, so it must be
  // counted in the pieces.
  text += '\0';
  xcb_atom_t type = atom(connection, "_NET_STARTUP_INFO_BEGIN");
  const xcb_atom_t more = atom(connection, "_NET_STARTUP_INFO");
  // For the id "a_TIME5" the text is 12 + 7 + 2 = 21 bytes: a first piece of 20 under the BEGIN
  // type, then one holding just the NUL under the other type. The zeroed message pads the short
  // piece.
  for (size_t at = 0; at < text.size(); at += 20) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 8;
    message.window = window;
    message.type = type;
    std::memcpy(message.data.data8, text.data() + at, std::min<size_t>(20, text.size() - at));
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_PROPERTY_CHANGE,
                   reinterpret_cast<const char*>(&message));
    type = more;
  }
}

}  // namespace

// The last "_TIME" counts, so "x_TIME1_TIME42" gives 42.
std::optional<std::uint32_t> startupIdTime(const std::string& startupId) {
  const size_t at = startupId.rfind("_TIME");
  if (at == std::string::npos) return std::nullopt;
  const std::string digits = startupId.substr(at + 5);
  // Ten digits are enough for the largest 32-bit value, 4294967295. The digit check comes first
  // because strtoull would accept a sign or leading spaces.
  if (digits.empty() || digits.size() > 10 ||
      digits.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  const unsigned long long time = std::strtoull(digits.c_str(), nullptr, 10);
  // Ten digits can still be too many: 5000000000 is refused here. Zero is refused because X uses
  // it for "current time", not as a real timestamp.
  if (time == 0 || time > 0xffffffffULL) return std::nullopt;
  return static_cast<std::uint32_t>(time);
}

bool requestX11Activation(QWindow& window, const std::string& startupId) {
  // The interface is null when the application runs on another platform, so the caller gets false
  // there as well.
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (x11 == nullptr || x11->connection() == nullptr) return false;
  xcb_connection_t* connection = x11->connection();
  const auto id = static_cast<xcb_window_t>(window.winId());
  const xcb_window_t root = rootOf(connection, id);
  if (root == XCB_WINDOW_NONE) return false;

  // Done before the support check: the launch is marked finished even if activation turns out not
  // to be offered.
  if (!startupId.empty()) {
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, atom(connection, "_NET_STARTUP_ID"),
                        atom(connection, "UTF8_STRING"), 8, static_cast<uint32_t>(startupId.size()),
                        startupId.data());
    endStartup(connection, root, id, startupId);
  }
  const xcb_atom_t activeWindow = atom(connection, "_NET_ACTIVE_WINDOW");
  if (!supported(connection, root, activeWindow)) {
    // The startup messages may still sit in the output buffer, so they are sent before giving up.
    xcb_flush(connection);
    return false;
  }
  // The server is probed only when the id yields no usable time.
  const std::optional<std::uint32_t> time =
      startupIdTime(startupId) ? startupIdTime(startupId) : serverTimeNow();
  if (time) {
    // Written ahead of the request on the same connection, so the server has stored the new time
    // by the time it passes the message on.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, userTimeWindow(connection, id),
                        atom(connection, "_NET_WM_USER_TIME"), XCB_ATOM_CARDINAL, 32, 1, &*time);
  }
  // Source 1: an application's own request, judged by its time.
  sendToRoot(connection, root, id, activeWindow, {1, time.value_or(0), XCB_WINDOW_NONE, 0, 0});
  // True means the request was sent, not that the window manager granted it.
  xcb_flush(connection);
  return true;
}

}  // namespace hedgeloom
