// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal pane: a box with the "STDOUT" header over the painted, scrolling log rows.
#include "ui/terminal/terminal_pane.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "core/l10n/l10n.h"
#include "present/spoken_text.h"
#include "ui/accessibility/accessibility.h"
#include "ui/platform/open_url.h"
#include "ui/theme/emoji_bitmaps.h"
#include "ui/theme/paint_cache.h"
#include "ui/theme/stealth_theme.h"
#include "ui/theme/text_painter.h"

namespace hedgeloom {

namespace {

// Pane geometry, in logical pixels.
constexpr int kCornerRadius = 6;
constexpr int kHeaderHeight = 20;  // the "STDOUT" strip, without its rule
constexpr int kHeaderInset = 8;
constexpr double kRowInsetX = 8;
constexpr double kRowInsetTop = 4;
constexpr double kRowInsetBottom = 4;
constexpr int kScrollBarWidth = 6;
// Linked rows are underlined in their own colour, toned down so the text stays the focus.
constexpr double kUnderlineOpacity = 0.55;
// One wheel step scrolls this many text lines.
constexpr int kLinesPerWheelStep = 3;

constexpr const char* kScrollBarSheet =
    "QScrollBar:vertical { background: transparent; width: 6px; margin: 2px 1px 2px 0; }"
    "QScrollBar::handle:vertical { background: rgba(139, 148, 158, 56); border-radius: 2px;"
    " min-height: 20px; }"
    "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
    "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }";

}  // namespace

// The scrolling list of log rows. Rows are laid out once per log change (or width change) and
// only the visible ones are painted.
class TerminalRows : public QAbstractScrollArea {
 public:
  TerminalRows(const TerminalLog& log, QWidget* parent)
      : QAbstractScrollArea(parent), log_(log), opener_(openExternalUrl) {
    const TextStyle style = logLineStyle(palette::dim);
    font_ = style.font();
    lineHeight_ = style.lineHeight();
    const QFontMetricsF metrics(font_);
    // Text sits in the middle of its taller line box.
    baseline_ = (lineHeight_ - (metrics.ascent() + metrics.descent())) / 2 + metrics.ascent();

    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    viewport()->setMouseTracking(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
    verticalScrollBar()->setStyleSheet(kScrollBarSheet);
    verticalScrollBar()->setSingleStep(static_cast<int>(std::lround(lineHeight_)) *
                                       kLinesPerWheelStep);

    seenRevision_ = log_.revision();
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { onScroll(); });
  }

  void setLinkOpener(TerminalPane::LinkOpener opener) { opener_ = std::move(opener); }

  // Picks up a changed log; while pinned, the view then moves to the new end.
  void refresh() {
    if (log_.revision() != seenRevision_) {
      seenRevision_ = log_.revision();
      const bool wasPinned = stick_;
      followLog();
      viewport()->update();
      if (wasPinned) jumpToBottom();
    }
    if (stick_) jumpToBottom();
  }

  int offset() const { return verticalScrollBar()->value(); }
  int maxOffset() const { return verticalScrollBar()->maximum(); }
  void scrollTo(int value) { verticalScrollBar()->setValue(value); }
  int pageHeight() const {
    return std::max(1, viewport()->height() - static_cast<int>(std::lround(lineHeight_)));
  }
  bool following() const { return stick_; }
  int rowsLaidOut() const { return rowsLaidOut_; }
  // Pinned to the end again, wherever the reader had scrolled.
  void follow() {
    stick_ = true;
    jumpToBottom();
  }

  QRect rowRect(int index) const {
    if (index < 0 || index >= static_cast<int>(rows_.size())) return {};
    const Row& row = rows_[index];
    // Rounded edges, so that neighbouring rows tile without gaps or overlaps.
    const int top = static_cast<int>(std::lround(row.top)) - offset();
    const int bottom = static_cast<int>(std::lround(row.top + row.height)) - offset();
    return QRect(0, top, viewport()->width(), bottom - top);
  }

