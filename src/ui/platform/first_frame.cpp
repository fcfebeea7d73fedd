// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up timing: writes when the first paint of a window has finished.
#include "ui/platform/first_frame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <ctime>

namespace hedgeloom {

namespace {

// Waits for the first paint event of a widget in the window, then writes the time once the
// event loop is reached again: by then every widget painted in that pass has been flushed.
class FirstFrameWatch : public QObject {
 public:
  FirstFrameWatch(QWidget& window, QString file) : QObject(&window), window_(&window), file_(file) {
    QCoreApplication::instance()->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint || seen_ || !watched->isWidgetType()) return false;
    if (static_cast<QWidget*>(watched)->window() != window_) return false;
    seen_ = true;
    QCoreApplication::instance()->removeEventFilter(this);
    QTimer::singleShot(0, this, [this] {
      const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count();
      timespec cpu{};
      clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
      const qint64 cpuMicros = static_cast<qint64>(cpu.tv_sec) * 1'000'000 + cpu.tv_nsec / 1000;
      QFile out(file_);
      if (out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        out.write(QByteArray::number(static_cast<qint64>(micros)) + ' ' +
                  QByteArray::number(cpuMicros) + '\n');
      }
      deleteLater();
    });
    return false;
  }

 private:
  QPointer<QWidget> window_;
  QString file_;
  bool seen_ = false;
};

}  // namespace

void reportFirstFrame(QWidget& window) {
  const QString file = qEnvironmentVariable(kFirstFrameFileVariable);
  if (file.isEmpty()) return;
  new FirstFrameWatch(window, file);
}

}  // namespace hedgeloom
