// SPDX-License-Identifier: GPL-3.0-or-later
// The field as one painted widget: a tile per plot, eight to a row, with hover tips and clicks.
#include "ui/views/plot_grid.h"

#include <QHash>
#include <QHelpEvent>
#include <QImage>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "app/controller/game_controller.h"
#include "core/content/soils.h"
#include "core/garden/field.h"
#include "core/garden/soil.h"
#include "present/plot_face.h"
#include "present/plot_tip.h"
#include "ui/theme/paint_cache.h"
#include "ui/theme/stealth_theme.h"
#include "ui/theme/theme_tip.h"
#include "ui/views/plot_click.h"
#include "ui/views/plot_decoration.h"
#include "ui/views/q_text.h"

namespace hedgeloom {

namespace {

// Sizes inside a tile grow with the tile (k = tile / 34), within these limits.
constexpr double kScale = PlotGrid::kTile / 34.0;
double limited(double value, double low, double high) {
  return std::clamp(value, low, high);
}
const double kCropSize = limited(13 * kScale, 11, 22);
const double kSlotNumberSize = limited(7 * kScale, 7, 11);
const double kPipSize = limited(5 * kScale, 5, 8);
const double kDotSize = limited(9 * kScale, 8, 14);
constexpr double kCaptionSize = 6;
constexpr double kBarHeight = 2;
constexpr double kBarWidthShare = 0.78;
constexpr double kContentTop = 3;
constexpr double kBackdropSize = 20;
constexpr double kBackdropScale = 1.15;
constexpr double kBackdropOpacity = 0.20;

constexpr QColor kGrowing{0xA3, 0x71, 0xF7};
constexpr QColor kObstacleNumber{0x8B, 0x69, 0x14};
constexpr QColor kExhaustedGlow{0x50, 0x28, 0x28, 46};
constexpr int kExhaustedBlur = 8;

// The fonts of a tile, made once.
struct TileFonts {
  QFont crop = emojiStyle(kCropSize).font();
  QFont hand = emojiStyle(kCropSize / 2).font();
  QFont backdrop = emojiStyle(kBackdropSize * kBackdropScale).font();
  QFont number = monoStyle({.size = kSlotNumberSize}).font();
  QFont caption = monoStyle({.size = kCaptionSize}).font();
  QFont captionEmoji = emojiStyle(kCaptionSize).font();
  QFont dot = monoStyle({.size = kDotSize}).font();
};

const TileFonts& tileFonts() {
  static const TileFonts fonts;
  return fonts;
}

// Device pixels per logical pixel, so kept images stay sharp when the canvas is stretched.
qreal deviceRatio(const QPainter& painter) {
  const QTransform transform = painter.deviceTransform();
  return std::max({std::abs(transform.m11()), std::abs(transform.m22()), 1e-3});
}

// A soil emoji with its colours muted towards grey, drawn once per soil and resolution.
const QImage& mutedEmoji(const std::string& emoji, qreal ratio) {
  static QHash<QString, QImage> cache;
  const QString key = q(emoji) + QLatin1Char('@') + QString::number(ratio);
  auto found = cache.constFind(key);
  if (found != cache.constEnd()) return *found;

  const double side = kBackdropSize * kBackdropScale + 4;
  const int pixels = static_cast<int>(std::ceil(side * ratio));
  QImage image(pixels, pixels, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    painter.scale(ratio, ratio);
    drawTextDirect(painter, QRectF(0, 0, side, side), Qt::AlignCenter, q(emoji),
                   tileFonts().backdrop, Qt::white);
  }
  // Rows give the output red, green and blue from the input red, green and blue.
  constexpr double m[3][3] = {
      {0.6375, 0.1788, 0.0181}, {0.0532, 0.7631, 0.0181}, {0.0532, 0.1788, 0.5804}};
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = line[x];
      const double r = qRed(p), g = qGreen(p), b = qBlue(p);
      auto channel = [&](int row) {
        return std::clamp(
            static_cast<int>(std::lround(m[row][0] * r + m[row][1] * g + m[row][2] * b)), 0, 255);
      };
      line[x] = qRgba(channel(0), channel(1), channel(2), qAlpha(p));
    }
  }
  image.setDevicePixelRatio(ratio);
  return *cache.insert(key, image);
}