  // Where character `position` of row `index` is drawn, in the viewport; empty when not laid out.
  QRect characterRect(int index, int position) const {
    if (index < 0 || index >= static_cast<int>(rows_.size())) return {};
    const Row& row = rows_[index];
    const int end = static_cast<int>(row.text.size());
    const int at = std::clamp(position, 0, end);
    const QTextLine line = row.layout->lineForTextPosition(at);
    if (!line.isValid()) return {};
    const double left = line.cursorToX(at);
    const double right = at < end ? line.cursorToX(at + 1) : left + 1;
    const double top = row.top - offset() + line.y();
    return QRectF(kRowInsetX + std::min(left, right), top, std::max(1.0, std::abs(right - left)),
                  lineHeight_)
        .toAlignedRect();
  }

  // The row and the position in it drawn at `point` of the viewport.
  std::optional<std::pair<int, int>> positionAt(QPoint point) const {
    const int index = rowAt(point);
    if (index < 0) return std::nullopt;
    const Row& row = rows_[index];
    const QPointF local(point.x() - kRowInsetX, point.y() + offset() - row.top);
    for (int i = 0; i < row.layout->lineCount(); ++i) {
      const QTextLine line = row.layout->lineAt(i);
      if (local.y() < line.y() + line.height() || i + 1 == row.layout->lineCount()) {
        return std::pair{index, line.xToCursor(local.x())};
      }
    }
    return std::pair{index, 0};
  }

  // Marks row `index` as the one being read (-1: none) and scrolls it into view.
  void showReviewRow(int index) {
    reviewRow_ = index;
    viewport()->update();
    const QRect row = rowRect(index);
    if (row.isEmpty()) return;
    if (row.top() < 0) {
      scrollTo(offset() + row.top());
    } else if (row.bottom() >= viewport()->height()) {
      scrollTo(offset() + row.bottom() - viewport()->height() + 1);
    }
  }

 protected:
  void showEvent(QShowEvent* event) override {
    QAbstractScrollArea::showEvent(event);
    layoutRows();
    if (!attached_) restoreScroll();
  }

  void hideEvent(QHideEvent* event) override {
    saveScroll();
    attached_ = false;
    QAbstractScrollArea::hideEvent(event);
  }

  void resizeEvent(QResizeEvent* event) override {
    QAbstractScrollArea::resizeEvent(event);
    if (!isVisible()) return;
    if (wrapWidth() != laidOutWidth_) {
      layoutRows();
    } else {
      updateScrollRange();
    }
    if (attached_ && stick_) jumpToBottom();
  }

  void paintEvent(QPaintEvent*) override {
    QPainter painter(viewport());
    const double top = offset();
    const double bottom = top + viewport()->height();
    const bool marking = reviewRow_ >= 0 && reviewRow_ < static_cast<int>(rows_.size());
    const Row* marked = marking ? &rows_[static_cast<size_t>(reviewRow_)] : nullptr;
    for (const Row& row : rows_) {
      if (row.top + row.height <= top) continue;
      if (row.top >= bottom) break;
      const QPointF origin(kRowInsetX, row.top - top);
      if (&row == marked) {
        painter.fillRect(QRectF(0, row.top - top, viewport()->width(), row.height),
                         withOpacity(palette::green, 0.12));
      }
      painter.setPen(row.color);
      drawTextLayout(painter, *row.layout, origin);
      if (row.url) paintUnderline(painter, row, origin);
    }
  }

  void mouseMoveEvent(QMouseEvent* event) override {
    const bool overLink = linkAt(event->position().toPoint()).has_value();
    if (overLink != pointerOnLink_) {
      pointerOnLink_ = overLink;
      if (overLink) {
        viewport()->setCursor(Qt::PointingHandCursor);
      } else {
        viewport()->unsetCursor();
      }
    }
    QAbstractScrollArea::mouseMoveEvent(event);
  }

  void mousePressEvent(QMouseEvent* event) override {
    pressedRow_ = event->button() == Qt::LeftButton ? rowAt(event->position().toPoint()) : -1;
  }

  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    const int row = rowAt(event->position().toPoint());
    const bool sameRow = row >= 0 && row == pressedRow_;
    pressedRow_ = -1;
    if (!sameRow) return;
    if (std::optional<std::string> link = rows_[row].url; link && opener_) opener_(*link);
  }

 private:
  struct Row {
    // The line as the log has it, and laid out.
    QString text;
    std::unique_ptr<QTextLayout> layout;
    double top = 0;
    double height = 0;
    QColor color;
    std::optional<std::string> url;
  };

  double wrapWidth() const {
    // The scroll bar's room is always kept free, so its coming and going never re-wraps rows.
    return std::max(40.0, width() - 2 * kRowInsetX - kScrollBarWidth);
  }

