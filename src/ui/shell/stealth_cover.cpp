// SPDX-License-Identifier: GPL-3.0-or-later
// The process monitor the window shows while the game hides.
#include "ui/shell/stealth_cover.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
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

TextStyle monitorStyle(QColor color) {
  return monoStyle({.color = color, .height = 1.45, .size = kTextSize});
}

}  // namespace

StealthCover::StealthCover(QWidget* parent) : QWidget(parent) {
  setObjectName("stealthCover");
  // Typing while hidden lands here, never in the game's prompt.
  setFocusPolicy(Qt::StrongFocus);
  setAccessibleName("terminal");
}

void StealthCover::setFigures(const MonitorSnapshot& snapshot, const std::string& clockText) {
  snapshot_ = snapshot;
  clock_ = clockText;
  relayLines();
}

void StealthCover::relayLines() {
  std::vector<std::string> lines = monitorLines(snapshot_, clock_, rowsThatFit());
  // Only the characters that changed are repainted, with one more on each side for the glyphs'
  // overhang (the lines are ASCII in a monospace font): most of the table changes every second,
  // but only in a few columns.
  const qreal advance = QFontMetricsF(monitorStyle(palette::body).font()).horizontalAdvance('0');
  for (size_t i = 0; i < std::max(lines.size(), lines_.size()); ++i) {
    const QRect line = lineRect(static_cast<int>(i));
    if (i >= lines.size() || i >= lines_.size()) {
      update(line);
      continue;
    }
    const std::string& was = lines_[i];
    const std::string& now = lines[i];
    if (was == now) continue;
    size_t first = 0;
    while (first < was.size() && first < now.size() && was[first] == now[first]) ++first;
    // A common end counts only where both lines have it in the same columns.
    size_t end = std::max(was.size(), now.size());
    if (was.size() == now.size()) {
      while (end > first && was[end - 1] == now[end - 1]) --end;
    }
    const int left = line.left() + static_cast<int>(std::floor((first - (first > 0)) * advance));
    const int right = line.left() + static_cast<int>(std::ceil((end + 1) * advance));
    update(QRect(left, line.top(), right - left, line.height()) & line);
  }
  lines_ = std::move(lines);
}

void StealthCover::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  lines_.clear();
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

QRect StealthCover::lineRect(int index) const {
  const int lineHeight = static_cast<int>(std::ceil(monitorStyle(palette::body).lineHeight()));
  const QRect pane = paneRect().adjusted(kPanePad, kPanePad - 2, -kPanePad, -kPanePad);
  return {pane.left(), pane.top() + index * lineHeight, pane.width(), lineHeight};
}

int StealthCover::rowsThatFit() const {
  const int lineHeight = static_cast<int>(std::ceil(monitorStyle(palette::body).lineHeight()));
  const int room = paneRect().height() - 2 * kPanePad + 2;
  return std::max(0, room / std::max(1, lineHeight) - (kMonitorHeadLine + 1));
}

void StealthCover::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Rectangle by rectangle: a repaint is a narrow strip of each line, and one fill of their
  // bounding box would be large enough for the painter to spread it over threads.
  for (const QRect& rect : event->region()) painter.fillRect(rect, palette::background);

  // The prompt as the game draws it, with nothing typed (the figures' repaints never reach it).
  if (event->region().intersects(promptRect())) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(palette::field, kPromptOpacity));
    drawRoundedPanel(painter, promptRect(), kPromptRadius, event->region());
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
                   event->region());

  // One font for every line; only the colour differs.
  painter.setFont(monitorStyle(palette::body).font());
  const int lineHeight = static_cast<int>(std::ceil(monitorStyle(palette::body).lineHeight()));
  const QRect first = lineRect(0);
  for (size_t i = 0; i < lines_.size(); ++i) {
    const QRect box = first.translated(0, static_cast<int>(i) * lineHeight);
    if (!event->region().intersects(box)) continue;
    const bool head = static_cast<int>(i) == kMonitorHeadLine;
    const bool busy = static_cast<int>(i) > kMonitorHeadLine &&
                      static_cast<size_t>(i) < static_cast<size_t>(kMonitorHeadLine) + 4;
    QColor color = static_cast<int>(i) < kMonitorHeadLine ? palette::body : palette::dim;
    if (busy) color = palette::bright;
    if (head) {
      painter.fillRect(box, withOpacity(palette::body, 0.18));
      color = palette::bright;
    }
    painter.setPen(color);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     QString::fromStdString(lines_[i]));
  }
}

}  // namespace hedgeloom