// A soft dark shadow around a tile, blurred once with three box passes (close to a Gaussian).
const QImage& exhaustedGlow() {
  static const QImage glow = [] {
    const int margin = 2 * kExhaustedBlur;
    const int side = PlotGrid::kTile + 2 * margin;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
      QPainter painter(&image);
      painter.setRenderHint(QPainter::Antialiasing);
      painter.setPen(Qt::NoPen);
      painter.setBrush(kExhaustedGlow);
      painter.drawRoundedRect(QRectF(margin, margin, PlotGrid::kTile, PlotGrid::kTile),
                              PlotGrid::kTileRadius, PlotGrid::kTileRadius);
    }
    const int radius = kExhaustedBlur / 2 - 1;
    std::vector<uint32_t> buffer(static_cast<size_t>(side));
    auto pass = [&](bool horizontal) {
      for (int line = 0; line < side; ++line) {
        auto at = [&](int i) -> QRgb& {
          return horizontal ? reinterpret_cast<QRgb*>(image.scanLine(line))[i]
                            : reinterpret_cast<QRgb*>(image.scanLine(i))[line];
        };
        // A running sum over the window [i - radius, i + radius], clipped to the line.
        int sum[4] = {0, 0, 0, 0};
        auto add = [&](int j, int sign) {
          const QRgb p = at(j);
          sum[0] += sign * qRed(p), sum[1] += sign * qGreen(p), sum[2] += sign * qBlue(p),
              sum[3] += sign * qAlpha(p);
        };
        for (int j = 0; j < std::min(side, radius); ++j) add(j, 1);
        for (int i = 0; i < side; ++i) {
          if (i + radius < side) add(i + radius, 1);
          if (i - radius - 1 >= 0) add(i - radius - 1, -1);
          // Divided by the full window: the edges fade as if the outside were transparent.
          const int window = 2 * radius + 1;
          buffer[static_cast<size_t>(i)] =
              qRgba(sum[0] / window, sum[1] / window, sum[2] / window, sum[3] / window);
        }
        for (int i = 0; i < side; ++i) at(i) = buffer[static_cast<size_t>(i)];
      }
    };
    for (int round = 0; round < 3; ++round) {
      pass(true);
      pass(false);
    }
    return image;
  }();
  return glow;
}

void paintGlow(QPainter& painter, const QRectF& tile, PlotGlow glow) {
  const double margin = 2 * kExhaustedBlur;
  const QRectF area = tile.adjusted(-margin, -margin, margin, margin);
  const bool blessed = glow == PlotGlow::blessed;
  drawCachedShape(painter, area,
                  blessed ? QStringLiteral("glow-blessed") : QStringLiteral("glow-exhausted"),
                  [&](QPainter& shape) {
                    if (blessed) {
                      shape.setPen(Qt::NoPen);
                      shape.setBrush(withOpacity(palette::yellow, 0.25));
                      shape.drawRoundedRect(tile.adjusted(-1, -1, 1, 1), PlotGrid::kTileRadius + 1,
                                            PlotGrid::kTileRadius + 1);
                    } else {
                      shape.drawImage(area.topLeft(), exhaustedGlow());
                    }
                  });
}

void paintBackground(QPainter& painter, const QRectF& tile, const SlotDecoration& decoration) {
  QLinearGradient gradient;
  if (decoration.obstacleBands) {
    gradient = QLinearGradient(tile.topLeft(), tile.bottomRight());
    gradient.setColorAt(0, decoration.top);
    gradient.setColorAt(0.35, decoration.bottom);
    gradient.setColorAt(0.35 + 1e-6, decoration.top);
    gradient.setColorAt(1, decoration.bottom);
  } else {
    gradient = QLinearGradient(tile.left() + 0.4 * tile.width(), tile.top(),
                               tile.left() + 0.6 * tile.width(), tile.bottom());
    gradient.setColorAt(0, decoration.top);
    gradient.setColorAt(1, decoration.bottom);
  }
  painter.setPen(QPen(decoration.border, 1));
  painter.setBrush(gradient);
  painter.drawRoundedRect(tile.adjusted(0.5, 0.5, -0.5, -0.5), PlotGrid::kTileRadius - 0.5,
                          PlotGrid::kTileRadius - 0.5);
}

