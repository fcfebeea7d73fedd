// SPDX-License-Identifier: GPL-3.0-or-later
// The theme's tooltip window: box, shadow, text lines, placement and the events that hide it.
#include "ui/theme/theme_tip.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <vector>

#include "ui/theme/stealth_theme.h"

namespace hedgeloom {

namespace {

// Room around the box: the shadow spreads by its blur and sits lower by its offset.
constexpr QMargins kShadowMargins{
    ThemeTip::kShadowBlur, ThemeTip::kShadowBlur - ThemeTip::kShadowOffsetY, ThemeTip::kShadowBlur,
    ThemeTip::kShadowBlur + ThemeTip::kShadowOffsetY};

QFont tipFont() {
  return monoStyle({.size = ThemeTip::kTextSize, .weight = 400}).font();
}

double lineStep() {
  return ThemeTip::kTextSize * ThemeTip::kLineHeight;
}

// Three box blurs of the alpha channel, close to a Gaussian with a deviation of half the blur.
void blurAlpha(std::vector<int>& alpha, int width, int height) {
  constexpr int kRadius = ThemeTip::kShadowBlur / 2 - 1;
  constexpr int kWindow = 2 * kRadius + 1;
  std::vector<int> line;
  auto pass = [&](int count, int length, auto at) {
    line.resize(static_cast<size_t>(length));
    for (int n = 0; n < count; ++n) {
      int sum = 0;
      for (int i = -kRadius; i <= kRadius; ++i) sum += (i >= 0 && i < length) ? at(n, i) : 0;
      for (int i = 0; i < length; ++i) {
        line[static_cast<size_t>(i)] = sum / kWindow;
        const int leaving = i - kRadius;
        const int entering = i + kRadius + 1;
        if (leaving >= 0) sum -= at(n, leaving);
        if (entering < length) sum += at(n, entering);
      }
      for (int i = 0; i < length; ++i) at(n, i) = line[static_cast<size_t>(i)];
    }
  };
  auto horizontal = [&](int row, int x) -> int& {
    return alpha[static_cast<size_t>(row) * width + x];
  };
  auto vertical = [&](int column, int y) -> int& {
    return alpha[static_cast<size_t>(y) * width + column];
  };
  for (int round = 0; round < 3; ++round) {
    pass(height, width, horizontal);
    pass(width, height, vertical);
  }
}

QPointer<ThemeTip>& current() {
  static QPointer<ThemeTip> tip;
  return tip;
}

}  // namespace

ThemeTip::ThemeTip()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::BypassGraphicsProxyWidget |
                           Qt::WindowTransparentForInput) {
  setAttribute(Qt::WA_TranslucentBackground);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFont(tipFont());
  hideTimer_.setSingleShot(true);
  hideTimer_.setInterval(kTooltipShowMs);
  connect(&hideTimer_, &QTimer::timeout, this, &ThemeTip::dismiss);
}

ThemeTip& ThemeTip::instance() {
  QPointer<ThemeTip>& tip = current();
  if (!tip) tip = new ThemeTip;
  return *tip;
}

void ThemeTip::showText(QPoint anchor, const QString& text, QWidget* owner, QRect area,
                        Placement placement) {
  if (text.isEmpty() || !owner) {
    hideText();
    return;
  }
  ThemeTip& tip = instance();
  tip.owner_ = owner;
  tip.area_ = area;
  tip.setText(text);
  tip.place(anchor, placement);
  if (!tip.isVisible()) {
    qApp->installEventFilter(&tip);
    tip.show();
  }
  tip.hideTimer_.start();
}

void ThemeTip::hideText() {
  if (ThemeTip* tip = current()) tip->dismiss();
}

ThemeTip* ThemeTip::shown() {
  ThemeTip* tip = current();
  return tip && tip->isVisible() ? tip : nullptr;
}

QRect ThemeTip::boxRect() const {
  return QRect(QPoint(kShadowMargins.left(), kShadowMargins.top()), boxSize_);
}

