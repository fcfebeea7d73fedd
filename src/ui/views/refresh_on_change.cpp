// SPDX-License-Identifier: GPL-3.0-or-later
// How a tab's view follows the game: after every change while it is shown.
#include "ui/views/refresh_on_change.h"

#include <QEvent>
#include <QWidget>

#include "app/controller/game_controller.h"

namespace hedgeloom {

namespace {

// Lives as the view's child and watches its show events.
class ChangeFollower : public QObject {
 public:
  ChangeFollower(QWidget& view, GameController& controller, std::function<void()> refresh)
      : QObject(&view), view_(view), refresh_(std::move(refresh)) {
    view_.installEventFilter(this);
    connect(&controller, &GameController::changed, this, [this] { onChange(); });
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &view_ && event->type() == QEvent::Show) {
      shown_ = true;
      if (stale_) {
        stale_ = false;
        refresh_();
      }
    }
    return false;
  }

 private:
  void onChange() {
    if (shown_ && !view_.isVisible()) {
      stale_ = true;
      return;
    }
    refresh_();
  }

  QWidget& view_;
  std::function<void()> refresh_;
  bool shown_ = false;  // shown at least once
  bool stale_ = false;  // a change came while hidden
};

}  // namespace

void refreshOnChange(QWidget& view, GameController& controller, std::function<void()> refresh) {
  new ChangeFollower(view, controller, std::move(refresh));
}

}  // namespace hedgeloom
