// SPDX-License-Identifier: GPL-3.0-or-later
// Window requests: the size computation and the fail-safe sending.
#include "app/platform/window_requests.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <iostream>

namespace hedgeloom {

namespace {

// A collapsed title bar must stay usable, and no zoom may ask for an absurd window.
constexpr long kMinHeight = kCanvasCollapsedHeight;
constexpr long kMaxHeight = 4000;

}  // namespace

WindowSize overlaySize(bool expanded, int zoomPercent) {
  const double scale = zoomPercent / 100.0;
  const long width = std::lround(kCanvasWidth * scale);
  const long height =
      std::clamp(std::lround((expanded ? kCanvasExpandedHeight : kCanvasCollapsedHeight) * scale),
                 kMinHeight, kMaxHeight);
  return {static_cast<int>(width), static_cast<int>(height)};
}

WindowRequests::WindowRequests() : problems_(&std::cerr) {}

// A window system that went away fails every request after the first: one line says so, the
// rest would only repeat it at every drag and zoom.
template <typename Request>
void WindowRequests::send(const char* name, Request&& request) {
  if (!host_) return;
  try {
    request(*host_);
  } catch (const std::exception& failure) {
    if (reported_) return;
    reported_ = true;
    *problems_ << "hedgeloom: the window could not " << name << " (" << failure.what()
               << "); the game goes on without it\n";
  }
}

void WindowRequests::setOverlaySize(bool expanded, int zoomPercent) {
  const WindowSize size = overlaySize(expanded, zoomPercent);
  send("resize", [&](WindowHost& host) { host.setSize(size.width, size.height); });
}

void WindowRequests::setAlwaysOnTop(bool value) {
  send("change always-on-top", [&](WindowHost& host) { host.setAlwaysOnTop(value); });
}

void WindowRequests::startDrag() {
  send("start a move", [](WindowHost& host) { host.startDrag(); });
}

std::optional<WindowSize> WindowRequests::availableArea() const {
  return host_ ? host_->availableArea() : std::nullopt;
}

bool WindowRequests::zoomFits(int zoomPercent) const {
  const std::optional<WindowSize> area = availableArea();
  if (!area) return true;
  const WindowSize needed = overlaySize(true, zoomPercent);
  return needed.width <= area->width && needed.height <= area->height;
}

void WindowRequests::quit() {
  send("quit", [](WindowHost& host) { host.quit(); });
}

}  // namespace hedgeloom
