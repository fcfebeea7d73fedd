// SPDX-License-Identifier: GPL-3.0-or-later
// The hide key, hiding by itself, and coming back.
#include "ui/shell/stealth_switch.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QShortcut>

#include "app/controller/game_controller.h"
#include "core/l10n/l10n.h"
#include "ui/platform/global_hide_key.h"
#include "ui/shell/game_canvas.h"
#include "ui/shell/stealth_cover.h"

namespace hedgeloom {

namespace {

// The window's title while the game shows and while it hides (task bars and window lists show
// it, screen readers name the window by it).
const char* const kGameTitle = "Hedgeloom";
const char* const kHiddenTitle = "proc-monitor";

bool isInput(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    // Text an input method commits (composed letters, a desktop's input method engine) reaches
    // the command field without a key press.
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
      return true;
    default:
      return false;
  }
}

}  // namespace

StealthSwitch::StealthSwitch(QWidget& window, GameCanvas& canvas, GameController& controller)
    : QObject(&window), window_(window), canvas_(canvas), controller_(controller) {
  // Ctrl+Shift+G, beside Ctrl+Shift+E (expand) in the help's list of keys: no line edit uses it,
  // and the Shift keeps it clear of Ctrl+G, which terminals and editors take for themselves.
  auto* key = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_G), &window_);
  key->setContext(Qt::WindowShortcut);
  connect(key, &QShortcut::activated, this, [this] { toggle(); });
  lastInputAt_ = controller_.now();
  qApp->installEventFilter(this);
  connect(&controller_, &GameController::changed, this, [this] { onGameChanged(); });
}

StealthSwitch::~StealthSwitch() {
  qApp->removeEventFilter(this);
}

bool StealthSwitch::hidden() const {
  return canvas_.covered();
}

void StealthSwitch::setHidden(bool hidden) {
  if (hidden == canvas_.covered() || switching_) return;
  // Bringing the body back may tell the game about it, which runs onGameChanged before this
  // returns: the idle time starts again first.
  switching_ = true;
  hiddenByBlur_ = false;
  lastInputAt_ = controller_.now();
  canvas_.setCovered(hidden);
  window_.setWindowTitle(QString::fromLatin1(hidden || disguised_ ? kHiddenTitle : kGameTitle));
  switching_ = false;
}

void StealthSwitch::setDisguised(bool disguised) {
  disguised_ = disguised;
  window_.setWindowTitle(QString::fromLatin1(hidden() || disguised_ ? kHiddenTitle : kGameTitle));
}

StealthSwitch::GlobalKey StealthSwitch::grabGlobally() {
  globalKey_ = std::make_unique<GlobalHideKey>([this] { toggle(); });
  switch (globalKey_->outcome()) {
    case GlobalHideKey::Outcome::grabbed:
      return GlobalKey::grabbed;
    case GlobalHideKey::Outcome::heldElsewhere:
      return GlobalKey::heldElsewhere;
    case GlobalHideKey::Outcome::unsupported:
      break;
  }
  globalKey_.reset();
  return GlobalKey::unavailable;
}

void StealthSwitch::onGameChanged() {
  const StealthSettings& settings = controller_.ctx().stealth;
  const TimeMs now = controller_.now();
  if (settings.idleSeconds > 0 && !hidden() && now - lastInputAt_ >= settings.idleSeconds * 1000) {
    setHidden(true);
  }
  // Nothing is counted while notifications are off. They are turned on in the window, which then
  // has the focus: the first count after that is taken while nothing may be sent.
  if (!settings.notify) return;
  const bool allowed = !window_.isActiveWindow() && !hidden();
  if (const std::optional<std::string> text =
          notices_.next(quietCounts(controller_.state(), now), now, allowed, L10n::lang())) {
    notifier_.show(QString::fromStdString(*text));
  }
}

bool StealthSwitch::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // Seen by the application-wide filter, before the window itself.
  if (watched == &window_ && (type == QEvent::WindowActivate || type == QEvent::WindowDeactivate)) {
    const StealthSettings& settings = controller_.ctx().stealth;
    if (type == QEvent::WindowDeactivate && settings.onBlur && !hidden()) {
      setHidden(true);
      hiddenByBlur_ = true;
    } else if (type == QEvent::WindowActivate && hiddenByBlur_) {
      setHidden(false);
    }
    return false;
  }
  if (!isInput(type) || !watched->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(watched);
  if (widget->window() != &window_) return false;
  lastInputAt_ = controller_.now();
  if (type == QEvent::KeyPress && hidden() && controller_.ctx().stealth.anyKey) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool modifierOnly = key->key() == Qt::Key_Shift || key->key() == Qt::Key_Control ||
                              key->key() == Qt::Key_Alt || key->key() == Qt::Key_Meta;
    if (!modifierOnly) {
      // The key only brings the game back; it types nothing into it.
      setHidden(false);
      return true;
    }
  }
  return false;
}

}  // namespace hedgeloom
