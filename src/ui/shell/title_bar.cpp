// SPDX-License-Identifier: GPL-3.0-or-later
// The title bar: dots, title, status line, expand button and window dragging.
#include "ui/shell/title_bar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>

#include "app/controller/game_controller.h"
#include "core/l10n/l10n.h"
#include "ui/accessibility/status_voice.h"
#include "ui/theme/emoji_bitmaps.h"
#include "ui/theme/stealth_theme.h"
#include "ui/theme/text_painter.h"

namespace hedgeloom {

namespace {

constexpr int kInsetLeft = 8;
constexpr int kInsetRight = 6;
constexpr int kDotSize = 10;
constexpr int kDotGap = 6;
constexpr int kDotHitHeight = 18;
constexpr int kTitleGap = 8;
constexpr int kStatusGap = 6;
constexpr int kChromeGap = 4;
constexpr int kChromeSize = 26;
constexpr int kChromeRadius = 4;
constexpr int kChromeIcon = 13;
constexpr int kOutlineRows = 2;
constexpr int kDotsWidth = 3 * kDotSize + 2 * kDotGap;

const char* const kTitle = "proc-monitor@host:~$";

TextStyle titleStyle() {
  return monoStyle({.color = palette::dim, .size = 11});
}

TextStyle statusStyle(StatusSpan::Tone tone) {
  switch (tone) {
    case StatusSpan::Tone::money:
      return monoStyle({.color = palette::green, .size = 10, .weight = 500});
    case StatusSpan::Tone::ok:
      return monoStyle({.color = palette::green, .size = 10});
    case StatusSpan::Tone::plain:
      break;
  }
  return monoStyle({.color = palette::faint, .size = 10});
}

// One traffic-light dot: a filled circle that can be clicked.
class TrafficLight : public QAbstractButton {
 public:
  TrafficLight(QColor color, QWidget* parent) : QAbstractButton(parent), color_(color) {
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color_);
    painter.drawEllipse(QRectF(0, (height() - kDotSize) / 2.0, kDotSize, kDotSize));
  }

 private:
  QColor color_;
};

// The expand/collapse button: arrows pointing out while collapsed, in while expanded.
class ChromeButton : public QAbstractButton {
 public:
  explicit ChromeButton(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(kChromeSize, kChromeSize);
  }

  void setExpanded(bool expanded) {
    if (expanded == expanded_) return;
    expanded_ = expanded;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(palette::body, isDown() ? 0.18 : 0.10));
    painter.drawRoundedRect(rect(), kChromeRadius, kChromeRadius);

