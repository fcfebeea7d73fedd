// SPDX-License-Identifier: GPL-3.0-or-later
// Sub-tabs, section headings, empty notes and list rows of the panel tabs.
#include "ui/views/panel_controls.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <cmath>

#include "app/controller/game_controller.h"
#include "ui/theme/text_painter.h"
#include "ui/views/q_text.h"

namespace hedgeloom {

namespace {

// clang-format off
constexpr int    kSubtabHeight   = 24;
constexpr int    kSubtabGap      = 4;
constexpr double kSubtabRadius   = 4;
constexpr int    kSectionInsetX  = 4;
constexpr int    kSectionAbove   = 6;
constexpr int    kSectionBelow   = 2;
constexpr int    kEmptyInset     = 8;
constexpr int    kRowInsetX      = 8;
constexpr int    kRowEmojiBox    = 18;
constexpr int    kRowSpacing     = 8;
constexpr double kRowRadius      = 4;
// clang-format on

// Wraps `text` to `width` and returns the layout's height; draws it at `origin` when a painter is
// given.
int layoutWrapped(const QString& text, const QFont& font, double lineHeight, int width,
                  QPainter* painter = nullptr, QPointF origin = {}) {
  // Measuring and drawing share this path: without a painter the caller gets only the height, and
  // with one the same text, font and width break at the same places. If the two calls drift apart,
  // the text no longer fits its reserved height.
  QTextLayout layout(text, layoutFont(font, text));
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  double y = 0;
  while (true) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    // Callers subtract their insets first, so the width may be zero or negative: a 10 px note asks
    // for 10 - 16 = -6 and is laid out at 1.
    line.setLineWidth(std::max(1, width));
    // Lines advance by the style's line height, not the font's own, and each is centred in its
    // slot. With a line height of 16 and a font line of 13, the first line is placed at 1.5 and
    // the second at 17.5.
    line.setPosition(QPointF(0, y + (lineHeight - line.height()) / 2));
    y += lineHeight;
  }
  layout.endLayout();
  if (painter) layout.draw(painter, origin);
  return static_cast<int>(std::ceil(y));
}

}  // namespace

// Each part of the action is tested on its own, so one click can switch a mode, change the view
// and run a command together. Selections and modes are set before the command runs, and the log
// line comes last. The scope object lives until the function returns, so it covers all these
// steps.
void runRowAction(GameController& controller, const RowAction& action) {
  const GameController::ActionScope click = controller.beginAction();
  if (action.selectSeed) controller.selectSeed(*action.selectSeed);
  if (action.shopMode) controller.setShopMode(*action.shopMode);
  if (action.toolsMode) controller.setToolsMode(*action.toolsMode);
  if (action.kitchenMode) controller.setKitchenMode(*action.kitchenMode);
  if (action.view) controller.setView(*action.view);
  if (action.command) controller.runCommand(*action.command);
  if (action.log) controller.logLine(action.log->first, action.log->second);
}

QColor toneColor(Tone tone) {
  switch (tone) {
    case Tone::body:
      return palette::body;
    case Tone::bright:
      return palette::bright;
    case Tone::dim:
      return palette::dim;
    case Tone::faint:
      return palette::faint;
    case Tone::green:
      return palette::green;
    case Tone::yellow:
      return palette::yellow;
    case Tone::blue:
      return palette::blue;
    case Tone::red:
      return palette::red;
    case Tone::amber:
      return palette::amber;
  }
  // Reached only by a value outside the listed tones. With no default case, a compiler can warn
  // about a tone added without a colour.
  return palette::body;
}

