// SPDX-License-Identifier: GPL-3.0-or-later
// The game window and its answers to the game's window requests.
#include "ui/shell/game_window.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QWindow>

#include "app/controller/game_controller.h"
#include "ui/platform/wayland_activation.h"
#include "ui/platform/x11_activation.h"
#include "ui/shell/game_canvas.h"
#include "ui/shell/stealth_switch.h"
#include "ui/shell/stretched_canvas.h"
#include "ui/theme/stealth_theme.h"

namespace hedgeloom {

namespace {

// How long a start that asked the window forward waits for the desktop to give it the keyboard,
// and how often it looks.
constexpr int kActivationPatienceMs = 1500;
constexpr int kActivationPollMs = 50;

// The graphics view that stretches the canvas. The keyboard focus of the window is the view's,
// which hands the keys to the control focused inside the canvas: screen readers are told about
// that control whenever the view takes the focus, not about the view.
class StretchView : public QGraphicsView {
 public:
  explicit StretchView(QWidget* parent) : QGraphicsView(parent) {}

  // Tells screen readers which control of the canvas has the keys, once the focus has settled.
  void announceFocus() {
    QTimer::singleShot(0, this, [this] {
      if (!hasFocus() || !QAccessible::isActive()) return;
      auto* proxy = dynamic_cast<QGraphicsProxyWidget*>(scene()->focusItem());
      QWidget* focused = proxy && proxy->widget() ? proxy->widget()->focusWidget() : nullptr;
      if (!focused) return;
      QAccessibleEvent event(focused, QAccessible::Focus);
      QAccessible::updateAccessibility(&event);
    });
  }

 protected:
  void focusInEvent(QFocusEvent* event) override {
    QGraphicsView::focusInEvent(event);
    announceFocus();
  }
};

StretchView* makeStretchView(QWidget* window) {
  auto* view = new StretchView(window);
  view->setFrameShape(QFrame::NoFrame);
  view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  view->setBackgroundBrush(palette::background);
  view->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                       QPainter::SmoothPixmapTransform);
  // The canvas's proxy asks for the parts of the viewport that changed (see StretchedCanvasItem),
  // the window for all of it when it moves or stretches the canvas.
  view->setViewportUpdateMode(QGraphicsView::NoViewportUpdate);
  auto* scene = new QGraphicsScene(view);
  scene->setBackgroundBrush(palette::background);
  // A click on a control that takes no focus leaves the keys where they were (the prompt), as it
  // does while the canvas is not stretched.
  scene->setStickyFocus(true);
  view->setScene(scene);
  return view;
}

}  // namespace

GameWindow::GameWindow(GameController& controller, QWidget* parent)
    : QWidget(parent), controller_(controller), canvas_(new GameCanvas(controller, this)) {
  setWindowTitle("Hedgeloom");
  // The toolkit's own texts stay English; the game's texts come from its catalogs.
  setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
  setWindowFlag(Qt::FramelessWindowHint);
  canvas_->move(0, 0);
  canvas_->installEventFilter(this);
  // Window and canvas sizes can change one after the other in the same pass (collapsing resizes
  // both); the way the canvas is shown is picked once both are done.
  settle_.setSingleShot(true);
  settle_.setInterval(0);
  connect(&settle_, &QTimer::timeout, this, [this] { chooseHost(); });

  // Ctrl+Q quits from anywhere in the window, as the red dot does.
  auto* quitKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this);
  quitKey->setContext(Qt::WindowShortcut);
  connect(quitKey, &QShortcut::activated, this, [this] { quit(); });
  // Ctrl+Shift+E expands and collapses, as the green dot does (its tooltip names the key).
  auto* expandKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E), this);
  expandKey->setContext(Qt::WindowShortcut);
  connect(expandKey, &QShortcut::activated, this, [this] { controller_.toggleExpanded(); });

  stealth_ = new StealthSwitch(*this, *canvas_, controller_);

  controller_.windowRequests().attachHost(this);
  setSize(canvas_->width(), canvas_->height());
}

GameWindow::~GameWindow() {
  controller_.windowRequests().attachHost(nullptr);
}

QPoint GameWindow::mapFromCanvas(QPointF canvasPoint) const {
  if (stretched_) return view_->mapTo(this, view_->mapFromScene(canvasPoint));
  return canvas_->mapTo(this, canvasPoint.toPoint());
}

void GameWindow::setSize(int width, int height) {
  // A fixed size (the minimum equal to the maximum, in the X11 size hints and the Wayland
  // toplevel's sizes) tells tiling desktops (sway, i3) that this is a small window of its own
  // size, which they float instead of stretching it over a tile.
  setFixedSize(width, height);
}

std::optional<WindowSize> GameWindow::availableArea() const {
  const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
  if (!shown) return std::nullopt;
  const QSize area = shown->availableGeometry().size();
  return WindowSize{area.width(), area.height()};
}

void GameWindow::setAlwaysOnTop(bool value) {
  if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) == value) return;
  const bool shown = isVisible();
  // Changing a window flag hides the window; show it again where it was.
  setWindowFlag(Qt::WindowStaysOnTopHint, value);
  if (shown) show();
}

void GameWindow::startDrag() {
  QWindow* handle = windowHandle();
  if (handle && handle->startSystemMove()) return;
  // No interactive move from the window system (an X server without a window manager, or a
  // platform without one): the window follows the pointer itself. Where a program may not move
  // its window (Wayland) the moves are ignored and nothing else happens.
  if (manualDrag_) return;
  manualDrag_ = true;
  dragOffset_ = QCursor::pos() - pos();
  qApp->installEventFilter(this);
}

