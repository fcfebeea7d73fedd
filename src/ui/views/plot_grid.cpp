// SPDX-License-Identifier: GPL-3.0-or-later
// The field as one painted widget: a tile per plot, eight to a row, with hover tips and clicks.
#include "ui/views/plot_grid.h"

#include <QHelpEvent>
#include <QImage>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "app/controller/game_controller.h"
#include "core/content/soils.h"
#include "core/garden/field.h"
#include "core/garden/soil.h"
#include "present/plot_face.h"
#include "present/plot_tip.h"
#include "ui/theme/image_effects.h"
#include "ui/theme/paint_cache.h"
#include "ui/theme/paint_caches.h"
#include "ui/theme/stealth_theme.h"
#include "ui/theme/text_painter.h"
#include "ui/theme/theme_tip.h"
#include "ui/views/plot_decoration.h"
#include "ui/views/q_text.h"

namespace hedgeloom {

namespace {

constexpr double kCropSize = 13;
constexpr double kSlotNumberSize = 7;
constexpr double kPipSize = 5;
constexpr double kDotSize = 9;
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
QImage mutedEmoji(const std::string& emoji, qreal ratio) {
  PaintCaches& caches = PaintCaches::current();
  const QString key =
      QStringLiteral("muted:") + q(emoji) + QLatin1Char('@') + QString::number(ratio);
  if (std::optional<QImage> found = caches.pictures.find(key)) return *found;

  const double side = kBackdropSize * kBackdropScale + 4;
  const int pixels = static_cast<int>(std::ceil(side * ratio));
  QImage image(pixels, pixels, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    painter.scale(ratio, ratio);
    TextPainter(painter, caches)
        .draw(QRectF(0, 0, side, side), Qt::AlignCenter, q(emoji), tileFonts().backdrop, Qt::white);
  }
  mixColors(image, kMutedColors);
  image.setDevicePixelRatio(ratio);
  const qsizetype cost = imageCost(image);
  return caches.pictures.insert(key, std::move(image), cost);
}

// A soft dark shadow around a tile, blurred once.
QImage exhaustedGlow() {
  PaintCaches& caches = PaintCaches::current();
  const QString key = QStringLiteral("glow-exhausted");
  if (std::optional<QImage> found = caches.pictures.find(key)) return *found;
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
  boxBlur(image, kExhaustedBlur / 2 - 1, 3);
  const qsizetype cost = imageCost(image);
  return caches.pictures.insert(key, std::move(image), cost);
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

SlotDecoration tileDecoration(const PlotSlot& plot, const PlotFace& face) {
  return slotDecoration(plot.moodId, face.pests, face.ready, plot.soilId,
                        plot.type == SlotType::obstacle);
}

// Paints tile `index`, showing `face`, inside `dirty` (what lies outside it is left out or
// clipped away); its box too unless `boxPainted`.
void paintTile(QPainter& painter, const QRectF& tile, const GameState& state, int64_t index,
               const PlotFace& face, bool hovered, const QRect& dirty, bool boxPainted) {
  const auto seen = [&dirty](const QRectF& box) { return dirty.intersects(box.toAlignedRect()); };
  const PlotSlot& plot = state.slots[static_cast<size_t>(index)];
  const bool obstacle = plot.type == SlotType::obstacle;
  const TileFonts& fonts = tileFonts();
  TextPainter text(painter);

  if (!boxPainted) paintBox(painter, tile, tileDecoration(plot, face), hovered);

  if (plot.type == SlotType::empty) {
    const QImage backdrop = mutedEmoji(getSoil(plot).emoji, deviceRatio(painter));
    const QSizeF size = backdrop.deviceIndependentSize();
    painter.setOpacity(kBackdropOpacity);
    painter.drawImage(
        QPointF(tile.center().x() - size.width() / 2, tile.center().y() - size.height() / 2),
        backdrop);
    painter.setOpacity(0.45);
    text.draw(tile, Qt::AlignCenter, q(face.symbol), fonts.dot, palette::dim);
    painter.setOpacity(1);
    const MoodPip pip = moodPip(getMood(plot).id, kPipSize);
    pip.paint(painter, QPointF(tile.right() - 2 - kPipSize, tile.bottom() - 2 - kPipSize));
  } else {
    // Symbol, bar and caption stacked from the top, centred.
    double y = tile.top() + kContentTop;
    const QRectF symbolBox(tile.left(), y, tile.width(), kCropSize);
    if (seen(symbolBox)) {
      text.draw(symbolBox, Qt::AlignCenter, q(face.symbol), fonts.crop, Qt::white);
    }
    if (face.shooHand) {
      const double symbolRight = tile.center().x() + textAdvance(fonts.crop, q(face.symbol)) / 2;
      const double hand = kCropSize / 2;
      const QRectF handBox(symbolRight - hand * 0.8, symbolBox.bottom() - hand * 0.9, hand + 2,
                           hand + 2);
      if (seen(handBox)) {
        text.draw(handBox, Qt::AlignCenter, QStringLiteral("✋"), fonts.hand, Qt::white);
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
      text.draw(captionBox, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, q(face.caption),
                fonts.caption,
                face.captionTone == PlotCaptionTone::amber ? palette::amber : palette::faint,
                TextChange::ticking);
    }
  }

  const QRectF numberBox(tile.left() + 2, tile.top() + 1, tile.width() - 4, kSlotNumberSize + 2);
  if (seen(numberBox)) {
    text.draw(numberBox, Qt::AlignLeft | Qt::AlignTop, QString::number(index + 1), fonts.number,
              obstacle ? kObstacleNumber : palette::header);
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
  const std::vector<PlotGrowth>& growth = controller_.fieldGrowth();
  std::vector<TileLook> looks;
  looks.reserve(state.slots.size());
  QRegion changed;
  for (int64_t i = 0; i < static_cast<int64_t>(state.slots.size()); ++i) {
    const PlotSlot& plot = state.slots[static_cast<size_t>(i)];
    looks.push_back(
        TileLook{plotFace(state, i, now, growth[static_cast<size_t>(i)], controller_.messages()),
                 plot.soilId, plot.moodId});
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
  const std::vector<PlotGrowth>& growth = controller_.fieldGrowth();
  const int64_t count =
      std::min<int64_t>(static_cast<int64_t>(state.slots.size()), gridRowsFor(state) * kColumns);
  std::vector<PlotGlow> glows;
  glows.reserve(static_cast<size_t>(count));
  for (int64_t i = 0; i < count; ++i) {
    const PlotSlot& plot = state.slots[static_cast<size_t>(i)];
    glows.push_back(slotDecoration(plot.moodId, false, false, plot.soilId, false).glow);
  }
  // At a fractional offset an antialiased edge of the ground would blend with what the pixel
  // held before; at a whole-pixel one the fill is the same either way, and switching the hint off
  // and on again for every rectangle costs more than the fill.
  const QTransform device = painter.deviceTransform();
  const bool wholePixels = device.type() <= QTransform::TxTranslate &&
                           device.dx() == std::round(device.dx()) &&
                           device.dy() == std::round(device.dy());
  // Rectangle by rectangle: under a clip of one rectangle the kept images are copied straight,
  // under a clip of many the toolkit splits every copy into spans (and large ones over threads).
  for (const QRect& dirty : event->region()) {
    painter.setClipRect(dirty);
    // The face the last refresh compared is the one shown.
    const auto faceOf = [&](int64_t i) {
      const auto at = static_cast<size_t>(i);
      return at < looks_.size() ? looks_[at].face
                                : plotFace(state, i, now, growth[at], controller_.messages());
    };
    // Most seconds: a timer's strip, over the same ground, glows and box as a second before.
    if (const std::optional<int64_t> strip =
            wholePixels ? lowerLineAt(dirty, count) : std::nullopt) {
      const PlotFace face = faceOf(*strip);
      const PlotSlot& plot = state.slots[static_cast<size_t>(*strip)];
      paintLowerGround(painter, dirty, *strip, glows, tileDecoration(plot, face));
      paintTile(painter, tileRect(*strip), state, *strip, face, hovered_ == *strip, dirty, true);
      continue;
    }
    // Whole pixels of ground.
    if (!wholePixels) painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(dirty, fieldGround());
    if (!wholePixels) painter.setRenderHint(QPainter::Antialiasing);
    // Glows spill into the gaps, so they all go down before any tile.
    for (int64_t i = 0; i < count; ++i) {
      const PlotGlow glow = glows[static_cast<size_t>(i)];
      if (glow != PlotGlow::none && dirty.intersects(paintedRect(i))) {
        paintGlow(painter, tileRect(i), glow);
      }
    }
    for (int64_t i = 0; i < count; ++i) {
      if (dirty.intersects(tileRect(i))) {
        paintTile(painter, tileRect(i), state, i, faceOf(i), hovered_ == i, dirty, false);
      }
    }
  }
}

std::optional<int64_t> PlotGrid::lowerLineAt(const QRect& dirty, int64_t count) {
  if (dirty.x() < 0 || dirty.y() < 0) return std::nullopt;
  const int64_t index =
      static_cast<int64_t>(dirty.y() / (kTile + kGap)) * kColumns + dirty.x() / (kTile + kGap);
  if (dirty.x() / (kTile + kGap) >= kColumns || index >= count) return std::nullopt;
  if (dirty != lowerLine(tileRect(index))) return std::nullopt;
  return index;
}

void PlotGrid::paintLowerGround(QPainter& painter, const QRect& strip, int64_t index,
                                const std::vector<PlotGlow>& glows,
                                const SlotDecoration& decoration) {
  std::vector<PlotGlow> reaching(glows.size(), PlotGlow::none);
  for (size_t i = 0; i < glows.size(); ++i) {
    if (glows[i] != PlotGlow::none && strip.intersects(paintedRect(static_cast<int64_t>(i)))) {
      reaching[i] = glows[i];
    }
  }
  const bool hovered = hovered_ == index;
  const auto at = static_cast<size_t>(index);
  if (lowerGrounds_.size() <= at) lowerGrounds_.resize(at + 1);
  std::optional<LowerGround>& kept = lowerGrounds_[at];
  if (!kept || kept->glows != reaching || kept->decoration != decoration ||
      kept->hovered != hovered || kept->image.size() != strip.size()) {
    // Painted as the window paints it, at the same whole-pixel offset, so the copy is the same
    // picture.
    QImage image(strip.size(), QImage::Format_ARGB32_Premultiplied);
    {
      QPainter inner(&image);
      inner.setRenderHints(painter.renderHints());
      inner.translate(-strip.topLeft());
      inner.setClipRect(strip);
      inner.fillRect(strip, fieldGround());
      for (size_t i = 0; i < reaching.size(); ++i) {
        if (reaching[i] != PlotGlow::none) {
          paintGlow(inner, tileRect(static_cast<int64_t>(i)), reaching[i]);
        }
      }
      paintBox(inner, tileRect(index), decoration, hovered);
    }
    kept = LowerGround{std::move(reaching), decoration, hovered, std::move(image)};
    ++lowerGroundsPainted_;
  }
  painter.drawImage(strip.topLeft(), kept->image);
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
  if (released && released == pressed) controller_.clickPlot(*released);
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
  const QString text = q(plotTip(controller_.state(), *hovered_, controller_.now(),
                                 controller_.ctx().selectedSeed, controller_.messages()));
  const QPoint anchor = mapToGlobal(QPoint(tile.center().x(), tile.center().y() - kTipOffset));
  ThemeTip::showText(anchor, text, this, tile, ThemeTip::Placement::aboveCentred);
}

}  // namespace hedgeloom