  // Lays every row out afresh (the first show, a new width).
  void layoutRows() {
    if (!isVisible()) return;
    rows_.clear();
    firstLine_ = log_.gone();
    laidOutWidth_ = wrapWidth();
    addNewRows();
  }

  // Follows a changed log: the rows of lines that went from its front go, the new lines at its end
  // are laid out, and the rows between stay as they are, so a line added to a full log costs what
  // one added to an empty log does.
  void followLog() {
    if (!isVisible()) return;
    if (wrapWidth() != laidOutWidth_ || log_.gone() < firstLine_) {
      layoutRows();
      return;
    }
    const uint64_t gone = std::min<uint64_t>(log_.gone() - firstLine_, rows_.size());
    rows_.erase(rows_.begin(), rows_.begin() + static_cast<std::ptrdiff_t>(gone));
    firstLine_ = rows_.empty() ? log_.gone() : firstLine_ + gone;
    addNewRows();
  }

  // Lays out the log's lines past the last row, and places every row below the one before.
  void addNewRows() {
    const double wrap = laidOutWidth_;
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    const std::deque<LogLine>& lines = log_.lines();
    rows_.reserve(lines.size());
    for (size_t i = rows_.size(); i < lines.size(); ++i) {
      const LogLine& line = lines[i];
      // An empty line still takes a row.
      QString text = line.text.empty() ? QStringLiteral(" ") : QString::fromStdString(line.text);
      text.replace(QLatin1Char('\n'), QChar::LineSeparator);
      Row row;
      row.layout = emojiTextLayout(text, font_);
      row.text = std::move(text);
      row.layout->setTextOption(option);
      row.layout->setCacheEnabled(true);
      row.layout->beginLayout();
      for (QTextLine textLine = row.layout->createLine(); textLine.isValid();
           textLine = row.layout->createLine()) {
        textLine.setLineWidth(wrap);
        // Same baseline on every line, whatever fallback font (emoji) it needed.
        textLine.setPosition(
            QPointF(0, textLine.lineNumber() * lineHeight_ + baseline_ - textLine.ascent()));
      }
      row.layout->endLayout();
      row.height = std::max(1, row.layout->lineCount()) * lineHeight_;
      row.color = logColor(line.kind);
      row.url = line.url;
      rows_.push_back(std::move(row));
      ++rowsLaidOut_;
    }
    double y = kRowInsetTop;
    for (Row& row : rows_) {
      row.top = y;
      y += row.height;
    }
    contentHeight_ = y + kRowInsetBottom;
    updateScrollRange();
  }

  void updateScrollRange() {
    const int viewHeight = viewport()->height();
    const int extent = std::max(0, static_cast<int>(std::ceil(contentHeight_)) - viewHeight);
    QScrollBar* bar = verticalScrollBar();
    bar->setPageStep(std::max(1, viewHeight));
    // A shrinking range clamps the offset, which counts as a scroll (see onScroll).
    bar->setRange(0, extent);
  }

  void paintUnderline(QPainter& painter, const Row& row, QPointF origin) const {
    painter.save();
    painter.setPen(QPen(withOpacity(row.color, kUnderlineOpacity), 1));
    for (int i = 0; i < row.layout->lineCount(); ++i) {
      const QTextLine line = row.layout->lineAt(i);
      const double y = std::round(origin.y() + line.y() + line.ascent() + 2) + 0.5;
      painter.drawLine(QPointF(origin.x() + line.x(), y),
                       QPointF(origin.x() + line.x() + line.naturalTextWidth(), y));
    }
    painter.restore();
  }

  int rowAt(QPoint point) const {
    const double y = point.y() + offset();
    for (size_t i = 0; i < rows_.size(); ++i) {
      if (y >= rows_[i].top && y < rows_[i].top + rows_[i].height) return static_cast<int>(i);
    }
    return -1;
  }

  std::optional<std::string> linkAt(QPoint point) const {
    const int row = rowAt(point);
    return row < 0 ? std::nullopt : rows_[row].url;
  }

  // The scroll state machine. "Attached" means shown with a laid-out scroll range.
  bool nearBottom() const {
    return !attached_ || offset() >= maxOffset() - TerminalPane::kFollowMargin;
  }

