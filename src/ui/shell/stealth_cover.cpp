// SPDX-License-Identifier: GPL-3.0-or-later
// The process monitor the window shows while the game hides.
#include "ui/shell/stealth_cover.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "ui/theme/paint_cache.h"
#include "ui/theme/stealth_theme.h"

namespace hedgeloom {

namespace {

// The same places and sizes as the game's own prompt and panes, so the frame looks unchanged.
constexpr int kInsetX = 8;
constexpr int kInsetY = 6;
constexpr int kPromptHeight = 28;
constexpr int kPromptPadX = 8;
constexpr int kPromptGap = 8;
constexpr int kPromptRadius = 4;
constexpr double kPromptOpacity = 0.70;
constexpr int kPaneGap = 5;
constexpr int kPaneRadius = 6;
constexpr int kPanePad = 8;
constexpr double kTextSize = 10;
// The lines keep clear of the pane's rounded corners and of its outline with the pixel its
// antialiasing touches, so the pane is a plain fill behind every line.
static_assert(kPanePad > kPaneRadius + 1 && kPanePad - 2 > 2);

TextStyle monitorStyle() {
  return monoStyle({.height = 1.45, .size = kTextSize});
}

}  // namespace

StealthCover::StealthCover(QWidget* parent)
    : QWidget(parent),
      font_(monitorStyle().font()),
      rawFont_(QRawFont::fromFont(font_)),
      lineHeight_(static_cast<int>(std::ceil(monitorStyle().lineHeight()))) {
  setObjectName("stealthCover");
  // Every pixel is painted here: nothing under the cover needs painting first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Typing while hidden lands here, never in the game's prompt.
  setFocusPolicy(Qt::StrongFocus);
  setAccessibleName("terminal");

  const QFontMetricsF metrics(font_);
  advance_ = metrics.horizontalAdvance(QLatin1Char('0'));
  // Centred in the line's box as a single line of text is, on a whole pixel.
  baseline_ = std::round((lineHeight_ - std::ceil(metrics.ascent() + metrics.descent())) / 2 +
                         metrics.ascent());
  QString printable;
  for (char c = ' '; c < 0x7F; ++c) printable += QLatin1Char(c);
  const QList<quint32> found = rawFont_.glyphIndexesForString(printable);
  const quint32 blank = found.isEmpty() ? 0 : found.front();
  asciiGlyphs_.fill(blank);
  for (qsizetype i = 0; i < found.size() && i < printable.size(); ++i) {
    asciiGlyphs_[static_cast<size_t>(printable[i].unicode())] = found[i];
  }

  // The pane's colour as the painter blends it over the background, and with the column heads'
  // band over that.
  QImage blend(1, 1, QImage::Format_RGB32);
  {
    QPainter painter(&blend);
    painter.fillRect(blend.rect(), palette::background);
    painter.fillRect(blend.rect(), palette::panel);
  }
  paneColor_ = blend.pixel(0, 0);
  {
    QPainter painter(&blend);
    painter.fillRect(blend.rect(), withOpacity(palette::body, 0.18));
  }
  headColor_ = blend.pixel(0, 0);
}

void StealthCover::setFigures(const MonitorSnapshot& snapshot, const std::string& clockText) {
  snapshot_ = snapshot;
  clock_ = clockText;
  relayLines();
}

QList<quint32> StealthCover::glyphsOf(const std::string& line) const {
  QList<quint32> cells;
  cells.reserve(static_cast<qsizetype>(line.size()));
  for (const unsigned char c : line) {
    // A user name beyond ASCII: looked up through the font's character map.
    if (c >= 0x80) return rawFont_.glyphIndexesForString(QString::fromStdString(line));
    cells.push_back(asciiGlyphs_[c]);
  }
  return cells;
}

void StealthCover::relayLines() {
  std::vector<std::string> lines = monitorHead(snapshot_, clock_);
  const size_t rows = std::min(static_cast<size_t>(rowsThatFit()), snapshot_.processes.size());
  std::vector<QList<quint32>> glyphs;
  glyphs.reserve(lines.size() + rows);
  for (const std::string& line : lines) glyphs.push_back(glyphsOf(line));
  // A process whose figures stayed keeps its row, as most idle ones do from second to second.
  for (size_t i = 0; i < rows; ++i) {
    const MonitorProcess& process = snapshot_.processes[i];
    const size_t at = lines.size();
    if (i < rows_.size() && rows_[i] == process && at < lines_.size()) {
      lines.push_back(lines_[at]);
      glyphs.push_back(glyphs_[at]);
    } else {
      lines.push_back(monitorRow(process));
      glyphs.push_back(glyphsOf(lines.back()));
    }
  }
  rows_.assign(snapshot_.processes.begin(),
               snapshot_.processes.begin() + static_cast<std::ptrdiff_t>(rows));
  // Only the cells that changed are repainted, with one more on each side for the glyphs'
  // overhang: the busy rows change every second, but only in a few columns.
  std::vector<QRect> changed;
  for (size_t i = 0; i < std::max(glyphs.size(), glyphs_.size()); ++i) {
    const QRect box = lineRect(static_cast<int>(i));
    if (i >= glyphs.size() || i >= glyphs_.size()) {
      changed.push_back(box);
      continue;
    }
    const QList<quint32>& was = glyphs_[i];
    const QList<quint32>& now = glyphs[i];
    if (was == now) continue;
    qsizetype first = 0;
    while (first < was.size() && first < now.size() && was[first] == now[first]) ++first;
    // A common end counts only where both lines have it in the same columns.
    qsizetype end = std::max(was.size(), now.size());
    if (was.size() == now.size()) {
      while (end > first && was[end - 1] == now[end - 1]) --end;
    }
    const int left =
        box.left() +
        static_cast<int>(std::floor(static_cast<double>(first - (first > 0)) * advance_));
    const int right =
        box.left() + static_cast<int>(std::ceil(static_cast<double>(end + 1) * advance_));
    changed.push_back(QRect(left, box.top(), right - left, box.height()) & box);
  }
  lines_ = std::move(lines);
  glyphs_ = std::move(glyphs);
  for (const QRect& span : changed) {
    composeText(span);
    update(span);
  }
}

void StealthCover::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (isVisible()) layOutAfresh();
}