// The tile's box: background and hover light, kept as an image per look, since large
// antialiased fills are the slowest part of a repaint.
void paintBox(QPainter& painter, const QRectF& tile, const SlotDecoration& decoration,
              bool hovered) {
  // The three colours' bits and the two flags, made for every repaint of a tile.
  QString key = QStringLiteral("tile:");
  for (const QColor& color : {decoration.border, decoration.top, decoration.bottom}) {
    const QRgb rgba = color.rgba();
    key += QChar(static_cast<char16_t>(rgba >> 16));
    key += QChar(static_cast<char16_t>(rgba & 0xFFFF));
  }
  key += QChar(u'0' + (decoration.obstacleBands ? 1 : 0) + (hovered ? 2 : 0));
  drawCachedShape(painter, tile, key, [&](QPainter& shape) {
    paintBackground(shape, tile, decoration);
    if (hovered) {
      shape.setPen(Qt::NoPen);
      shape.setBrush(withOpacity(palette::bright, 0.06));
      shape.drawRoundedRect(tile, PlotGrid::kTileRadius, PlotGrid::kTileRadius);
    }
  });
}

// Paints tile `index` inside `dirty` (what lies outside it is left out or clipped away).
void paintTile(QPainter& painter, const QRectF& tile, const GameState& state, int64_t index,
               TimeMs now, bool hovered, const QRect& dirty) {
  const auto seen = [&dirty](const QRectF& box) { return dirty.intersects(box.toAlignedRect()); };
  const PlotSlot& plot = state.slots[static_cast<size_t>(index)];
  const PlotFace face = plotFace(state, index, now);
  const bool obstacle = plot.type == SlotType::obstacle;
  const SlotDecoration decoration =
      slotDecoration(plot.moodId, face.pests, face.ready, plot.soilId, obstacle);
  const TileFonts& fonts = tileFonts();

  paintBox(painter, tile, decoration, hovered);

  if (plot.type == SlotType::empty) {
    const QImage& backdrop = mutedEmoji(getSoil(plot).emoji, deviceRatio(painter));
    const QSizeF size = backdrop.deviceIndependentSize();
    painter.setOpacity(kBackdropOpacity);
    painter.drawImage(
        QPointF(tile.center().x() - size.width() / 2, tile.center().y() - size.height() / 2),
        backdrop);
    painter.setOpacity(0.45);
    drawCachedText(painter, tile, Qt::AlignCenter, q(face.symbol), fonts.dot, palette::dim);
    painter.setOpacity(1);
    const MoodPip pip = moodPip(getMood(plot).id, kPipSize);
    pip.paint(painter, QPointF(tile.right() - 2 - kPipSize, tile.bottom() - 2 - kPipSize));
  } else {
    // Symbol, bar and caption stacked from the top, centred.
    double y = tile.top() + kContentTop;
    const QRectF symbolBox(tile.left(), y, tile.width(), kCropSize);
    if (seen(symbolBox)) {
      drawCachedText(painter, symbolBox, Qt::AlignCenter, q(face.symbol), fonts.crop, Qt::white);
    }
    if (face.shooHand) {
      const double symbolRight = tile.center().x() + cachedAdvance(fonts.crop, q(face.symbol)) / 2;
      const double hand = kCropSize / 2;
      const QRectF handBox(symbolRight - hand * 0.8, symbolBox.bottom() - hand * 0.9, hand + 2,
                           hand + 2);
      if (seen(handBox)) {
        drawCachedText(painter, handBox, Qt::AlignCenter, QStringLiteral("✋"), fonts.hand,
                       Qt::white);
      }
    }
    y += kCropSize + 1;
    if (face.bar) {
      const double barWidth = kBarWidthShare * tile.width();
      const QRectF track(tile.center().x() - barWidth / 2, y, barWidth, kBarHeight);
      painter.setPen(Qt::NoPen);
      painter.setBrush(withOpacity(palette::body, 0.25));
      painter.drawRect(track);
      painter.setBrush(face.ready ? palette::green : kGrowing);
      painter.drawRect(QRectF(track.topLeft(), QSizeF(track.width() * *face.bar, kBarHeight)));
    }
    y += kBarHeight + 1;
    if (!face.caption.empty()) {
      const QRectF captionBox(tile.left() + 1, y, tile.width() - 2, kCaptionSize * 1.35);
      // A long caption is clipped at the box's edges.
      drawChangingText(
          painter, captionBox, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
          q(face.caption), fonts.caption,
          face.captionTone == PlotCaptionTone::amber ? palette::amber : palette::faint);
    }
  }

  const QRectF numberBox(tile.left() + 2, tile.top() + 1, tile.width() - 4, kSlotNumberSize + 2);
  if (seen(numberBox)) {
    drawCachedText(painter, numberBox, Qt::AlignLeft | Qt::AlignTop, QString::number(index + 1),
                   fonts.number, obstacle ? kObstacleNumber : palette::header);
  }
}