bool panelShiftHeld() {
  // Asks the window system for the keys held now; keyboardModifiers() would report the state as of
  // the last event Qt handled.
  return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

// ---- PanelSubtabs ----

PanelSubtabs::PanelSubtabs(std::function<void(const std::string&)> onSelect, QWidget* parent)
    : QWidget(parent), onSelect_(std::move(onSelect)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setCursor(Qt::PointingHandCursor);
}

void PanelSubtabs::setTabs(Tabs tabs, std::string current) {
  if (tabs == tabs_ && current == current_) return;
  tabs_ = std::move(tabs);
  current_ = std::move(current);
  update();
}

// Rounds both edges of a button from the exact fractional position instead of adding up rounded
// widths, so errors don't accumulate and the last button ends at the strip's right edge. Three
// tabs at width 202 get 194 / 3 = 64.67 each: the edges are 0 to 65, 69 to 133 and 137 to 202. The
// count is at least 1, so an empty strip doesn't divide by zero.
QRect PanelSubtabs::buttonRect(int index) const {
  const int count = std::max<int>(1, static_cast<int>(tabs_.size()));
  const double each = (width() - kSubtabGap * (count - 1)) / static_cast<double>(count);
  const int left = static_cast<int>(std::lround(index * (each + kSubtabGap)));
  const int right = static_cast<int>(std::lround(index * (each + kSubtabGap) + each));
  return QRect(left, 0, right - left, kSubtabHeight);
}

QColor PanelSubtabs::borderColor(int index) const {
  if (index < 0 || index >= static_cast<int>(tabs_.size()) || tabs_[index].first != current_) {
    return palette::rule;
  }
  return index == 0 ? withOpacity(palette::green, 0.35) : withOpacity(palette::yellow, 0.45);
}

QSize PanelSubtabs::sizeHint() const {
  return QSize(200, kSubtabHeight);
}

void PanelSubtabs::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const TextStyle style = monoStyle({.size = 10});
  painter.setFont(style.font());
  for (int i = 0; i < static_cast<int>(tabs_.size()); ++i) {
    const bool selected = tabs_[i].first == current_;
    const QColor accent = i == 0 ? palette::green : palette::yellow;
    const QRectF box = QRectF(buttonRect(i)).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(borderColor(i), 1));
    painter.setBrush(selected ? withOpacity(accent, 0.08) : QColor(Qt::transparent));
    painter.drawRoundedRect(box, kSubtabRadius, kSubtabRadius);
    painter.setPen(selected ? palette::bright : palette::dim);
    painter.drawText(box, Qt::AlignCenter, q(tabs_[i].second));
  }
}

// Accepting the press keeps it from passing to the parent, so the matching release is delivered
// here.
void PanelSubtabs::mousePressEvent(QMouseEvent* event) {
  event->accept();
}

// Selects on release, by the button under the pointer; a release in a gap or outside the strip
// does nothing. The strip doesn't change its own selection: current_ moves only through setTabs.
void PanelSubtabs::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  for (int i = 0; i < static_cast<int>(tabs_.size()); ++i) {
    if (buttonRect(i).contains(event->position().toPoint())) {
      // Copied: the callback may replace the tabs.
      const std::string id = tabs_[i].first;
      if (onSelect_) onSelect_(id);
      return;
    }
  }
}

// ---- PanelSection ----

PanelSection::PanelSection(QWidget* parent) : QWidget(parent) {
  style_ = monoStyle({.color = palette::header, .height = 1.2, .size = 9});
  style_.letterSpacing = 0.5;
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void PanelSection::setModel(const PanelSectionModel& model) {
  if (model == model_) return;
  model_ = model;
  update();
}

QString PanelSection::shownText() const {
  return q(model_.title).toUpper();
}

QSize PanelSection::sizeHint() const {
  return QSize(100,
               kSectionAbove + static_cast<int>(std::ceil(style_.lineHeight())) + kSectionBelow);
}

void PanelSection::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setFont(style_.font());
  painter.setPen(style_.color);
  const QRect line(kSectionInsetX, kSectionAbove, width() - 2 * kSectionInsetX,
                   static_cast<int>(std::ceil(style_.lineHeight())));
  // Measured after the font is set on the painter, and on the upper-case text, which is usually
  // wider than the title as stored.
  const QString text = painter.fontMetrics().elidedText(shownText(), Qt::ElideRight, line.width());
  painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, text);
}

// ---- PanelEmpty ----

PanelEmpty::PanelEmpty(QWidget* parent) : QWidget(parent) {
  style_ = monoStyle({.color = palette::faint, .size = 11});
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // The real width isn't known yet, so a width of 480 gives the first height; resizeEvent corrects
  // it once the note is laid out.
  setFixedHeight(heightAt(480));
}

void PanelEmpty::setModel(const PanelEmptyModel& model) {
  if (model == model_) return;
  model_ = model;
  setFixedHeight(heightAt(width()));
  update();
}

// Wrapping depends on the width, so each resize fixes the height anew. The new height can cause
// another resize, but at the same width it yields the same height and the cycle ends.
void PanelEmpty::resizeEvent(QResizeEvent*) {
  setFixedHeight(heightAt(width()));
}

int PanelEmpty::heightAt(int width) const {
  return 2 * kEmptyInset +
         layoutWrapped(q(model_.text), style_.font(), style_.lineHeight(), width - 2 * kEmptyInset);
}

QSize PanelEmpty::sizeHint() const {
  return QSize(200, heightAt(width()));
}

void PanelEmpty::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(style_.color);
  layoutWrapped(q(model_.text), style_.font(), style_.lineHeight(), width() - 2 * kEmptyInset,
                &painter, QPointF(kEmptyInset, kEmptyInset));
}

// ---- PanelRow ----

PanelRow::PanelRow(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // The gap is part of the widget, 32 + 5 = 37 px in all, so the column needs no spacing of its
  // own.
  setFixedHeight(kHeight + kGap);
}