void StealthCover::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  layOutAfresh();
}

void StealthCover::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // While the game shows, the kept pictures would only take memory.
  lines_.clear();
  glyphs_.clear();
  rows_.clear();
  text_ = QImage();
  cellPictures_.clear();
}

void StealthCover::layOutAfresh() {
  lines_.clear();
  glyphs_.clear();
  rows_.clear();
  text_ = QImage();
  if (advance_ >= 1 && advance_ == std::round(advance_) && !textArea().isEmpty()) {
    text_ = QImage(textArea().size(), QImage::Format_RGB32);
    text_.fill(paneColor_);
  }
  relayLines();
  update();
}

QRect StealthCover::promptRect() const {
  return {kInsetX, kInsetY, width() - 2 * kInsetX, kPromptHeight};
}

QRect StealthCover::paneRect() const {
  const int top = promptRect().bottom() + 1 + kPaneGap;
  return {kInsetX, top, width() - 2 * kInsetX, std::max(0, height() - kInsetY - top)};
}

QRect StealthCover::textArea() const {
  return paneRect().adjusted(kPanePad, kPanePad - 2, -kPanePad, -kPanePad);
}

QRect StealthCover::lineRect(int index) const {
  const QRect area = textArea();
  return {area.left(), area.top() + index * lineHeight_, area.width(), lineHeight_};
}

int StealthCover::rowsThatFit() const {
  return std::max(0, textArea().height() / lineHeight_ - (kMonitorHeadLine + 1));
}

QColor StealthCover::lineColor(int line) {
  if (line < kMonitorHeadLine) return palette::body;
  // The column heads and the three busiest processes stand out.
  if (line < kMonitorHeadLine + 4) return palette::bright;
  return palette::dim;
}

void StealthCover::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Cells are copied where they are whole pixels; a zoomed or scaled window draws the glyphs.
  const bool copied = copyingCells_ && !text_.isNull() && mapsToWholePixels(painter);
  const QRect text = textArea();
  // Rectangle by rectangle, each under a clip of its own: a repaint is a few narrow strips of
  // characters, and drawing under a clip of many rectangles goes span by span.
  for (const QRect& area : event->region()) {
    painter.save();
    painter.setClipRect(area, Qt::IntersectClip);
    if (!copied) {
      paintFrame(painter, area);
      drawLines(painter, area);
    } else {
      if (!text.contains(area)) paintFrame(painter, area);
      const QRect shown = area & text;
      if (!shown.isEmpty()) {
        painter.drawImage(shown.topLeft(), text_, shown.translated(-text.topLeft()));
      }
    }
    painter.restore();
  }
}

void StealthCover::paintFrame(QPainter& painter, const QRect& area) {
  painter.fillRect(area, palette::background);
  // The prompt as the game draws it, with nothing typed (the figures' repaints never reach it).
  if (area.intersects(promptRect())) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(palette::field, kPromptOpacity));
    drawRoundedPanel(painter, promptRect(), kPromptRadius, QRegion(area));
    const QFont promptFont = monoStyle({.size = 13}).font();
    painter.setFont(promptFont);
    const QFontMetrics promptMetrics(promptFont);
    int x = promptRect().left() + kPromptPadX;
    for (const auto& [token, color] : {std::pair<const char*, QColor>{"pm", palette::green},
                                       {"~/jobs", palette::blue},
                                       {"$", palette::yellow}}) {
      painter.setPen(color);
      painter.drawText(QRect(x, promptRect().top(), 200, promptRect().height()),
                       Qt::AlignLeft | Qt::AlignVCenter, QString::fromLatin1(token));
      x += promptMetrics.horizontalAdvance(QString::fromLatin1(token)) + kPromptGap;
    }
  }
  painter.setPen(QPen(palette::rule, 1));
  painter.setBrush(palette::panel);
  drawRoundedPanel(painter, QRectF(paneRect()).adjusted(0.5, 0.5, -0.5, -0.5), kPaneRadius,
                   QRegion(area));
}