    // Two diagonal arrows in a 13 px square: towards the corners (expand) or the centre.
    const QRectF box((width() - kChromeIcon) / 2.0, (height() - kChromeIcon) / 2.0, kChromeIcon,
                     kChromeIcon);
    painter.setPen(QPen(palette::body, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    const double head = 4.0;
    const std::array<std::array<QPointF, 2>, 2> arrows = {{
        {box.center() + QPointF(1.5, -1.5), box.topRight() + QPointF(-0.5, 0.5)},
        {box.center() + QPointF(-1.5, 1.5), box.bottomLeft() + QPointF(0.5, -0.5)},
    }};
    for (const auto& arrow : arrows) {
      // Expanded shows "collapse": the arrow points from the corner back to the centre.
      const QPointF from = expanded_ ? arrow[1] : arrow[0];
      const QPointF to = expanded_ ? arrow[0] : arrow[1];
      painter.drawLine(from, to);
      const double sx = from.x() < to.x() ? -1 : 1;
      const double sy = from.y() < to.y() ? -1 : 1;
      QPainterPath tip;
      tip.moveTo(to + QPointF(sx * head, 0));
      tip.lineTo(to);
      tip.lineTo(to + QPointF(0, sy * head));
      painter.drawPath(tip);
    }
  }

 private:
  bool expanded_ = true;
};

}  // namespace

TitleBar::TitleBar(GameController& controller, QWidget* parent)
    : QWidget(parent),
      controller_(controller),
      chrome_(new ChromeButton(this)),
      voice_(new StatusVoice(controller, this)) {
  // clang-format off
  struct Dot { const char* name; QColor color; bool quits; };
  constexpr Dot kDots[] = {
      {"traffic:red",    QColor(0xFF, 0x5F, 0x57), true},
      {"traffic:yellow", QColor(0xFF, 0xBD, 0x2E), true},  // there is no minimise: it quits too
      {"traffic:green",  QColor(0x28, 0xCA, 0x42), false},
  };
  // clang-format on
  for (const Dot& dot : kDots) {
    auto* button = new TrafficLight(dot.color, this);
    button->setObjectName(dot.name);
    button->setFixedSize(kDotSize, kDotHitHeight);
    if (dot.quits) {
      connect(button, &QAbstractButton::clicked, this,
              [this] { controller_.windowRequests().quit(); });
    } else {
      connect(button, &QAbstractButton::clicked, this, [this] { controller_.toggleExpanded(); });
    }
    dots_.push_back(button);
  }
  chrome_->setObjectName("chrome");
  connect(chrome_, &QAbstractButton::clicked, this, [this] { controller_.toggleExpanded(); });
  refresh();
}

void TitleBar::refresh() {
  const bool expanded = controller_.expanded();
  if (expanded != expanded_) {
    expanded_ = expanded;
    placeControls();
    update();
  }
  static_cast<ChromeButton*>(chrome_)->setExpanded(expanded_);
  if (covered_) return;
  // A new tip is announced to the widget even when it is the same text.
  const QString tip = QString::fromStdString(msg("ui_title_expand"));
  if (chrome_->toolTip() != tip) chrome_->setToolTip(tip);
  const std::vector<PlotGrowth>& growth = controller_.fieldGrowth();
  setSpans(statusChipSpans(controller_.state(), controller_.ctx().selectedSeed, controller_.now(),
                           growth));
  voice_->setSummary(
      QString::fromStdString(statusSummary(controller_.state(), controller_.now(), growth)));
}

void TitleBar::setCovered(bool covered, const std::string& figures) {
  covered_ = covered;
  // While covered, a screen reader hears nothing of the game: the neutral figures as the summary,
  // and no news.
  voice_->setMuted(covered_);
  if (!covered_) return;
  if (!chrome_->toolTip().isEmpty()) chrome_->setToolTip(QString());
  setSpans({StatusSpan{figures, StatusSpan::Tone::plain}});
  voice_->setSummary(QString::fromStdString(figures));
}

void TitleBar::setSpans(std::vector<StatusSpan> spans) {
  if (spans == spans_) return;
  spans_ = std::move(spans);
  // The text keeps clear of the bar's outer rows, where the window's outline runs: a new status
  // leaves the outline unpainted.
  update(statusRect().adjusted(0, kOutlineRows, 0, -kOutlineRows));
}

int TitleBar::contentHeight() const {
  return expanded_ ? kExpandedHeight - 1 : kCollapsedHeight;
}

QRect TitleBar::statusRect() const {
  const int left = kInsetLeft + kDotsWidth + kTitleGap +
                   qRound(textAdvance(titleStyle().font(), kTitle)) + kStatusGap;
  const int right = width() - kInsetRight - kChromeSize - kChromeGap;
  return QRect(left, 0, std::max(0, right - left), contentHeight());
}

void TitleBar::placeControls() {
  const int middle = contentHeight() / 2;
  for (size_t i = 0; i < dots_.size(); ++i) {
    dots_[i]->move(kInsetLeft + static_cast<int>(i) * (kDotSize + kDotGap),
                   middle - kDotHitHeight / 2);
  }
  chrome_->move(width() - kInsetRight - kChromeSize, middle - kChromeSize / 2);
  voice_->setGeometry(statusRect());
}

void TitleBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeControls();
}

void TitleBar::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const int textLeft = kInsetLeft + kDotsWidth + kTitleGap;
  const QRect line(0, 0, width(), contentHeight());
  const QRect area = statusRect();

  // The title stays put; most repaints are of the status line alone.
  if (event->region().intersects(QRect(0, 0, area.left(), height()))) {
    const TextStyle title = titleStyle();
    painter.setFont(title.font());
    painter.setPen(title.color);
    painter.drawText(line.adjusted(textLeft, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, kTitle);
  }

  // The status line: spans one after another; the span that does not fit ends in an ellipsis.
  int x = area.left();
  TextPainter painted(painter);
  for (const StatusSpan& span : spans_) {
    const TextStyle style = statusStyle(span.tone);
    const QFont font = style.font();
    const QString text = QString::fromStdString(span.text);
    const int room = area.right() + 1 - x;
    // Measured and drawn without laying out its emoji again: the line changes every few seconds.
    const int advance = qRound(textAdvance(font, text));
    const QRect box(x, area.top(), std::max(0, room), area.height());
    const bool fits = advance <= room;
    painted.draw(box, Qt::AlignLeft | Qt::AlignVCenter, fits ? text : elidedText(font, text, room),
                 font, style.color, TextChange::ticking);
    if (!fits) break;
    x += advance;
  }

  if (expanded_) painter.fillRect(QRect(0, height() - 1, width(), 1), palette::rule);
}

void TitleBar::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  // The move is handed over at the press, where the pointer grabbed the bar: the window system
  // anchors the move at the pointer's position when it is asked, so asking only after the drag
  // distance would leave the grabbed spot that far behind. A click without a move leaves the
  // window where it is. The window system may swallow the release.
  controller_.windowRequests().startDrag();
}

}  // namespace hedgeloom
