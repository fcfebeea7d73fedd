// SPDX-License-Identifier: GPL-3.0-or-later
// The theme's tooltip window: box, shadow, text lines, placement and the events that hide it.
#include "ui/theme/theme_tip.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "ui/platform/compositing.h"
#include "ui/theme/emoji_bitmaps.h"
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
  // The window is odd so that it centres on its pixel: a blur of 20 would give radius 9 and window
  // 19.
  constexpr int kRadius = ThemeTip::kShadowBlur / 2 - 1;
  constexpr int kWindow = 2 * kRadius + 1;
  std::vector<int> line;
  // Blurs `count` lines of `length` values each. `at(n, i)` returns a reference to value i of line
  // n, so the same code serves rows and columns.
  auto pass = [&](int count, int length, auto at) {
    line.resize(static_cast<size_t>(length));
    for (int n = 0; n < count; ++n) {
      int sum = 0;
      // The sum for the window around position 0; positions beyond the ends count as zero, so the
      // shadow fades out at the image's edge.
      for (int i = -kRadius; i <= kRadius; ++i) sum += (i >= 0 && i < length) ? at(n, i) : 0;
      for (int i = 0; i < length; ++i) {
        // Results go to `line` first, because values behind i are still needed unblurred when they
        // leave the window. Sliding the sum by one value out and one in keeps the cost per pixel
        // the same for any radius.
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

// `line` in `font` laid out with the emoji face for emoji that a text face would draw as text, or
// none when it has no such emoji.
std::unique_ptr<QTextLayout> emojiLayout(const QFont& font, const QString& line) {
  QList<QTextLayout::FormatRange> emoji = emojiPresentationRanges(font, line);
  if (emoji.isEmpty()) return nullptr;
  auto layout = std::make_unique<QTextLayout>(line, font);
  layout->setFormats(emoji);
  layout->beginLayout();
  // The width is far beyond any tip, so the text stays on one line and callers can read it as
  // lineAt(0).
  layout->createLine().setLineWidth(1e6);
  layout->endLayout();
  return layout;
}

// The one tip, held weakly: the pointer turns null when the window is deleted, and instance() then
// makes another.
QPointer<ThemeTip>& current() {
  static QPointer<ThemeTip> tip;
  return tip;
}

}  // namespace

ThemeTip::ThemeTip(bool composited)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::BypassGraphicsProxyWidget |
                           Qt::WindowTransparentForInput),
      composited_(composited) {
  // Without a compositor a translucent window is black where it is not opaque: the tip is then
  // the box alone, square and opaque.
  if (composited_) setAttribute(Qt::WA_TranslucentBackground);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFont(tipFont());
  hideTimer_.setSingleShot(true);
  hideTimer_.setInterval(kTooltipShowMs);
  connect(&hideTimer_, &QTimer::timeout, this, &ThemeTip::dismiss);
}

ThemeTip& ThemeTip::instance() {
  QPointer<ThemeTip>& tip = current();
  // A window's translucency is fixed when it is made: a compositor that started or stopped since
  // the last tip needs a new window.
  const bool composited = compositorRunning();
  if (tip && tip->composited_ != composited) {
    // Dismissed first, so that the timer and the event filter are off before the window goes.
    // Deleting it clears `tip`, which makes the next check create the replacement.
    tip->dismiss();
    delete tip.data();
  }
  if (!tip) tip = new ThemeTip(composited);
  return *tip;
}

void ThemeTip::showText(QPoint anchor, const QString& text, QWidget* owner, QRect area,
                        Placement placement) {
  if (text.isEmpty() || !owner) {
    hideText();
    return;
  }
  ThemeTip& tip = instance();
  // The order matters: place() needs the box size that setText() works out, and falls back to the
  // owner's screen when the anchor is on none.
  tip.owner_ = owner;
  tip.area_ = area;
  tip.setText(text);
  tip.place(anchor, placement);
  // A tip already showing only changes its text and place; its event filter is in place until
  // dismiss() removes it.
  if (!tip.isVisible()) {
    qApp->installEventFilter(&tip);
    tip.show();
  }
  // Starting again restarts the countdown, so a changed tip gets its full time.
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
  return QRect(QPoint(margins().left(), margins().top()), boxSize_);
}

QMargins ThemeTip::margins() const {
  return composited_ ? kShadowMargins : QMargins();
}

void ThemeTip::setText(const QString& text) {
  // The size check lets the first call through even when the text equals the initial `text_`.
  if (text == text_ && !boxSize_.isEmpty()) return;
  text_ = text;
  lines_ = text.split(QLatin1Char('\n'));
  // The font is chosen for the whole text, so one line with joined emoji gives every line the
  // shaping font.
  setFont(layoutFont(tipFont(), text));
  const QFontMetricsF metrics(font());
  double widest = 0;
  for (const QString& line : lines_) {
    // Measured by the same layout that paintEvent draws with, so the box fits what is painted.
    const std::unique_ptr<QTextLayout> emoji = emojiLayout(font(), line);
    widest = std::max(
        widest, emoji ? emoji->lineAt(0).naturalTextWidth() : metrics.horizontalAdvance(line));
  }
  // Rounded up so that no glyph loses a fraction of a pixel: a widest line of 100.2 takes 101
  // pixels between the paddings.
  boxSize_ = QSize(2 * kPaddingX + static_cast<int>(std::ceil(widest)),
                   2 * kPaddingY + static_cast<int>(std::ceil(lines_.size() * lineStep())));
  resize(boxSize_.grownBy(margins()));
  update();
}

void ThemeTip::place(QPoint anchor, Placement placement) {
  // Any other placement centres the box over the anchor with its bottom edge there: a 100 by 30
  // box at anchor (200, 300) starts at (150, 270).
  QPoint box = placement == Placement::belowPointer
                   ? anchor + kPointerOffset
                   : QPoint(anchor.x() - boxSize_.width() / 2, anchor.y() - boxSize_.height());
  // Kept on the screen: a long tip near an edge would otherwise be cut off.
  const QScreen* screen = QGuiApplication::screenAt(anchor);
  if (!screen && owner_) screen = owner_->screen();
  if (screen) {
    const QRect room = screen->availableGeometry();
    // QRect::right() is the last pixel inside, hence the + 1: on a screen from 0 to 1919 a box 300
    // wide starts at 1620 at most. The inner max keeps the clamp's bounds in order when the box is
    // wider than the screen; its left end then stays visible.
    box.setX(std::clamp(box.x(), room.left(),
                        std::max(room.left(), room.right() + 1 - boxSize_.width())));
    // A tip that would run off the bottom flips above the pointer with a 4 pixel gap; pushing it
    // up instead could put it under the pointer.
    if (placement == Placement::belowPointer && box.y() + boxSize_.height() > room.bottom() + 1) {
      box.setY(anchor.y() - boxSize_.height() - 4);
    }
    // Applied last, so the top edge wins when the tip fits neither below nor above.
    box.setY(std::max(room.top(), box.y()));
  }
  // `box` is where the visible box goes; the window starts further up and left by the shadow's
  // margins.
  move(box - QPoint(margins().left(), margins().top()));
}

// Undoes what showText() set up and can be called again without effect. The filter goes before
// hide(), so the tip's own hide event does not come back through eventFilter().
void ThemeTip::dismiss() {
  hideTimer_.stop();
  qApp->removeEventFilter(this);
  owner_ = nullptr;
  hide();
}

// Installed on the application while the tip shows, so it sees the events of all widgets, not just
// the owner's. It returns false throughout: the click or key that hides the tip still reaches its
// target.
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
      // `area_` is in the owner's coordinates, like the event's position. An empty area means the
      // whole owner, where only leaving it counts.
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
  // The picture depends on the window's size alone, so a new text of the same size reuses it.
  if (shadow_.size() == size()) return shadow_;
  const int width = this->width();
  const int height = this->height();
  QImage shape(size(), QImage::Format_Alpha8);
  shape.fill(0);
  {
    // The inner block ends the painter before the pixels are read back.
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
  // The shadow is black, so its premultiplied colour channels are zero at any alpha and the
  // blurred values can be written as they are.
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
  const QRectF box(boxRect());
  if (composited_) {
    paintShadowedBox(painter, box);
  } else {
    QColor fill = palette::tooltip;
    // The palette's tooltip colour is slightly translucent, which this window cannot show.
    fill.setAlpha(255);
    painter.fillRect(rect(), fill);
    painter.setPen(QPen(palette::frame, 1));
    painter.setBrush(Qt::NoBrush);
    // A one pixel outline reaches one pixel past the rectangle's width and height, so it is drawn
    // one smaller to stay inside the window.
    painter.drawRect(boxRect().adjusted(0, 0, -1, -1));
  }
  painter.setRenderHint(QPainter::TextAntialiasing);
  // Each line sits in the middle of its own line height.
  const QFontMetricsF metrics(font());
  const double step = lineStep();
  // With a step of 18 and glyphs 16 high, one pixel goes above and one below. The value is
  // negative when the glyphs are taller than the step.
  const double lead = (step - (metrics.ascent() + metrics.descent())) / 2;
  painter.setPen(palette::bright);
  double top = box.top() + kPaddingY;
  for (const QString& line : lines_) {
    const double baseline = top + lead + metrics.ascent();
    if (const std::unique_ptr<QTextLayout> emoji = emojiLayout(font(), line)) {
      // A layout is placed by its top and drawText by its baseline; taking off the layout's own
      // ascent puts both on the same baseline.
      emoji->draw(&painter, QPointF(box.left() + kPaddingX, baseline - emoji->lineAt(0).ascent()));
    } else {
      painter.drawText(QPointF(box.left() + kPaddingX, baseline), line);
    }
    top += step;
  }
}

void ThemeTip::paintShadowedBox(QPainter& painter, const QRectF& box) {
  painter.save();
  // Source mode replaces the pixels, alpha included; painting transparent over them in the usual
  // mode would change nothing.
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.fillRect(rect(), Qt::transparent);
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter.drawImage(0, 0, shadow());
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(palette::frame, 1));
  painter.setBrush(palette::tooltip);
  // The half pixel inset centres the one pixel outline on whole pixels, which keeps its straight
  // edges sharp and inside the box; the radius shrinks by the same half.
  painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), kRadius - 0.5, kRadius - 0.5);
  painter.restore();
}

}  // namespace hedgeloom