void StealthCover::drawLines(QPainter& painter, const QRect& area) {
  const QRect all = textArea();
  const int firstLine = std::max(0, (area.top() - all.top()) / lineHeight_);
  for (int i = firstLine; i < static_cast<int>(glyphs_.size()); ++i) {
    const QRect box = lineRect(i);
    if (box.top() > area.bottom()) break;
    if (!box.intersects(area)) continue;
    if (i == kMonitorHeadLine) painter.fillRect(box, withOpacity(palette::body, 0.18));
    // The cells under `area`, with one more on each side for the glyphs' overhang; a cell that
    // does not fit in the line whole is left out.
    const QList<quint32>& cells = glyphs_[static_cast<size_t>(i)];
    const qsizetype fitting = static_cast<qsizetype>(std::floor(box.width() / advance_));
    const qsizetype from = std::max<qsizetype>(
        0, static_cast<qsizetype>(std::floor((area.left() - box.left()) / advance_)) - 1);
    const qsizetype to = std::min(
        {cells.size(), fitting,
         static_cast<qsizetype>(std::ceil((area.right() + 1 - box.left()) / advance_)) + 1});
    QList<quint32> indexes;
    QList<QPointF> positions;
    for (qsizetype cell = from; cell < to; ++cell) {
      if (cells[cell] == asciiGlyphs_[' ']) continue;
      indexes.push_back(cells[cell]);
      positions.push_back(QPointF(static_cast<double>(cell) * advance_, 0));
    }
    if (indexes.isEmpty()) continue;
    QGlyphRun run;
    run.setRawFont(rawFont_);
    run.setGlyphIndexes(indexes);
    run.setPositions(positions);
    painter.setPen(lineColor(i));
    painter.drawGlyphRun(QPointF(box.left(), box.top() + baseline_), run);
  }
}

const QImage& StealthCover::cellPicture(quint32 glyph, int line) {
  const bool head = line == kMonitorHeadLine;
  const QColor color = lineColor(line);
  const quint64 key = (quint64{glyph} << 32) | (quint64{head} << 24) | (color.rgb() & 0xFFFFFF);
  auto found = cellPictures_.find(key);
  if (found != cellPictures_.end()) return found->second;
  QImage picture(static_cast<int>(advance_), lineHeight_, QImage::Format_RGB32);
  picture.fill(head ? headColor_ : paneColor_);
  {
    QPainter painter(&picture);
    QGlyphRun run;
    run.setRawFont(rawFont_);
    run.setGlyphIndexes({glyph});
    run.setPositions({QPointF(0, 0)});
    painter.setPen(color);
    painter.drawGlyphRun(QPointF(0, baseline_), run);
  }
  return cellPictures_.emplace(key, std::move(picture)).first->second;
}

void StealthCover::composeText(QRect span) {
  const QRect all = textArea();
  span &= all;
  if (text_.isNull() || span.isEmpty()) return;
  // Rows of pixels by address: every pixel below is written once or twice.
  uchar* const textBits = text_.bits();
  const qsizetype textStride = text_.bytesPerLine();
  auto textRow = [&](int y) {
    return reinterpret_cast<QRgb*>(textBits + (y - all.top()) * textStride) - all.left();
  };
  const int cellWidth = static_cast<int>(advance_);
  const int fitting = all.width() / cellWidth;
  // Line by line: its background, then the cells with a glyph.
  for (int y = span.top(); y <= span.bottom();) {
    const int line = (y - all.top()) / lineHeight_;
    const QRect box = lineRect(line);
    const int bottom = std::min(span.bottom(), box.bottom());
    const QRgb background = line == kMonitorHeadLine ? headColor_ : paneColor_;
    for (int row = y; row <= bottom; ++row) {
      QRgb* pixels = textRow(row);
      std::fill(pixels + span.left(), pixels + span.right() + 1, background);
    }
    if (line < static_cast<int>(glyphs_.size())) {
      const QList<quint32>& cells = glyphs_[static_cast<size_t>(line)];
      const int from = std::max(0, (span.left() - box.left()) / cellWidth);
      const int to = std::min(
          {static_cast<int>(cells.size()), fitting, (span.right() - box.left()) / cellWidth + 1});
      for (int cell = from; cell < to; ++cell) {
        const quint32 glyph = cells[cell];
        if (glyph == asciiGlyphs_[' ']) continue;
        const QImage& picture = cellPicture(glyph, line);
        const uchar* const pictureBits = picture.constBits();
        const qsizetype pictureStride = picture.bytesPerLine();
        const int cellLeft = box.left() + cell * cellWidth;
        const int left = std::max(span.left(), cellLeft);
        const int right = std::min(span.right() + 1, cellLeft + cellWidth);
        for (int row = y; row <= bottom; ++row) {
          const auto* source =
              reinterpret_cast<const QRgb*>(pictureBits + (row - box.top()) * pictureStride) -
              cellLeft;
          std::copy(source + left, source + right, textRow(row) + left);
        }
      }
    }
    y = bottom + 1;
  }
}

}  // namespace hedgeloom