  void onScroll() {
    if (!attached_) return;
    stick_ = nearBottom();
    saveScroll();
  }

  void saveScroll() {
    if (attached_) savedOffset_ = offset();
  }

  void jumpToBottom() {
    if (!attached_) return;
    verticalScrollBar()->setValue(maxOffset());
    stick_ = true;
    savedOffset_ = maxOffset();
  }

  void restoreScroll() {
    attached_ = true;
    if (stick_) {
      jumpToBottom();
      return;
    }
    verticalScrollBar()->setValue(std::clamp(savedOffset_, 0, maxOffset()));
    // The pin follows the restored position even when the offset did not change (a cleared log
    // puts a scrolled-up reader at the end).
    onScroll();
  }

  const TerminalLog& log_;
  TerminalPane::LinkOpener opener_;
  QFont font_;
  double lineHeight_ = 0;
  double baseline_ = 0;
  std::vector<Row> rows_;
  double contentHeight_ = 0;
  double laidOutWidth_ = -1;
  uint64_t firstLine_ = 0;  // the log's number of the line of the first row (TerminalLog::gone)
  uint64_t seenRevision_ = 0;
  bool stick_ = true;    // pinned to the end of the log
  int savedOffset_ = 0;  // where a reader scrolled to, kept while the pane is hidden
  bool attached_ = false;
  bool pointerOnLink_ = false;
  int pressedRow_ = -1;
  int reviewRow_ = -1;
  int rowsLaidOut_ = 0;
};

TerminalPane::TerminalPane(const CommandContext& game, QWidget* parent)
    : QWidget(parent), game_(game), log_(game.log), rows_(new TerminalRows(game.log, this)) {
  TextStyle header = monoStyle({.color = palette::header, .size = 9});
  header.letterSpacing = 0.4;
  headerFont_ = header.font();
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_OpaquePaintEvent, false);
}

TerminalPane::~TerminalPane() = default;

void TerminalPane::refresh() {
  rows_->refresh();
  if (reviewing()) followLog();
  // Screen readers hear the new lines; nothing is done while no assistive client listens.
  if (QAccessible::isActive()) announceLogChange(this);
}

void TerminalPane::setLinkOpener(LinkOpener opener) {
  rows_->setLinkOpener(std::move(opener));
}

int TerminalPane::rowsLaidOut() const {
  return rows_->rowsLaidOut();
}

int TerminalPane::scrollOffset() const {
  return rows_->offset();
}

int TerminalPane::maxScrollOffset() const {
  return rows_->maxOffset();
}

void TerminalPane::scrollTo(int offset) {
  rows_->scrollTo(offset);
}

void TerminalPane::scrollByPages(int pages) {
  rows_->scrollTo(rows_->offset() + pages * rows_->pageHeight());
}

void TerminalPane::followTail() {
  rows_->follow();
}

bool TerminalPane::isFollowing() const {
  return rows_->following();
}

QWidget* TerminalPane::rowsViewport() const {
  return rows_->viewport();
}

QRect TerminalPane::rowRect(int index) const {
  return rows_->rowRect(index);
}

