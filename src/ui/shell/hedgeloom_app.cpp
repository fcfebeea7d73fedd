// The game window and its answers to the window channel.
#include "ui/shell/hedgeloom_app.h"

#include <QCoreApplication>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QLocale>
#include <QScrollBar>
#include <QWindow>

#include "app/controller/game_controller.h"
#include "ui/shell/app_shell.h"
#include "ui/theme/stealth_theme.h"

namespace hedgeloom {

HedgeloomApp::HedgeloomApp(GameController& controller, QWidget* parent)
    : QGraphicsView(parent), controller_(controller), shell_(new AppShell(controller)) {
  setWindowTitle("Hedgeloom");
  // The toolkit's own texts stay English; the game's texts come from its catalogs.
  setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
  setWindowFlag(Qt::FramelessWindowHint);

  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setBackgroundBrush(palette::background);
  setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                 QPainter::SmoothPixmapTransform);
  // Only the parts of the canvas that changed are repainted.
  setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);

  auto* scene = new QGraphicsScene(this);
  scene->setBackgroundBrush(palette::background);
  proxy_ = scene->addWidget(shell_);
  setScene(scene);
  connect(proxy_, &QGraphicsWidget::geometryChanged, this, [this] { fitCanvas(); });

  controller_.shell().attachHost(this);
  resize(shell_->size());
  fitCanvas();
}

HedgeloomApp::~HedgeloomApp() {
  controller_.shell().attachHost(nullptr);
}

void HedgeloomApp::setSize(int width, int height) {
  resize(width, height);
}

void HedgeloomApp::setAlwaysOnTop(bool value) {
  if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) == value) return;
  const bool shown = isVisible();
  // Changing a window flag hides the window; show it again where it was.
  setWindowFlag(Qt::WindowStaysOnTopHint, value);
  if (shown) show();
}

void HedgeloomApp::startDrag() {
  if (QWindow* handle = windowHandle()) handle->startSystemMove();
}

void HedgeloomApp::quit() {
  if (quitHandler_) {
    quitHandler_();
    return;
  }
  close();
  QCoreApplication::quit();
}

void HedgeloomApp::resizeEvent(QResizeEvent* event) {
  QGraphicsView::resizeEvent(event);
  fitCanvas();
}

void HedgeloomApp::fitCanvas() {
  const QRectF canvas = proxy_->geometry();
  if (canvas.isEmpty()) return;
  scene()->setSceneRect(canvas);
  // The same stretch as fitInView with IgnoreAspectRatio, without its 2 px margin.
  const QSize area = viewport()->size();
  resetTransform();
  scale(area.width() / canvas.width(), area.height() / canvas.height());
  horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
  verticalScrollBar()->setValue(verticalScrollBar()->minimum());
}

}  // namespace hedgeloom
