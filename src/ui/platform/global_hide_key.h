// SPDX-License-Identifier: GPL-3.0-or-later
// The hide key while another window has the focus: on X11 a passive grab of that one key
// combination on the root window. Other platforms (Wayland) give ordinary programs no such grab;
// there the key works while the game's window has the focus.
#pragma once

#include <QAbstractNativeEventFilter>
#include <functional>
#include <vector>

namespace hedgeloom {

class GlobalHideKey : public QAbstractNativeEventFilter {
 public:
  enum class Outcome {
    grabbed,        // the key now reaches `pressed` from anywhere on the X display
    heldElsewhere,  // another program grabbed it first
    unsupported,    // not on X11, or the keyboard has no G key
  };

  // Grabs Ctrl+Shift+G on the X display the application uses; `pressed` runs on each press.
  explicit GlobalHideKey(std::function<void()> pressed);
  // Releases the grab.
  ~GlobalHideKey() override;
  GlobalHideKey(const GlobalHideKey&) = delete;
  GlobalHideKey& operator=(const GlobalHideKey&) = delete;

  Outcome outcome() const { return outcome_; }

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  std::function<void()> pressed_;
  Outcome outcome_ = Outcome::unsupported;
  void* connection_ = nullptr;  // xcb_connection_t*
  unsigned root_ = 0;
  unsigned char keycode_ = 0;
  std::vector<unsigned short> modifiers_;  // the grabbed modifier sets (with Lock / NumLock)
};

}  // namespace hedgeloom