const std::vector<TerminalPane::ReaderLine>& TerminalPane::readerLines() const {
  if (readerRevision_ == log_.revision() && readerLang_ == game_.lang) return readerLines_;
  readerRevision_ = log_.revision();
  readerLang_ = game_.lang;
  readerLines_.clear();
  for (const LogLine& line : log_.lines()) {
    const std::string& bytes = line.text;
    const std::vector<SpokenEmoji> emoji = spokenEmoji(bytes, game_.messages());
    ReaderLine reader;
    // Each character of the text knows where its source starts in the drawn line; the name said
    // for an emoji lies where the emoji is drawn.
    const auto add = [&](QChar c, int drawnAt) {
      reader.text += c == QLatin1Char('\n') ? QChar(u' ') : c;
      reader.drawnAt.push_back(drawnAt);
    };
    int drawn = 0;
    size_t next = 0;
    for (size_t at = 0; at < bytes.size();) {
      if (next < emoji.size() && emoji[next].from == at) {
        const SpokenEmoji& e = emoji[next++];
        int units = static_cast<int>(
            QString::fromUtf8(bytes.data() + e.from, static_cast<qsizetype>(e.to - e.from)).size());
        at = e.to;
        if (!e.said.empty()) {
          if (!reader.text.isEmpty() && reader.text.back() != QLatin1Char(' ')) {
            add(QChar(u' '), drawn);
          }
          for (const QChar c : QString::fromStdString(e.said)) add(c, drawn);
          if (at < bytes.size() && bytes[at] != ' ') add(QChar(u' '), drawn);
        } else if (at < bytes.size() && bytes[at] == ' ' &&
                   (reader.text.isEmpty() || reader.text.back() == QLatin1Char(' '))) {
          // The space after a dropped emoji goes with it where it would start the line or
          // double a space.
          ++at;
          ++units;
        }
        drawn += units;
        continue;
      }
      size_t length = 1;
      const auto lead = static_cast<unsigned char>(bytes[at]);
      if (lead >= 0xF0) {
        length = 4;
      } else if (lead >= 0xE0) {
        length = 3;
      } else if (lead >= 0xC0) {
        length = 2;
      }
      length = std::min(length, bytes.size() - at);
      const QString piece = QString::fromUtf8(bytes.data() + at, static_cast<qsizetype>(length));
      for (int i = 0; i < piece.size(); ++i) add(piece[i], drawn + i);
      drawn += static_cast<int>(piece.size());
      at += length;
    }
    reader.drawnAt.push_back(drawn);
    readerLines_.push_back(std::move(reader));
  }
  return readerLines_;
}

int TerminalPane::lineLength(int index) const {
  return static_cast<int>(readerLines()[static_cast<size_t>(index)].text.size());
}

QString TerminalPane::readerLine(int index) const {
  const auto& lines = readerLines();
  if (index < 0 || index >= static_cast<int>(lines.size())) return {};
  return lines[static_cast<size_t>(index)].text;
}

QString TerminalPane::readerText() const {
  QString text;
  const auto& lines = readerLines();
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += QLatin1Char('\n');
    text += lines[i].text;
  }
  return text;
}

void TerminalPane::startReview(std::function<void()> onLeave) {
  onLeave_ = std::move(onLeave);
  const int lines = static_cast<int>(log_.lines().size());
  caretRevision_ = log_.revision();
  caretLogSize_ = log_.lines().size();
  caret_ = {std::max(0, lines - 1), 0};
  setFocus(Qt::OtherFocusReason);
  moveCaret(caret_);
}

int TerminalPane::reviewCaret() const {
  const auto& lines = log_.lines();
  int offset = 0;
  if (!reviewing()) {
    for (size_t i = 0; i < lines.size(); ++i) offset += lineLength(static_cast<int>(i)) + 1;
    return std::max(0, offset - 1);
  }
  for (int i = 0; i < caret_.line && i < static_cast<int>(lines.size()); ++i) {
    offset += lineLength(i) + 1;
  }
  return offset + caret_.column;
}

void TerminalPane::setReviewCaret(int offset) {
  const int count = static_cast<int>(log_.lines().size());
  Caret caret;
  for (caret.line = 0; caret.line < count; ++caret.line) {
    const int length = lineLength(caret.line);
    if (offset <= length || caret.line + 1 == count) {
      caret.column = std::clamp(offset, 0, length);
      break;
    }
    offset -= length + 1;
  }
  moveCaret(caret);
}

QRect TerminalPane::characterRect(int offset) const {
  const int count = static_cast<int>(log_.lines().size());
  for (int line = 0; line < count; ++line) {
    const int length = lineLength(line);
    if (offset <= length) {
      const int drawnAt =
          readerLines()[static_cast<size_t>(line)].drawnAt[static_cast<size_t>(offset)];
      // A line scrolled out of the pane has no place on the screen: readers reviewing the
      // window would otherwise find it over the panels and the title bar.
      const QRect local = rows_->characterRect(line, drawnAt) & rows_->viewport()->rect();
      if (local.isEmpty()) return {};
      return QRect(rows_->viewport()->mapToGlobal(local.topLeft()), local.size());
    }
    offset -= length + 1;
  }
  return {};
}

int TerminalPane::offsetAt(QPoint screenPoint) const {
  const std::optional<std::pair<int, int>> at =
      rows_->positionAt(rows_->viewport()->mapFromGlobal(screenPoint));
  if (!at) return -1;
  int offset = 0;
  for (int line = 0; line < at->first; ++line) offset += lineLength(line) + 1;
  // The first character of the reader's line at or after the drawn position.
  const std::vector<int>& drawnAt = readerLines()[static_cast<size_t>(at->first)].drawnAt;
  const auto column = std::lower_bound(drawnAt.begin(), drawnAt.end(), at->second);
  return offset + static_cast<int>(std::min(column - drawnAt.begin(),
                                            static_cast<std::ptrdiff_t>(lineLength(at->first))));
}