void PanelRow::setModel(const PanelRowModel& model) {
  if (model == model_) return;
  // Compared with the old model, so this must run before model_ is replaced. A row without a
  // tooltip sets an empty one, which clears the earlier text.
  if (model.tooltip != model_.tooltip) setToolTip(q(model.tooltip.value_or("")));
  const bool clickable = !model.tap.empty() || (model.shiftTap && !model.shiftTap->empty());
  setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
  model_ = model;
  update();
}

QSize PanelRow::sizeHint() const {
  return QSize(200, kHeight + kGap);
}

void PanelRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setOpacity(model_.opacity());

  const QRectF box(0.5, 0.5, width() - 1.0, kHeight - 1.0);
  painter.setPen(QPen(palette::rule, 1));
  painter.setBrush(withOpacity(palette::field, 0.55));
  painter.drawRoundedRect(box, kRowRadius, kRowRadius);

  // The emoji sits in a clipped square so tall glyphs never grow the row.
  const QRect emojiBox(kRowInsetX, (kHeight - kRowEmojiBox) / 2, kRowEmojiBox, kRowEmojiBox);
  painter.save();
  painter.setClipRect(emojiBox);
  TextPainter(painter).draw(emojiBox, Qt::AlignCenter, q(model_.emoji), emojiStyle(14).font(),
                            Qt::white);
  // Ends the clip; without this the texts would be cut to the emoji square. The opacity was set
  // before save(), so it stays in force.
  painter.restore();

  const QFont valueFont = monoStyle({.size = 11}).font();
  const QFont metaFont = monoStyle({.size = 10}).font();
  const QFont titleFont = monoStyle({.height = 1.3, .size = 11}).font();
  const int right = width() - kRowInsetX;
  const QString value = q(model_.value);
  const int valueWidth = QFontMetrics(valueFont).horizontalAdvance(value);
  const QString meta = model_.meta ? q(*model_.meta) : QString();
  const int metaWidth = model_.meta ? QFontMetrics(metaFont).horizontalAdvance(meta) : 0;

  // QRect::right() is the last pixel inside the box, hence the + 1: the box covers 8 to 25 and the
  // title starts at 26 + 8 = 34.
  const int titleLeft = emojiBox.right() + 1 + kRowSpacing;
  // The title may use what the value and the meta leave. In a 300 px row with a 40 px value and a
  // 50 px meta it ends at 292 - 40 - 8 - 58 = 186, which leaves 152 px.
  const int titleRight =
      right - valueWidth - kRowSpacing - (model_.meta ? metaWidth + kRowSpacing : 0);
  const QRect line(0, 0, width(), kHeight);

  painter.setFont(titleFont);
  painter.setPen(palette::body);
  const QString title = QFontMetrics(titleFont).elidedText(q(model_.title), Qt::ElideRight,
                                                           std::max(0, titleRight - titleLeft));
  const int titleWidth = QFontMetrics(titleFont).horizontalAdvance(title);
  painter.drawText(QRect(titleLeft, 0, std::max(0, titleRight - titleLeft), kHeight),
                   Qt::AlignLeft | Qt::AlignVCenter, title);

  if (model_.meta) {
    painter.setFont(metaFont);
    painter.setPen(model_.locked ? palette::dim : palette::faint);
    const int metaLeft = titleLeft + titleWidth + kRowSpacing;
    // The meta follows the title as cut, so a short title pulls it left. In the 300 px row above,
    // a title filling its 152 px puts the meta at 194 with exactly 50 px left. The value isn't
    // cut; in a narrow row, title and meta shrink instead.
    const int metaRoom = std::max(0, right - valueWidth - kRowSpacing - metaLeft);
    painter.drawText(QRect(metaLeft, 0, metaRoom, kHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(metaFont).elidedText(meta, Qt::ElideRight, metaRoom));
  }

  painter.setFont(valueFont);
  painter.setPen(toneColor(model_.valueTone));
  painter.drawText(QRect(right - valueWidth, line.top(), valueWidth, kHeight),
                   Qt::AlignRight | Qt::AlignVCenter, value);
}

void PanelRow::mousePressEvent(QMouseEvent* event) {
  event->accept();
}

void PanelRow::mouseReleaseEvent(QMouseEvent* event) {
  // Clicks in the 5 px gap are ignored, and so is a release after dragging off the row, which lets
  // the user cancel a press.
  if (event->button() != Qt::LeftButton || event->position().y() >= kHeight) return;
  if (!rect().contains(event->position().toPoint())) return;
  tap();
}

void PanelRow::tap() {
  // A copy: the tap may refresh the list and replace this row's model.
  const PanelRowModel tapped = model_;
  if (onTap_) onTap_(tapped);
}

}  // namespace hedgeloom