void ThemeTip::setText(const QString& text) {
  if (text == text_ && !boxSize_.isEmpty()) return;
  text_ = text;
  lines_ = text.split(QLatin1Char('\n'));
  setFont(layoutFont(tipFont(), text));
  const QFontMetricsF metrics(font());
  double widest = 0;
  for (const QString& line : lines_) widest = std::max(widest, metrics.horizontalAdvance(line));
  boxSize_ = QSize(2 * kPaddingX + static_cast<int>(std::ceil(widest)),
                   2 * kPaddingY + static_cast<int>(std::ceil(lines_.size() * lineStep())));
  resize(boxSize_.grownBy(kShadowMargins));
  update();
}

void ThemeTip::place(QPoint anchor, Placement placement) {
  QPoint box = placement == Placement::belowPointer
                   ? anchor + kPointerOffset
                   : QPoint(anchor.x() - boxSize_.width() / 2, anchor.y() - boxSize_.height());
  // Kept on the screen: a long tip near an edge would otherwise be cut off.
  const QScreen* screen = QGuiApplication::screenAt(anchor);
  if (!screen && owner_) screen = owner_->screen();
  if (screen) {
    const QRect room = screen->availableGeometry();
    box.setX(std::clamp(box.x(), room.left(),
                        std::max(room.left(), room.right() + 1 - boxSize_.width())));
    if (placement == Placement::belowPointer && box.y() + boxSize_.height() > room.bottom() + 1) {
      box.setY(anchor.y() - boxSize_.height() - 4);
    }
    box.setY(std::max(room.top(), box.y()));
  }
  move(box - QPoint(kShadowMargins.left(), kShadowMargins.top()));
}

void ThemeTip::dismiss() {
  hideTimer_.stop();
  qApp->removeEventFilter(this);
  owner_ = nullptr;
  hide();
}

bool ThemeTip::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::Wheel:
    case QEvent::WindowDeactivate:
      dismiss();
      break;
    case QEvent::Leave:
    case QEvent::Hide:
      if (watched == owner_) dismiss();
      break;
    case QEvent::MouseMove:
      if (watched == owner_ && !area_.isEmpty() &&
          !area_.contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
        dismiss();
      }
      break;
    default:
      break;
  }
  // The owner went away without a word.
  if (isVisible() && !owner_) dismiss();
  return false;
}

const QImage& ThemeTip::shadow() {
  if (shadow_.size() == size()) return shadow_;
  const int width = this->width();
  const int height = this->height();
  QImage shape(size(), QImage::Format_Alpha8);
  shape.fill(0);
  {
    QPainter painter(&shape);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, static_cast<int>(std::lround(255 * kShadowOpacity))));
    painter.drawRoundedRect(QRectF(boxRect().translated(0, kShadowOffsetY)), kRadius, kRadius);
  }
  std::vector<int> alpha(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    const uchar* row = shape.constScanLine(y);
    for (int x = 0; x < width; ++x) alpha[static_cast<size_t>(y) * width + x] = row[x];
  }
  blurAlpha(alpha, width, height);
  shadow_ = QImage(size(), QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(shadow_.scanLine(y));
    for (int x = 0; x < width; ++x)
      row[x] = qRgba(0, 0, 0, alpha[static_cast<size_t>(y) * width + x]);
  }
  return shadow_;
}

void ThemeTip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.fillRect(rect(), Qt::transparent);
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter.drawImage(0, 0, shadow());

  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const QRectF box(boxRect());
  painter.setPen(QPen(palette::frame, 1));
  painter.setBrush(palette::tooltip);
  painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), kRadius - 0.5, kRadius - 0.5);

  // Each line sits in the middle of its own line height.
  const QFontMetricsF metrics(font());
  const double step = lineStep();
  const double lead = (step - (metrics.ascent() + metrics.descent())) / 2;
  painter.setPen(palette::bright);
  double top = box.top() + kPaddingY;
  for (const QString& line : lines_) {
    painter.drawText(QPointF(box.left() + kPaddingX, top + lead + metrics.ascent()), line);
    top += step;
  }
}

}  // namespace hedgeloom