// The part of a tile under the symbol: the growth bar and the caption, which change as a crop
// grows while the rest of the tile stays.
QRect lowerLine(const QRect& tile) {
  const int top = tile.top() + static_cast<int>(std::floor(kContentTop + kCropSize + 1));
  return QRect(tile.left(), top, tile.width(), tile.bottom() + 1 - top);
}

// True when `now` differs from `was` only in the growth bar and the caption.
bool onlyLowerLineChanged(const PlotFace& was, const PlotFace& now) {
  PlotFace same = was;
  same.bar = now.bar;
  same.caption = now.caption;
  same.captionTone = now.captionTone;
  return same == now;
}

// What the play pane shows under the field: its translucent panel over the page.
QColor fieldGround() {
  static const QColor ground = [] {
    QImage pixel(1, 1, QImage::Format_ARGB32_Premultiplied);
    pixel.fill(palette::background);
    QPainter(&pixel).fillRect(0, 0, 1, 1, palette::panel);
    return pixel.pixelColor(0, 0);
  }();
  return ground;
}

}  // namespace

PlotGrid::PlotGrid(GameController& controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
  // The grid paints its own ground, so a repaint of a tile stops here instead of going down
  // through every pane under it.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  setCursor(Qt::PointingHandCursor);
  tipTimer_.setSingleShot(true);
  tipTimer_.setInterval(kTipDelayMs);
  connect(&tipTimer_, &QTimer::timeout, this, &PlotGrid::showTip);
  refresh();
}

void PlotGrid::refresh() {
  const GameState& state = controller_.state();
  const QSize size = gridSize(gridRowsFor(state));
  const bool resized = size != this->size() || minimumSize() != size;
  if (resized) setFixedSize(size);

  // Only the tiles that look different are repainted; most seconds only the timers move.
  const TimeMs now = controller_.now();
  std::vector<TileLook> looks;
  looks.reserve(state.slots.size());
  QRegion changed;
  for (int64_t i = 0; i < static_cast<int64_t>(state.slots.size()); ++i) {
    const PlotSlot& plot = state.slots[static_cast<size_t>(i)];
    looks.push_back(TileLook{plotFace(state, i, now), plot.soilId, plot.moodId});
    const auto at = static_cast<size_t>(i);
    if (at >= looks_.size()) {
      changed += paintedRect(i);
    } else if (looks_[at] != looks.back()) {
      // The glow around a tile follows its soil and mood; while they stay, the neighbours and
      // the gaps keep their pixels and only the tile itself is repainted.
      const bool glowStays = looks_[at].soilId == plot.soilId && looks_[at].moodId == plot.moodId;
      if (!glowStays) {
        changed += paintedRect(i);
      } else if (onlyLowerLineChanged(looks_[at].face, looks.back().face)) {
        // Most seconds: a timer ticks and a bar grows.
        changed += lowerLine(tileRect(i));
      } else {
        changed += repaintedTileRect(i);
      }
    }
  }
  for (size_t i = looks.size(); i < looks_.size(); ++i) {
    changed += paintedRect(static_cast<int64_t>(i));
  }
  looks_ = std::move(looks);
  if (resized) {
    update();
  } else if (!changed.isEmpty()) {
    update(changed);
  }
}

QRect PlotGrid::paintedRect(int64_t index) {
  // A tile's glow spills this far around it.
  constexpr int kSpill = 2 * kExhaustedBlur;
  return tileRect(index).adjusted(-kSpill, -kSpill, kSpill, kSpill);
}

QSize PlotGrid::gridSize(int64_t rows) {
  const int r = static_cast<int>(rows);
  return {kColumns * kTile + (kColumns - 1) * kGap, r * kTile + std::max(0, r - 1) * kGap};
}

