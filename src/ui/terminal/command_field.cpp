// SPDX-License-Identifier: GPL-3.0-or-later
// The command prompt: its tokens, its input line with a green caret, and its keys.
#include "ui/terminal/command_field.h"

#include <QApplication>
#include <QBasicTimer>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QTimer>
#include <QTimerEvent>
#include <memory>
#include <utility>

#include "core/l10n/l10n.h"
#include "core/util/text.h"
#include "ui/theme/paint_cache.h"
#include "ui/theme/stealth_theme.h"

namespace hedgeloom {

namespace {

constexpr int kHeight = 28;
constexpr int kInsetX = 8;
constexpr int kTokenGap = 8;
constexpr int kCornerRadius = 4;
constexpr double kBoxOpacity = 0.70;
constexpr int kCaretWidth = 2;
// The caret blinks at this half period.
constexpr int kBlinkMs = 500;
// The caret stops blinking (and stays shown) after this many blinks without typing, so an idle
// window left on screen all day does not repaint for it.
constexpr int kBlinksBeforeRest = 20;

// Hides Qt's own caret, which would be drawn in the text colour; the input paints a green one.
class NoCaretStyle : public QProxyStyle {
 public:
  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override {
    if (metric == PM_TextCursorWidth) return 0;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }
};

QLabel* promptToken(const char* text, QColor color, const QFont& font, QWidget* parent) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->setFont(font);
  QPalette colors = label->palette();
  colors.setColor(QPalette::WindowText, color);
  label->setPalette(colors);
  return label;
}

}  // namespace

// The input line: hands the prompt's keys to the field and draws a blinking green caret.
class PromptInput : public QLineEdit {
 public:
  PromptInput(CommandField& field, QWidget* parent) : QLineEdit(parent), field_(field) {
    style_ = std::make_unique<NoCaretStyle>();
    setStyle(style_.get());
    connect(this, &QLineEdit::cursorPositionChanged, this, [this] { wake(); });
    connect(this, &QLineEdit::textChanged, this, [this] { wake(); });
  }

 protected:
  bool event(QEvent* event) override {
    // Tab must be caught before Qt uses it to move the focus.
    if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
        // Focus never leaves the prompt; a held Tab completes once.
        if (!key->isAutoRepeat() && key->key() == Qt::Key_Tab) field_.handleKey(Qt::Key_Tab);
        return true;
      }
      // A held key is ordinary editing: holding Up steps the history once. A held PageUp keeps
      // scrolling, as in a terminal.
      const bool paging = key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown;
      if ((paging || !key->isAutoRepeat()) && field_.handleKey(key->key())) return true;
    }
    return QLineEdit::event(event);
  }

  void focusInEvent(QFocusEvent* event) override {
    QLineEdit::focusInEvent(event);
    wake();
  }

  void focusOutEvent(QFocusEvent* event) override {
    QLineEdit::focusOutEvent(event);
    blink_.stop();
    update();
  }

  void timerEvent(QTimerEvent* event) override {
    if (event->timerId() != blink_.timerId()) {
      QLineEdit::timerEvent(event);
      return;
    }
    caretShown_ = !caretShown_;
    if (caretShown_ && ++blinks_ >= kBlinksBeforeRest) blink_.stop();
    update(caretArea());
  }

  void paintEvent(QPaintEvent* event) override {
    QLineEdit::paintEvent(event);
    if (!hasFocus() || !caretShown_) return;
    QPainter painter(this);
    const QRect area = caretArea();
    painter.fillRect(QRect(area.center().x() - kCaretWidth / 2 + 1, area.top() + 2, kCaretWidth,
                           area.height() - 4),
                     palette::green);
  }

 private:
  // Around the caret; Qt's rectangle is wider than the caret and centred on it.
  QRect caretArea() const { return cursorRect(); }

  // Shows the caret at once and restarts its blinking (after typing or moving it).
  void wake() {
    caretShown_ = true;
    blinks_ = 0;
    if (hasFocus()) {
      blink_.start(kBlinkMs, this);
    } else {
      blink_.stop();
    }
    update();
  }

  CommandField& field_;
  std::unique_ptr<QProxyStyle> style_;
  QBasicTimer blink_;
  bool caretShown_ = true;
  int blinks_ = 0;
};

