// SPDX-License-Identifier: GPL-3.0-or-later
// floor_window: the cheapest window a Qt Widgets game could be, for comparing desktop costs. A
// frameless 520 × 540 window with one line of text that repaints once a second.
#include <QApplication>
#include <QDateTime>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include "ui/platform/first_frame.h"

namespace {

class FloorWindow : public QWidget {
 public:
  FloorWindow() {
    setWindowFlag(Qt::FramelessWindowHint);
    resize(520, 540);
    tick_.setTimerType(Qt::CoarseTimer);
    connect(&tick_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    tick_.start(1000);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0x0F, 0x12, 0x16));
    painter.setPen(QColor(0x8B, 0x94, 0x9E));
    painter.drawText(rect().adjusted(12, 12, -12, -12), Qt::AlignLeft | Qt::AlignTop,
                     QDateTime::currentDateTime().toString(Qt::ISODate));
  }

 private:
  QTimer tick_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  FloorWindow window;
  hedgeloom::reportFirstFrame(window);
  window.show();
  return app.exec();
}