QRect PlotGrid::repaintedTileRect(int64_t index) {
  // At a fractional scale a tile's edge falls inside a screen pixel that it shares with the gap;
  // a repaint of exactly the tile is clipped short of that pixel and would leave it as it was.
  return tileRect(index).adjusted(-1, -1, 1, 1);
}

QRect PlotGrid::tileRect(int64_t index) {
  const int row = static_cast<int>(index / kColumns);
  const int column = static_cast<int>(index % kColumns);
  return {column * (kTile + kGap), row * (kTile + kGap), kTile, kTile};
}

std::optional<int64_t> PlotGrid::indexAt(QPoint point) const {
  if (point.x() < 0 || point.y() < 0) return std::nullopt;
  const int column = point.x() / (kTile + kGap);
  const int row = point.y() / (kTile + kGap);
  if (column >= kColumns) return std::nullopt;
  if (point.x() % (kTile + kGap) >= kTile || point.y() % (kTile + kGap) >= kTile) {
    return std::nullopt;
  }
  const int64_t index = static_cast<int64_t>(row) * kColumns + column;
  const auto count = static_cast<int64_t>(controller_.state().slots.size());
  if (row >= gridRowsFor(controller_.state()) || index >= count) return std::nullopt;
  return index;
}

void PlotGrid::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const GameState& state = controller_.state();
  const TimeMs now = controller_.now();
  const int64_t count =
      std::min<int64_t>(static_cast<int64_t>(state.slots.size()), gridRowsFor(state) * kColumns);
  // Rectangle by rectangle: under a clip of one rectangle the kept images are copied straight,
  // under a clip of many the toolkit splits every copy into spans (and large ones over threads).
  for (const QRect& dirty : event->region()) {
    painter.setClipRect(dirty);
    // Whole pixels of ground: at a fractional offset an antialiased edge would blend with what
    // the pixel held before.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(dirty, fieldGround());
    painter.setRenderHint(QPainter::Antialiasing);
    // Glows spill into the gaps, so they all go down before any tile.
    for (int64_t i = 0; i < count; ++i) {
      const PlotSlot& plot = state.slots[static_cast<size_t>(i)];
      const PlotGlow glow = slotDecoration(plot.moodId, false, false, plot.soilId, false).glow;
      if (glow != PlotGlow::none && dirty.intersects(paintedRect(i))) {
        paintGlow(painter, tileRect(i), glow);
      }
    }
    for (int64_t i = 0; i < count; ++i) {
      if (dirty.intersects(tileRect(i))) {
        paintTile(painter, tileRect(i), state, i, now, hovered_ == i, dirty);
      }
    }
  }
}

void PlotGrid::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  pressed_ = indexAt(event->position().toPoint());
  tipTimer_.stop();
  ThemeTip::hideText();
}

void PlotGrid::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  const auto released = indexAt(event->position().toPoint());
  const auto pressed = std::exchange(pressed_, std::nullopt);
  if (released && released == pressed) onSlotClick(controller_, *released);
}

void PlotGrid::mouseMoveEvent(QMouseEvent* event) {
  const auto index = indexAt(event->position().toPoint());
  if (index == hovered_) return;
  if (hovered_) update(repaintedTileRect(*hovered_));
  hovered_ = index;
  ThemeTip::hideText();
  if (hovered_) {
    update(repaintedTileRect(*hovered_));
    tipTimer_.start();
  } else {
    tipTimer_.stop();
  }
}

void PlotGrid::leaveEvent(QEvent*) {
  if (hovered_) update(repaintedTileRect(*hovered_));
  hovered_.reset();
  tipTimer_.stop();
}

bool PlotGrid::event(QEvent* event) {
  // Tips come from the hover timer, not from Qt's own delay.
  if (event->type() == QEvent::ToolTip) return true;
  return QWidget::event(event);
}

void PlotGrid::showTip() {
  if (!hovered_ || *hovered_ >= static_cast<int64_t>(controller_.state().slots.size())) return;
  const QRect tile = tileRect(*hovered_);
  const QString text =
      q(plotTip(controller_.state(), *hovered_, controller_.now(), controller_.ctx().selectedSeed));
  const QPoint anchor = mapToGlobal(QPoint(tile.center().x(), tile.center().y() - kTipOffset));
  ThemeTip::showText(anchor, text, this, tile, ThemeTip::Placement::aboveCentred);
}

}  // namespace hedgeloom
