// SPDX-License-Identifier: GPL-3.0-or-later
// Keeping the window's place on each screen across starts.
#include "ui/shell/window_placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <string>
#include <vector>

#include "app/controller/game_controller.h"

namespace hedgeloom {

namespace {

// A move is kept once the window has rested this long (a drag sends many).
constexpr int kSettleMs = 500;

// `origin` moved so that a window of `size` lies inside `area` where it fits, and starts at its
// top-left corner where it does not.
QPoint keptInside(QPoint origin, QSize size, const QRect& area) {
  const int x =
      std::clamp(origin.x(), area.left(), std::max(area.left(), area.right() + 1 - size.width()));
  const int y =
      std::clamp(origin.y(), area.top(), std::max(area.top(), area.bottom() + 1 - size.height()));
  return {x, y};
}

}  // namespace

WindowPlacement::WindowPlacement(QWidget& window, GameController& controller)
    : window_(window), controller_(controller) {
  if (!supported()) return;
  settle_.setSingleShot(true);
  settle_.setInterval(kSettleMs);
  connect(&settle_, &QTimer::timeout, this, &WindowPlacement::keep);
  restore();
  window_.installEventFilter(this);
}

WindowPlacement::~WindowPlacement() {
  if (settle_.isActive()) keep();
}

bool WindowPlacement::supported() {
  return QGuiApplication::platformName() == QLatin1String("xcb");
}

bool WindowPlacement::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &window_) {
    if (event->type() == QEvent::Move && window_.isVisible()) settle_.start();
    // Closing ends the program: a move still settling is kept now.
    if (event->type() == QEvent::Close && settle_.isActive()) {
      settle_.stop();
      keep();
    }
  }
  return QObject::eventFilter(watched, event);
}

void WindowPlacement::restore() {
  std::vector<std::string> names;
  for (const QScreen* screen : QGuiApplication::screens())
    names.push_back(screen->name().toStdString());
  kept_ = controller_.keptWindowPlace(names);
  if (!kept_) return;
  for (QScreen* screen : QGuiApplication::screens()) {
    if (screen->name().toStdString() != kept_->screen) continue;
    const QPoint origin = screen->geometry().topLeft() + QPoint(kept_->x, kept_->y);
    // A screen that got smaller since still shows the whole window.
    window_.move(keptInside(origin, window_.size(), screen->availableGeometry()));
    return;
  }
}

void WindowPlacement::keep() {
  const QScreen* screen = window_.screen();
  if (!screen) return;
  const QPoint offset = window_.pos() - screen->geometry().topLeft();
  const WindowPlace place{screen->name().toStdString(), offset.x(), offset.y()};
  if (kept_ == place) return;
  kept_ = place;
  controller_.keepWindowPlace(place);
}

}  // namespace hedgeloom