void TerminalPane::moveCaret(Caret caret) {
  const int count = static_cast<int>(log_.lines().size());
  caret.line = std::clamp(caret.line, 0, std::max(0, count - 1));
  caret.column = count == 0 ? 0 : std::clamp(caret.column, 0, lineLength(caret.line));
  caret_ = caret;
  rows_->showReviewRow(count == 0 ? -1 : caret_.line);
  if (QAccessible::isActive()) {
    QAccessibleTextCursorEvent event(this, reviewCaret());
    QAccessible::updateAccessibility(&event);
  }
}

void TerminalPane::followLog() {
  const auto& lines = log_.lines();
  // Lines added since the caret was placed; as many as the log could not keep dropped at the top.
  const uint64_t added = std::min<uint64_t>(log_.revision() - caretRevision_, lines.size());
  const int64_t dropped =
      static_cast<int64_t>(caretLogSize_ + added) - static_cast<int64_t>(lines.size());
  caretRevision_ = log_.revision();
  caretLogSize_ = lines.size();
  if (dropped > 0) caret_.line = std::max<int>(0, caret_.line - static_cast<int>(dropped));
  rows_->showReviewRow(
      lines.empty() ? -1 : std::min<int>(caret_.line, static_cast<int>(lines.size()) - 1));
}

void TerminalPane::keyPressEvent(QKeyEvent* event) {
  const int count = static_cast<int>(log_.lines().size());
  const bool control = event->modifiers() & Qt::ControlModifier;
  const int page =
      std::max(1, rows_->viewport()->height() / std::max(1, rows_->rowRect(0).height()));
  Caret caret = caret_;
  switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_F6:
      if (onLeave_) onLeave_();
      return;
    case Qt::Key_Up:
      caret = {caret.line - 1, 0};
      break;
    case Qt::Key_Down:
      caret = {caret.line + 1, 0};
      break;
    case Qt::Key_PageUp:
      caret = {caret.line - page, 0};
      break;
    case Qt::Key_PageDown:
      caret = {caret.line + page, 0};
      break;
    case Qt::Key_Home:
      caret = control ? Caret{0, 0} : Caret{caret.line, 0};
      break;
    case Qt::Key_End:
      if (control) caret.line = count - 1;
      caret.column = count == 0 ? 0 : lineLength(std::clamp(caret.line, 0, count - 1));
      break;
    case Qt::Key_Left:
      if (caret.column > 0) {
        --caret.column;
      } else if (caret.line > 0) {
        --caret.line;
        caret.column = lineLength(caret.line);
      }
      break;
    case Qt::Key_Right:
      if (count > 0 && caret.column < lineLength(caret.line)) {
        ++caret.column;
      } else if (caret.line + 1 < count) {
        caret = {caret.line + 1, 0};
      }
      break;
    default:
      QWidget::keyPressEvent(event);
      return;
  }
  moveCaret(caret);
}

void TerminalPane::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  rows_->showReviewRow(-1);
}

QSize TerminalPane::sizeHint() const {
  return {504, 220};
}

void TerminalPane::resizeEvent(QResizeEvent*) {
  // Inside the 1 px border, under the header and its rule.
  rows_->setGeometry(1, kHeaderHeight + 1, width() - 2, height() - kHeaderHeight - 2);
}

void TerminalPane::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(QPen(palette::rule, 1));
  painter.setBrush(palette::panel);
  drawRoundedPanel(painter, box, kCornerRadius, event->region());

  // The header, unless only rows are repainted.
  if (!event->region().intersects(QRect(0, 0, width(), kHeaderHeight + 1))) return;
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(palette::rule);
  painter.drawLine(1, kHeaderHeight, width() - 2, kHeaderHeight);
  painter.setFont(headerFont_);
  painter.setPen(palette::header);
  painter.drawText(QRect(kHeaderInset, 0, width() - 2 * kHeaderInset, kHeaderHeight),
                   Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("STDOUT"));
}

}  // namespace hedgeloom