void GameWindow::quit() {
  if (quitHandler_) {
    quitHandler_();
    return;
  }
  close();
}

void GameWindow::closeEvent(QCloseEvent* event) {
  // The window manager's close and Ctrl+Q end the game the same way as the red dot. A quit
  // handler decides when the game ends (after its saves), so the window stays until then.
  if (quitHandler_) {
    event->ignore();
    quitHandler_();
    return;
  }
  QWidget::closeEvent(event);
  QCoreApplication::quit();
}

void GameWindow::comeForward(const std::string& token, std::function<void(bool)> done) {
  // Started again from the menu: the player wants the game itself.
  stealth_->setHidden(false);
  if (!controller_.expanded()) controller_.toggleExpanded();
  const QString platform = QGuiApplication::platformName();
  // Qt's Wayland plugin hands this token to the compositor with the next activation request.
  // Without one from a launcher the window asks for a token itself: the compositor then gives
  // the focus or marks the window by its own rule, where the plugin alone would do nothing.
  if (platform == QLatin1String("wayland")) {
    const std::optional<std::string> permission =
        token.empty()
            ? requestWaylandActivationToken(QGuiApplication::desktopFileName().toStdString())
            : token;
    if (permission) qputenv("XDG_ACTIVATION_TOKEN", QByteArray::fromStdString(*permission));
  }
  setWindowState(windowState() & ~Qt::WindowMinimized);
  show();
  raise();
  // On X11 the request carries the launcher's time (or the server's now), which window managers
  // with focus-stealing prevention weigh; the toolkit's own request would carry the time of the
  // last event this window saw, long ago.
  QWindow* handle = windowHandle();
  if (!(platform == QLatin1String("xcb") && handle && requestX11Activation(*handle, token))) {
    activateWindow();
  }
  if (!done) return;
  // The desktop answers by giving the window the keyboard, or not.
  auto* waiting = new QTimer(this);
  waiting->setInterval(kActivationPollMs);
  connect(waiting, &QTimer::timeout, this,
          [this, waiting, done = std::move(done), ticks = 0]() mutable {
            const bool active = isActiveWindow();
            if (!active && ++ticks * kActivationPollMs < kActivationPatienceMs) return;
            waiting->deleteLater();
            waiting->stop();
            // Refused (focus-stealing prevention, or a compositor's policy): the task bar or the
            // compositor marks the window instead.
            if (!active) QApplication::alert(this);
            done(active);
          });
  waiting->start();
}

void GameWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  fitCanvas();
}

void GameWindow::paintEvent(QPaintEvent* event) {
  // The page behind the canvas's rounded corners.
  QPainter(this).fillRect(event->rect(), palette::background);
}

bool GameWindow::eventFilter(QObject* watched, QEvent* event) {
  if (manualDrag_ &&
      (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonRelease)) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (event->type() == QEvent::MouseMove && (mouse->buttons() & Qt::LeftButton)) {
      move(mouse->globalPosition().toPoint() - dragOffset_);
    } else {
      manualDrag_ = false;
      qApp->removeEventFilter(this);
    }
  }
  if (watched == canvas_ && event->type() == QEvent::Resize) fitCanvas();
  return QWidget::eventFilter(watched, event);
}

void GameWindow::fitCanvas() {
  if (stretched_) {
    view_->setGeometry(rect());
    const QSizeF canvas = canvas_->size();
    if (!canvas.isEmpty()) {
      view_->scene()->setSceneRect(QRectF(QPointF(0, 0), canvas));
      // The same stretch as fitInView with IgnoreAspectRatio, without its 2 px margin.
      const QSize area = view_->viewport()->size();
      view_->resetTransform();
      view_->scale(area.width() / canvas.width(), area.height() / canvas.height());
      view_->horizontalScrollBar()->setValue(view_->horizontalScrollBar()->minimum());
      view_->verticalScrollBar()->setValue(view_->verticalScrollBar()->minimum());
      view_->viewport()->update();
    }
  }
  settle_.start();
}

void GameWindow::chooseHost() {
  const bool stretch = size() != canvas_->size();
  if (stretch == stretched_) return;
  // The control that had the keyboard keeps it across the move.
  const QPointer<QWidget> focused = canvas_->focusWidget();
  if (stretch) {
    hostStretched();
  } else {
    hostDirectly();
  }
  if (focused) focused->setFocus(Qt::OtherFocusReason);
  if (stretched_) static_cast<StretchView*>(view_)->announceFocus();
}

void GameWindow::hostStretched() {
  if (!view_) view_ = makeStretchView(this);
  canvas_->hide();
  // A proxy embeds only a widget without a parent.
  canvas_->setParent(nullptr);
  if (proxy_) {
    proxy_->setWidget(canvas_);
    proxy_->forgetKept();
  } else {
    proxy_ = new StretchedCanvasItem(palette::background);
    proxy_->setWidget(canvas_);
    view_->scene()->addItem(proxy_);
  }
  canvas_->show();
  stretched_ = true;
  view_->show();
  view_->setFocus(Qt::OtherFocusReason);
  fitCanvas();
}

void GameWindow::hostDirectly() {
  canvas_->hide();
  proxy_->setWidget(nullptr);
  canvas_->setParent(this);
  canvas_->move(0, 0);
  canvas_->show();
  stretched_ = false;
  view_->hide();
}

}  // namespace hedgeloom
