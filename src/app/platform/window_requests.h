// SPDX-License-Identifier: GPL-3.0-or-later
// The requests the game sends to the window it runs in: its size, always-on-top, an interactive
// move and quitting. The terminal front end has no window and attaches no host.
#pragma once

#include <iosfwd>
#include <optional>

namespace hedgeloom {

// The logical canvas the window shows, in pixels; the window stretches it to its own size.
// Collapsed, only the title bar strip is left.
inline constexpr int kCanvasWidth = 520;
inline constexpr int kCanvasExpandedHeight = 540;
inline constexpr int kCanvasCollapsedHeight = 46;

struct WindowSize {
  int width = 0;
  int height = 0;
  bool operator==(const WindowSize&) const = default;
};

// What the window must do for the game. Implemented by the window itself and by test doubles.
// A host that cannot do something reports it by throwing a std::exception.
class WindowHost {
 public:
  virtual ~WindowHost() = default;
  // The client area becomes exactly width × height logical pixels.
  virtual void setSize(int width, int height) = 0;
  // Keep the window above others, or not.
  virtual void setAlwaysOnTop(bool value) = 0;
  // An interactive move follows the pointer until the button is released.
  virtual void startDrag() = 0;
  // The window closes and the program ends.
  virtual void quit() = 0;
  // The room the window may take on its screen (the screen less the desktop's panels), in logical
  // pixels; none when the window system does not say.
  virtual std::optional<WindowSize> availableArea() const { return std::nullopt; }
};

// The window size for the canvas at `zoomPercent`: the canvas size, scaled and rounded half away
// from zero; the height is kept within the collapsed height..4000, the width is not limited.
WindowSize overlaySize(bool expanded, int zoomPercent);

// Sends the game's requests to the attached window host. With no host every request is dropped.
// The window effects are optional, so a failing host never disturbs the game: its first failure
// is written to `problems` (standard error unless given) and the game goes on.
class WindowRequests {
 public:
  WindowRequests();
  explicit WindowRequests(std::ostream& problems) : problems_(&problems) {}

  // Attaches the window that answers the requests (nullptr detaches). Not owned.
  void attachHost(WindowHost* host) { host_ = host; }
  bool hasHost() const { return host_ != nullptr; }

  void setOverlaySize(bool expanded, int zoomPercent);
  void setAlwaysOnTop(bool value);
  void startDrag();
  void quit();
  // The attached window's available area (none without a host or when it does not say).
  std::optional<WindowSize> availableArea() const;
  // Whether the expanded window at `zoomPercent` fits the available area; true when nothing is
  // known about it.
  bool zoomFits(int zoomPercent) const;

 private:
  template <typename Request>
  void send(const char* name, Request&& request);

  WindowHost* host_ = nullptr;
  std::ostream* problems_;
  bool reported_ = false;
};

}  // namespace hedgeloom
