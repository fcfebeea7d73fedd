// SPDX-License-Identifier: GPL-3.0-or-later
// The game's side of the window channel "hedgeloom/window": size, always-on-top, drag and quit
// requests sent to whatever native window host has registered itself.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hedgeloom {

// The name of the window channel; the host and the game agree on it.
inline constexpr std::string_view kWindowChannel = "hedgeloom/window";

// What the native window host must do. Implemented by the window itself and by test recorders.
class WindowHost {
 public:
  virtual ~WindowHost() = default;
  // "setSize": the client area becomes exactly width × height logical pixels.
  virtual void setSize(int width, int height) = 0;
  // "setAlwaysOnTop": keep the window above others, or not.
  virtual void setAlwaysOnTop(bool value) = 0;
  // "startDrag": an interactive move follows the pointer until the button is released.
  virtual void startDrag() = 0;
  // "quit": the window closes and the program ends.
  virtual void quit() = 0;
};

struct WindowSize {
  int width = 0;
  int height = 0;
  bool operator==(const WindowSize&) const = default;
};

// The window size for the canvas at `zoomPercent`: 520 × 540 expanded, 520 × 46 collapsed, scaled
// and rounded half away from zero; the height is kept within 46..4000, the width is not limited.
WindowSize overlaySize(bool expanded, int zoomPercent);

// Sends window requests to the registered host. With no host every request is dropped, and a host
// that fails is never allowed to disturb the game: results are not read and failures swallowed.
class DesktopShell {
 public:
  // Registers the host that answers the channel (nullptr unregisters). Not owned.
  void attachHost(WindowHost* host) { host_ = host; }
  bool hasHost() const { return host_ != nullptr; }

  void setOverlaySize(bool expanded, int zoomPercent);
  void setAlwaysOnTop(bool value);
  void startDrag();
  void quit();

 private:
  WindowHost* host_ = nullptr;
};

// A host that only writes down what it was asked, in the channel's own words.
class RecordingWindowHost : public WindowHost {
 public:
  struct Request {
    std::string method;              // "setSize", "setAlwaysOnTop", "startDrag", "quit"
    std::vector<int64_t> arguments;  // width, height / value (0 or 1) / none
    bool operator==(const Request&) const = default;
  };

  void setSize(int width, int height) override { requests.push_back({"setSize", {width, height}}); }
  void setAlwaysOnTop(bool value) override { requests.push_back({"setAlwaysOnTop", {value}}); }
  void startDrag() override { requests.push_back({"startDrag", {}}); }
  void quit() override { requests.push_back({"quit", {}}); }

  std::vector<Request> requests;
};

}  // namespace hedgeloom