CommandField::CommandField(Actions actions, QWidget* parent)
    : QWidget(parent), actions_(std::move(actions)), input_(new PromptInput(*this, this)) {
  const QFont font = monoStyle({.size = 13}).font();
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(kInsetX, 0, kInsetX, 0);
  row->setSpacing(kTokenGap);
  row->addWidget(promptToken("pm", palette::green, font, this));
  row->addWidget(promptToken("~/jobs", palette::blue, font, this));
  row->addWidget(promptToken("$", palette::yellow, font, this));
  row->addWidget(input_, 1);

  input_->setObjectName("prompt");
  input_->setFont(font);
  // What the player types may hold joined emoji, which only a shaping font puts together.
  connect(input_, &QLineEdit::textChanged, this, [this, font](const QString& text) {
    const QFont shown = layoutFont(font, text);
    if (shown != input_->font()) input_->setFont(shown);
  });
  input_->setFrame(false);
  input_->setTextMargins(0, 0, 0, 0);
  QPalette colors = input_->palette();
  colors.setColor(QPalette::Base, Qt::transparent);
  colors.setColor(QPalette::Text, palette::bright);
  colors.setColor(QPalette::PlaceholderText, palette::faint);
  colors.setColor(QPalette::Highlight, withOpacity(palette::green, 0.30));
  colors.setColor(QPalette::HighlightedText, palette::bright);
  input_->setPalette(colors);
  retranslate();

  // A click on the tokens or the box still types into the input.
  setFocusProxy(input_);
  input_->setFocus();
  // Clicking a panel must not take the keys away from the prompt: focus that a click gives a
  // control of the same canvas that does not take text comes back to the input. It comes back
  // once the control's own focus change has finished: taken back from inside that change, the
  // input's focus would be announced first and the control's after it, and screen readers would
  // follow the control while the keys go to the input. Widgets that take the keys only when asked
  // (the log while it is read) keep them. Focus events are watched rather than the application's
  // focus: while the window stretches the canvas, the application's focus stays on the stretch
  // and the canvas moves its own.
  qApp->installEventFilter(this);
}

bool CommandField::clickTookFocus(const QWidget* widget) const {
  return widget->window() == window() && (widget->focusPolicy() & Qt::ClickFocus) &&
         !widget->testAttribute(Qt::WA_InputMethodEnabled);
}

CommandField::~CommandField() {
  // Destroying the children moves the focus; this half-destroyed field must not answer that.
  qApp->removeEventFilter(this);
}

bool CommandField::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn && watched != input_ && watched->isWidgetType() &&
      clickTookFocus(static_cast<QWidget*>(watched))) {
    QTimer::singleShot(0, input_, [this] {
      QWidget* now = window()->focusWidget();
      if (now && now != input_ && clickTookFocus(now)) input_->setFocus(Qt::OtherFocusReason);
    });
  }
  return QWidget::eventFilter(watched, event);
}

QLineEdit* CommandField::input() const {
  return input_;
}

void CommandField::retranslate() {
  input_->setPlaceholderText(QString::fromStdString(msg("ui_hint_desktop")));
  // What screen readers call the input.
  input_->setAccessibleName(QString::fromStdString(msg("a11y_command")));
}

QSize CommandField::sizeHint() const {
  return {504, kHeight};
}

void CommandField::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(withOpacity(palette::field, kBoxOpacity));
  drawRoundedPanel(painter, rect(), kCornerRadius, event->region());
}

void CommandField::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  input_->setFocus();
}

bool CommandField::handleKey(int key) {
  switch (key) {
    case Qt::Key_Tab:
      if (actions_.autocomplete) replaceText(actions_.autocomplete(input_->text().toStdString()));
      return true;
    case Qt::Key_Up:
      if (actions_.historyUp) replaceText(actions_.historyUp());
      return true;
    case Qt::Key_Down:
      if (actions_.historyDown) replaceText(actions_.historyDown());
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      submit();
      return true;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      if (actions_.scrollLog) actions_.scrollLog(key == Qt::Key_PageUp ? -1 : 1);
      return true;
    case kReviewKey:
      if (actions_.reviewLog) actions_.reviewLog();
      return true;
    case kTabKey:
      if (actions_.walkTab) actions_.walkTab();
      return true;
    default:
      return false;
  }
}

void CommandField::replaceText(const std::optional<std::string>& text) {
  if (!text) return;
  input_->setText(QString::fromStdString(*text));
  input_->end(false);
}

void CommandField::submit() {
  const std::string line = input_->text().toStdString();
  if (trim(line).empty()) return;
  input_->clear();
  // The command may rebuild the window and take this field with it.
  QPointer<CommandField> alive(this);
  if (actions_.run) actions_.run(line);
  if (alive && isVisible()) input_->setFocus();
}

}  // namespace hedgeloom
