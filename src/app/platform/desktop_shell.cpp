// SPDX-License-Identifier: GPL-3.0-or-later
// Window requests: the size computation and the fail-safe sending.
#include "app/platform/desktop_shell.h"

#include <algorithm>
#include <cmath>

namespace hedgeloom {

namespace {

// The logical canvas the window shows (the shell stretches it to the window).
constexpr double kCanvasWidth = 520;
constexpr double kExpandedHeight = 540;
constexpr double kCollapsedHeight = 46;
// A collapsed title bar must stay usable, and no zoom may ask for an absurd window.
constexpr long kMinHeight = 46;
constexpr long kMaxHeight = 4000;

// A host failure must never reach the game: the window effect is optional.
template <typename Request>
void sendQuietly(Request&& request) {
  try {
    request();
  } catch (...) {
  }
}

}  // namespace

WindowSize overlaySize(bool expanded, int zoomPercent) {
  const double scale = zoomPercent / 100.0;
  const long width = std::lround(kCanvasWidth * scale);
  const long height = std::clamp(
      std::lround((expanded ? kExpandedHeight : kCollapsedHeight) * scale), kMinHeight, kMaxHeight);
  return {static_cast<int>(width), static_cast<int>(height)};
}

void DesktopShell::setOverlaySize(bool expanded, int zoomPercent) {
  if (!host_) return;
  sendQuietly([&] {
    const WindowSize size = overlaySize(expanded, zoomPercent);
    host_->setSize(size.width, size.height);
  });
}

void DesktopShell::setAlwaysOnTop(bool value) {
  if (host_) sendQuietly([&] { host_->setAlwaysOnTop(value); });
}

void DesktopShell::startDrag() {
  if (host_) sendQuietly([&] { host_->startDrag(); });
}

void DesktopShell::quit() {
  if (host_) sendQuietly([&] { host_->quit(); });
}

}  // namespace hedgeloom
