// SPDX-License-Identifier: GPL-3.0-or-later
// A passive grab of Ctrl+Shift+G on the X root window.
#include "ui/platform/global_hide_key.h"

#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdlib>
#include <memory>

namespace hedgeloom {

namespace {

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

constexpr uint32_t kKeysymLowerG = 0x67;
constexpr uint32_t kKeysymUpperG = 0x47;
constexpr uint16_t kHideModifiers = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT;
// Caps Lock and Num Lock (Mod2 on nearly every keyboard map) change the modifier state of a press;
// the key is grabbed with each combination of them so it works whatever they are.
constexpr uint16_t kIgnoredModifiers[] = {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2,
                                          XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};

// The key code that gives G, or 0.
xcb_keycode_t keycodeOfG(xcb_connection_t* connection) {
  const xcb_setup_t* setup = xcb_get_setup(connection);
  const int count = setup->max_keycode - setup->min_keycode + 1;
  Reply<xcb_get_keyboard_mapping_reply_t> mapping(
      xcb_get_keyboard_mapping_reply(
          connection,
          xcb_get_keyboard_mapping(connection, setup->min_keycode, static_cast<uint8_t>(count)),
          nullptr),
      &std::free);
  if (!mapping) return 0;
  const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(mapping.get());
  const int perCode = mapping->keysyms_per_keycode;
  for (int code = 0; code < count; ++code) {
    for (int i = 0; i < perCode && i < 2; ++i) {
      const xcb_keysym_t sym = syms[code * perCode + i];
      if (sym == kKeysymLowerG || sym == kKeysymUpperG) {
        return static_cast<xcb_keycode_t>(setup->min_keycode + code);
      }
    }
  }
  return 0;
}

}  // namespace

GlobalHideKey::GlobalHideKey(std::function<void()> pressed) : pressed_(std::move(pressed)) {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->connection()) return;
  xcb_connection_t* connection = x11->connection();
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  const xcb_keycode_t keycode = keycodeOfG(connection);
  if (!screen || keycode == 0) return;
  bool refused = false;
  for (uint16_t extra : kIgnoredModifiers) {
    const uint16_t modifiers = kHideModifiers | extra;
    const xcb_void_cookie_t cookie = xcb_grab_key_checked(
        connection, 1, screen->root, modifiers, keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    if (xcb_generic_error_t* error = xcb_request_check(connection, cookie)) {
      std::free(error);  // BadAccess: another client has this combination
      refused = true;
      continue;
    }
    modifiers_.push_back(modifiers);
  }
  connection_ = connection;
  root_ = screen->root;
  keycode_ = keycode;
  if (refused && modifiers_.empty()) {
    outcome_ = Outcome::heldElsewhere;
    return;
  }
  outcome_ = refused ? Outcome::heldElsewhere : Outcome::grabbed;
  QCoreApplication::instance()->installNativeEventFilter(this);
}

GlobalHideKey::~GlobalHideKey() {
  if (!connection_) return;
  if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
  auto* connection = static_cast<xcb_connection_t*>(connection_);
  for (uint16_t modifiers : modifiers_) xcb_ungrab_key(connection, keycode_, root_, modifiers);
  xcb_flush(connection);
}

bool GlobalHideKey::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  if ((event->response_type & 0x7F) != XCB_KEY_PRESS) return false;
  const auto* press = reinterpret_cast<const xcb_key_press_event_t*>(event);
  // Presses grabbed on the root come with the root as their event window; the window's own
  // presses of the same key go to Qt's shortcut instead.
  if (press->detail != keycode_ || press->event != root_) return false;
  if ((press->state & (kHideModifiers | XCB_MOD_MASK_1 | XCB_MOD_MASK_4)) != kHideModifiers) {
    return false;
  }
  if (pressed_) pressed_();
  return true;
}

}  // namespace hedgeloom
