// SPDX-License-Identifier: GPL-3.0-or-later
// The kitchen tab: burner rows, recipe rows, the counter stage with its customer cards, and the
// pantry chips.
#include "ui/views/kitchen_view.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "app/controller/game_controller.h"
#include "core/l10n/l10n.h"
#include "ui/theme/text_painter.h"
#include "ui/views/panel_list.h"
#include "ui/views/q_text.h"

namespace hedgeloom {

namespace {

// clang-format off
constexpr int    kBurnerPadX      = 8;
// Counted twice in BurnerRow::sizeHint, above and below the one line of text.
constexpr int    kBurnerPadY      = 5;
constexpr int    kBurnerSpacing   = 8;
constexpr double kBurnerRadius    = 4;
constexpr int    kStageEmptyH     = 56;
// Only a lower limit: CounterStage::heightAt takes the larger of this and what the rows of cards
// need.
constexpr int    kStageBusyH      = 72;
constexpr int    kStageInset      = 8;
constexpr int    kStageInsetBelow = 10;
// Part of the widget's height but not of the painted stage: heightAt adds it and paintEvent takes
// it off again.
constexpr int    kStageMarginBelow = 4;
constexpr int    kCardGap         = 8;
constexpr int    kCardPad         = 8;
constexpr int    kChipPadX        = 6;
constexpr int    kChipPadY        = 2;
constexpr int    kChipGap         = 4;
// clang-format on

const QColor kBarTrack{0x8B, 0x94, 0x9E, 51};

}  // namespace

void KitchenBar::paint(QPainter& painter, const QRectF& box) const {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(kBarTrack);
  painter.drawRoundedRect(box, 1, 1);
  const double share = std::clamp(progress, 0.0, 1.0);
  if (share > 0) {
    const QRectF filled(box.left(), box.top(), box.width() * share, box.height());
    // Burned is tested before success, so it wins when both are set; BurnerRow::paintEvent picks
    // its accent in the same order.
    if (burned) {
      painter.setBrush(palette::red);
    } else if (success) {
      painter.setBrush(palette::green);
    } else {
      // The gradient spans the filled part, not the box, so its right end is full green at any
      // progress.
      QLinearGradient gradient(filled.topLeft(), filled.topRight());
      gradient.setColorAt(0, palette::yellow);
      gradient.setColorAt(1, palette::green);
      painter.setBrush(gradient);
    }
    painter.drawRoundedRect(filled, 1, 1);
  }
  painter.restore();
}

// ---- BurnerRow ----

BurnerRow::BurnerRow(GameController& controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
  // The height comes from the font and fixed paddings, not from the model, so it is set once here
  // and setModel never has to resize the row.
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFixedHeight(sizeHint().height());
}

// An equal model returns early, so a refresh that changes nothing costs no repaint. The hand
// cursor shows exactly when there is a command for a click to run.
void BurnerRow::setModel(const BurnerRowModel& model) {
  if (model == model_) return;
  model_ = model;
  setCursor(model_.command ? Qt::PointingHandCursor : Qt::ArrowCursor);
  update();
}

// The height ends with kGap, the space below the row: paintEvent leaves it out of the box and
// mouseReleaseEvent ignores clicks in it.
QSize BurnerRow::sizeHint() const {
  const int line = static_cast<int>(std::ceil(monoStyle({.size = 11}).lineHeight()));
  return QSize(200, 2 * kBurnerPadY + line + kGap);
}

// Works out the texts and the horizontal extents only: the boxes have top and height 0, and
// BurnerRow::paintEvent supplies the vertical part. With width 300, a number 30 wide and a status
// 50 wide, the dish starts at 46 and the middle ends at 234. A dish needing 120 gets half of that,
// 94, and is shortened; the bar then runs from 148 for 86 pixels.
BurnerRowLayout layoutBurnerRow(const BurnerRowModel& model, int width) {
  const QFont numberFont = monoStyle({.size = 11}).font();
  const QFont statusFont = monoStyle({.size = 10}).font();
  BurnerRowLayout layout;
  layout.number = q("🔥 " + std::to_string(model.number));
  layout.status = q(model.status);
  // One measure for the room a text gets and for cutting it to that room: a text with emoji is
  // measured run by run, as it is drawn.
  const int numberWidth = static_cast<int>(std::ceil(textAdvance(numberFont, layout.number)));
  const int statusWidth = static_cast<int>(std::ceil(textAdvance(statusFont, layout.status)));
  const int left = kBurnerPadX;
  const int right = width - kBurnerPadX;
  layout.numberBox = QRect(left, 0, numberWidth, 0);
  layout.statusBox = QRect(right - statusWidth, 0, statusWidth, 0);
  // An idle burner keeps an empty dish and null dish and bar boxes; paintEvent returns before it
  // would use them.
  if (model.idle) return layout;

  // The dish takes what it needs up to half of what is left between the number and the status;
  // the bar fills the rest.
  const int dishLeft = left + numberWidth + kBurnerSpacing;
  const int middleRight = right - statusWidth - kBurnerSpacing;
  const QString dish = q(model.dish);
  const int dishRoom =
      std::max(0, std::min(static_cast<int>(std::ceil(textAdvance(numberFont, dish))),
                           (middleRight - dishLeft) / 2));
  layout.dish = elidedText(numberFont, dish, dishRoom);
  layout.dishBox = QRect(dishLeft, 0, dishRoom, 0);
  const int barLeft = dishLeft + dishRoom + kBurnerSpacing;
  // In a narrow row the number and status may leave nothing between them, so the width is held at
  // 0 instead of turning negative.
  layout.barBox = QRect(barLeft, 0, std::max(0, middleRight - barLeft), 0);
  return layout;
}

void BurnerRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The half-pixel inset puts the centre of the one-pixel border in the middle of a pixel row,
  // which keeps the line sharp under antialiasing.
  const QRectF box(0.5, 0.5, width() - 1.0, height() - kGap - 1.0);
  const QFont numberFont = monoStyle({.size = 11}).font();
  const QFont statusFont = monoStyle({.size = 10}).font();

  QColor accent = palette::yellow;
  QColor fill(0x12, 0x0E, 0x08, 166);
  if (model_.burned) {
    accent = palette::red;
    fill = QColor(0x1C, 0x0E, 0x0E, 191);
  } else if (model_.success) {
    accent = palette::green;
    fill = QColor(0x0E, 0x1C, 0x12, 191);
  }
  if (model_.idle) {
    painter.setPen(QPen(palette::rule, 1));
    painter.setBrush(withOpacity(palette::field, 0.40));
  } else {
    // A finished dish gets a stronger border than one still cooking, in the same accent colour.
    painter.setPen(QPen(withOpacity(accent, model_.done ? 0.50 : 0.22), 1));
    painter.setBrush(fill);
  }
  painter.drawRoundedRect(box, kBurnerRadius, kBurnerRadius);

  // Laid out anew from the current width at each paint, so a resize needs no handling of its own.
  const BurnerRowLayout layout = layoutBurnerRow(model_, width());
  // Rounding the box outward undoes the half-pixel inset: the line of text spans from 0 to
  // height() - kGap in whole pixels.
  const int top = box.toAlignedRect().top();
  const int lineHeight = box.toAlignedRect().height();
  const auto onLine = [&](const QRect& part) {
    return QRect(part.left(), top, part.width(), lineHeight);
  };
  TextPainter text(painter);
  text.draw(onLine(layout.numberBox), Qt::AlignLeft | Qt::AlignVCenter, layout.number, numberFont,
            palette::body, TextChange::ticking);
  // The accent colour is kept for finished dishes; idle and cooking rows show a dim status.
  text.draw(onLine(layout.statusBox), Qt::AlignLeft | Qt::AlignVCenter, layout.status, statusFont,
            model_.idle || !model_.done ? palette::dim : accent, TextChange::ticking);
  if (model_.idle) return;

  text.draw(onLine(layout.dishBox), Qt::AlignLeft | Qt::AlignVCenter, layout.dish, numberFont,
            model_.done ? accent : palette::bright, TextChange::ticking);
  KitchenBar{model_.progress, model_.success, model_.burned}.paint(
      painter, QRectF(layout.barBox.left(), box.center().y() - 1.5, layout.barBox.width(), 3));
}

// An accepted press makes this widget receive the matching release; QWidget's default would ignore
// the press and pass it on to the parent.
void BurnerRow::mousePressEvent(QMouseEvent* event) {
  event->accept();
}

void BurnerRow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !model_.command) return;
  if (event->position().y() >= height() - kGap) return;
  activate();
}

// Tests for a command itself, so it also does nothing on an idle call that did not come through
// mouseReleaseEvent. The command is copied first because setModel may overwrite model_ during the
// run.
void BurnerRow::activate() {
  if (!model_.command) return;
  const std::string command = *model_.command;  // the run refreshes this row
  controller_.runCommand(command);
}

// ---- CounterStage ----

CounterStage::CounterStage(GameController& controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // There are no cards yet, so heightAt gives the empty height, 56 + 4 = 60, whatever width is
  // passed.
  setFixedHeight(heightAt(480));
}

void CounterStage::setModel(const std::vector<CustomerCardModel>& cards) {
  if (cards == cards_) return;
  cards_ = cards;
  // The number of cards can change the number of rows, so the height is set again before the
  // repaint.
  setFixedHeight(heightAt(width()));
  update();
}

// A new width can change how many cards fit in a row. Setting the height may bring another resize
// event, but with the width unchanged the same height comes out and it ends there.
void CounterStage::resizeEvent(QResizeEvent*) {
  setFixedHeight(heightAt(width()));
}

void CounterStage::mousePressEvent(QMouseEvent* event) {
  event->accept();
}

namespace {

int cardsPerRow(int width) {
  // One gap is added because n cards have only n - 1 gaps between them; each card can then be
  // counted with a gap of its own. At width 480 the room is 480 - 16 + 8 = 472, so cards 140 wide,
  // for example, would give 472 / 148 = 3.
  const int room = width - 2 * kStageInset + kCardGap;
  // At least 1, since cardRect and heightAt divide by the result. A stage narrower than one card
  // still places one per row.
  return std::max(1, room / (CounterStage::kCardWidth + kCardGap));
}

}  // namespace

// Fills rows from left to right: with three per row, index 4 is row 1, column 1. Painting and hit
// testing both use this rectangle, so a click lands on the card that is seen there.
QRect CounterStage::cardRect(int index) const {
  const int perRow = cardsPerRow(width());
  const int row = index / perRow;
  const int column = index % perRow;
  return QRect(kStageInset + column * (kCardWidth + kCardGap),
               kStageInset + row * (kCardHeight + kCardGap), kCardWidth, kCardHeight);
}

int CounterStage::heightAt(int width) const {
  if (cards_.empty()) return kStageEmptyH + kStageMarginBelow;
  // Division rounded up: 4 cards at 3 per row give (4 + 2) / 3 = 2 rows.
  const int rows = (static_cast<int>(cards_.size()) + cardsPerRow(width) - 1) / cardsPerRow(width);
  const int content = kStageInset + rows * kCardHeight + (rows - 1) * kCardGap + kStageInsetBelow;
  return std::max(kStageBusyH, content) + kStageMarginBelow;
}

QSize CounterStage::sizeHint() const {
  // The height is that of the current width, not of the 480 offered, so it agrees with the fixed
  // height set in resizeEvent.
  return QSize(480, heightAt(width()));
}

namespace {

// The order bubble: rounded corners except a sharper one at the bottom left, like a speech tail.
QPainterPath bubblePath(const QRectF& r) {
  const double big = 6;
  const double small = 2;
  QPainterPath path;
  // Runs clockwise from just right of the top left corner. Each corner is a quadratic curve with
  // the corner point itself as its control point.
  path.moveTo(r.left() + big, r.top());
  path.lineTo(r.right() - big, r.top());
  path.quadTo(r.right(), r.top(), r.right(), r.top() + big);
  path.lineTo(r.right(), r.bottom() - big);
  path.quadTo(r.right(), r.bottom(), r.right() - big, r.bottom());
  path.lineTo(r.left() + small, r.bottom());
  path.quadTo(r.left(), r.bottom(), r.left(), r.bottom() - small);
  path.lineTo(r.left(), r.top() + big);
  path.quadTo(r.left(), r.top(), r.left() + big, r.top());
  path.closeSubpath();
  return path;
}

// The fonts of a card's name, dish, pay and status.
QFont cardNameFont() {
  // The card fonts and boxes are shared by customerCardTexts, which fits the texts, and paintCard,
  // which draws them. A size changed in only one of the two would cut texts too early or let them
  // overflow.
  TextStyle nameStyle = monoStyle({.color = palette::bright, .size = 11, .weight = 600});
  nameStyle.letterSpacing = 0.2;
  return nameStyle.font();
}
QFont cardDishFont() {
  return monoStyle({.size = 11}).font();
}
QFont cardPayFont() {
  return monoStyle({.size = 9, .weight = 600}).font();
}
QFont cardStatusFont() {
  return monoStyle({.size = 9}).font();
}

// Boxes of a card's texts, inside the card's rectangle.
QRect cardNameBox(const QRect& inner) {
  // The 30 on the left are the face's 24 pixel box and a gap of 6.
  return {inner.left() + 30, inner.top(), inner.width() - 30, 24};
}
QRectF cardBubble(const QRect& inner) {
  return {static_cast<qreal>(inner.left()), inner.top() + 28.0, static_cast<qreal>(inner.width()),
          24.0};
}
QRectF cardDishEmojiBox(const QRectF& bubble) {
  return {bubble.left() + 6, bubble.top() + 4, 16, 16};
}
QRect cardDishBox(const QRectF& bubble) {
  // The text starts 5 after the emoji and stops 6 before the bubble's right edge, hence the 11. In
  // a bubble from 0 to 150 the emoji covers 6 to 22 and the text 27 to 144.
  const QRectF emojiBox = cardDishEmojiBox(bubble);
  return {static_cast<int>(emojiBox.right()) + 5, static_cast<int>(bubble.top()),
          static_cast<int>(bubble.right() - emojiBox.right()) - 11,
          static_cast<int>(bubble.height())};
}

// Stacks fixed rows inside the padding: name from 0 to 24, bubble 28 to 52, pay and status 57 to
// 69, patience bar 72 to 75. A card therefore needs a height of at least 75 plus both paddings.
void paintCard(QPainter& painter, const QRect& rect, const CustomerCardModel& card) {
  painter.save();
  const QRectF box = QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5);
  const QColor border = card.border == CardBorder::ready   ? withOpacity(palette::green, 0.40)
                        : card.border == CardBorder::hurry ? withOpacity(palette::red, 0.40)
                                                           : palette::frame;
  painter.setPen(QPen(border, 1));
  painter.setBrush(QColor(0x08, 0x0A, 0x0E, 224));
  painter.drawRoundedRect(box, 8, 8);

  const QRect inner = rect.adjusted(kCardPad, kCardPad, -kCardPad, -kCardPad);
  // Fitted for a card of kCardWidth by kCardHeight, the size cardRect returns; a rectangle of
  // another size would not match these texts.
  const CustomerCardTexts texts = customerCardTexts(card);
  // Face and name.
  TextPainter text(painter);
  text.draw(QRect(inner.left(), inner.top(), 24, 24), Qt::AlignCenter, q(card.face),
            emojiStyle(20).font(), Qt::white);
  painter.setFont(cardNameFont());
  painter.setPen(palette::bright);
  painter.drawText(cardNameBox(inner), Qt::AlignLeft | Qt::AlignVCenter, texts.name);

  // The order bubble.
  const QRectF bubble = cardBubble(inner);
  painter.setPen(QPen(withOpacity(palette::yellow, 0.22), 1));
  painter.setBrush(withOpacity(palette::yellow, 0.10));
  painter.drawPath(bubblePath(bubble.adjusted(0.5, 0.5, -0.5, -0.5)));
  text.draw(cardDishEmojiBox(bubble), Qt::AlignCenter, q(card.dishEmoji), emojiStyle(16).font(),
            Qt::white);
  painter.setFont(cardDishFont());
  painter.setPen(QColor(0xE6, 0xED, 0xF3));
  painter.drawText(cardDishBox(bubble), Qt::AlignLeft | Qt::AlignVCenter, texts.dish);

  // Pay and status.
  const int bottomTop = static_cast<int>(bubble.bottom()) + 5;
  painter.setFont(cardPayFont());
  painter.setPen(palette::green);
  // The same font and the same gap of 6 as in customerCardTexts, so the status box is exactly as
  // wide as the room the status was fitted to.
  const int payWidth = QFontMetrics(cardPayFont()).horizontalAdvance(q(card.pay));
  painter.drawText(QRect(inner.left(), bottomTop, payWidth, 12), Qt::AlignLeft | Qt::AlignVCenter,
                   q(card.pay));
  const QRect statusBox(inner.left() + payWidth + 6, bottomTop, inner.width() - payWidth - 6, 12);
  text.draw(statusBox, Qt::AlignRight | Qt::AlignVCenter, texts.status, cardStatusFont(),
            palette::body, TextChange::ticking);

  // Patience: the full green → yellow → red ramp squeezed into what is left.
  const QRectF bar(inner.left(), bottomTop + 15, inner.width(), 3);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(kBarTrack);
  painter.drawRoundedRect(bar, 2, 2);
  const double share = std::clamp(card.patience, 0.0, 1.0);
  if (share > 0) {
    const QRectF left(bar.left(), bar.top(), bar.width() * share, bar.height());
    QLinearGradient ramp(left.topLeft(), left.topRight());
    ramp.setColorAt(0, palette::green);
    ramp.setColorAt(0.5, palette::yellow);
    ramp.setColorAt(1, palette::red);
    painter.setBrush(ramp);
    painter.drawRoundedRect(left, 2, 2);
  }
  painter.restore();
}

}  // namespace

namespace {

// The status at the right of a card's bottom line, fitted to `room`. Its last part (after the
// last " · ") is the time left and stays whole: parts between the first and the last go first,
// then the first part is cut with an ellipsis.
QString fitCardStatus(const QFont& font, const QString& status, qreal room) {
  // For "A · B · C · D" the tries are the whole text, "A · B · D" and "A · D", and after that A is
  // shortened. The first one that fits is returned.
  if (textAdvance(font, status) <= room) return status;
  const QString separator = QStringLiteral(" · ");
  QStringList parts = status.split(separator);
  // Without a separator there is no time part to protect, so the text is simply cut at its end.
  if (parts.size() < 2) return elidedText(font, status, room);
  while (parts.size() > 2) {
    parts.removeAt(parts.size() - 2);
    const QString shorter = parts.join(separator);
    if (textAdvance(font, shorter) <= room) return shorter;
  }
  // Exactly two parts are left here. The separator is measured with the tail, so the shortened
  // head and the tail together stay within the room.
  const QString tail = separator + parts.back();
  const qreal headRoom = room - textAdvance(font, tail);
  // With no room for any head the last part stands alone, and is itself cut if even that is too
  // wide.
  if (headRoom <= 0) return elidedText(font, parts.back(), room);
  return elidedText(font, parts.front(), headRoom) + tail;
}

}  // namespace

CustomerCardTexts customerCardTexts(const CustomerCardModel& card) {
  const QRect inner = QRect(0, 0, CounterStage::kCardWidth, CounterStage::kCardHeight)
                          .adjusted(kCardPad, kCardPad, -kCardPad, -kCardPad);
  const int payWidth = QFontMetrics(cardPayFont()).horizontalAdvance(q(card.pay));
  const int statusRoom = inner.width() - payWidth - 6;
  // A dish that does not fit gives way before its quantity: "Sałatka og… ×2".
  const QFontMetrics dishMetrics(cardDishFont());
  const int dishRoom = cardDishBox(cardBubble(inner)).width();
  QString dish = q(card.dishText);
  const QString quantity = q(card.dishQty);
  // The quantity can only be held back when it really is the end of the dish text; otherwise the
  // whole text is cut at its end. With room for 110 and a quantity 20 wide, the name is shortened
  // to 90 and the quantity put back after it.
  if (dishMetrics.horizontalAdvance(dish) > dishRoom && !quantity.isEmpty() &&
      dish.endsWith(quantity)) {
    const QString name = dish.chopped(quantity.size());
    const int nameRoom = dishRoom - dishMetrics.horizontalAdvance(quantity);
    dish = dishMetrics.elidedText(name, Qt::ElideRight, std::max(nameRoom, 0)) + quantity;
  } else {
    dish = dishMetrics.elidedText(dish, Qt::ElideRight, dishRoom);
  }
  // Each text is measured the way paintCard draws it: name and dish with QFontMetrics for
  // QPainter::drawText, the status with textAdvance for TextPainter.
  return {
      .name = QFontMetrics(cardNameFont())
                  .elidedText(q(card.name), Qt::ElideRight, cardNameBox(inner).width()),
      .dish = dish,
      .status = fitCardStatus(cardStatusFont(), q(card.status), statusRoom),
  };
}

void CounterStage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF stage(0.5, 0.5, width() - 1.0, height() - kStageMarginBelow - 1.0);
  QPainterPath shape;
  shape.addRoundedRect(stage, 6, 6);
  painter.save();
  // The clip gives the square fills below the stage's rounded corners.
  painter.setClipPath(shape);
  // A wall over a counter top.
  QLinearGradient wall(stage.topLeft(), QPointF(stage.left(), stage.top() + stage.height() * 0.55));
  wall.setColorAt(0, QColor(0x1C, 0x16, 0x0E, 230));
  wall.setColorAt(1, QColor(0x0C, 0x0E, 0x10, 242));
  painter.fillRect(stage, QColor(0x12, 0x10, 0x0C));
  // The wall's colours are slightly translucent and cover the upper 55 percent, so the base fill
  // tints them and shows alone below as the counter.
  painter.fillRect(QRectF(stage.left(), stage.top(), stage.width(), stage.height() * 0.55), wall);
  if (!cards_.empty()) {
    // The shelf line behind the customers.
    const QRectF shelf(8, stage.height() * 0.54, width() - 16, 3);
    QLinearGradient glow(shelf.topLeft(), shelf.topRight());
    glow.setColorAt(0, Qt::transparent);
    glow.setColorAt(0.5, withOpacity(palette::yellow, 0.35));
    glow.setColorAt(1, Qt::transparent);
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawRoundedRect(shelf, 2, 2);
  }
  // Drops the clip before the border is drawn; the outer half of the border's line lies outside
  // the shape and would be cut off.
  painter.restore();
  painter.setPen(QPen(withOpacity(palette::yellow, 0.18), 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(stage, 6, 6);

  if (cards_.empty()) {
    painter.setFont(monoStyle({.size = 11}).font());
    painter.setPen(palette::faint);
    painter.drawText(stage, Qt::AlignCenter, q(msg("ui_counter_empty")));
    return;
  }
  for (int i = 0; i < static_cast<int>(cards_.size()); ++i)
    paintCard(painter, cardRect(i), cards_[i]);
}

void CounterStage::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // A release in a gap between cards or on the bare stage matches no rectangle and does nothing.
  for (int i = 0; i < static_cast<int>(cards_.size()); ++i) {
    if (cardRect(i).contains(event->position().toPoint())) {
      serve(i);
      return;
    }
  }
}

// An index outside the cards is ignored. The command is copied so that the run does not depend on
// cards_, which setModel replaces.
void CounterStage::serve(int index) {
  if (index < 0 || index >= static_cast<int>(cards_.size())) return;
  const std::string command = cards_[static_cast<size_t>(index)].command;
  controller_.runCommand(command);
}

// ---- PantryChips ----

PantryChips::PantryChips(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void PantryChips::setModel(const std::vector<PantryChipModel>& chips) {
  if (chips == chips_) return;
  chips_ = chips;
  // The height follows from how the chips wrap, so new texts can change it even when their number
  // stays the same.
  setFixedHeight(heightAt(width()));
  update();
}

void PantryChips::resizeEvent(QResizeEvent*) {
  setFixedHeight(heightAt(width()));
}

// Places the chips from left to right and wraps them like words, one rectangle per chip in the
// order of chips_. At width 200, chips 80, 80 and 60 wide start at 4, 88 and 172; the last would
// end at 232, so it moves to the start of the next row.
std::vector<QRect> PantryChips::layoutChips(int width) const {
  const QFontMetrics metrics(monoStyle({.size = 10}).font());
  const int chipHeight = metrics.height() + 2 * kChipPadY;
  std::vector<QRect> rects;
  int x = kChipGap;
  int y = 0;
  for (const PantryChipModel& chip : chips_) {
    const int chipWidth = metrics.horizontalAdvance(q(chip.text)) + 2 * kChipPadX;
    // The first chip of a row never wraps: one wider than the widget stays where it is instead of
    // leaving an empty row above it.
    if (x > kChipGap && x + chipWidth > width) {
      x = kChipGap;
      y += chipHeight + kChipGap;
    }
    rects.emplace_back(x, y, chipWidth, chipHeight);
    x += chipWidth + kChipGap;
  }
  return rects;
}

int PantryChips::heightAt(int width) const {
  const std::vector<QRect> rects = layoutChips(width);
  // The last chip is on the lowest row. QRect::bottom() is the last pixel inside, so 1 is added to
  // get the height: a single row of chips 18 high gives 17 + 1 + 4 = 22.
  return rects.empty() ? 0 : rects.back().bottom() + 1 + kChipGap;
}

QSize PantryChips::sizeHint() const {
  return QSize(480, heightAt(width()));
}

void PantryChips::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Must stay the font layoutChips measures with, or the texts would no longer fit their chips.
  painter.setFont(monoStyle({.size = 10}).font());
  const std::vector<QRect> rects = layoutChips(width());
  for (size_t i = 0; i < chips_.size(); ++i) {
    const bool wanted = chips_[i].wanted;
    painter.setPen(QPen(wanted ? withOpacity(palette::green, 0.35) : palette::rule, 1));
    painter.setBrush(withOpacity(palette::field, 0.60));
    painter.drawRoundedRect(QRectF(rects[i]).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    painter.setPen(wanted ? palette::green : palette::body);
    painter.drawText(rects[i], Qt::AlignCenter, q(chips_[i].text));
  }
}

// ---- The tab ----

namespace {

using SectionItem = ModelItem<PanelSection, PanelSectionModel>;
using EmptyItem = ModelItem<PanelEmpty, PanelEmptyModel>;

// Describes the tab as a list of items, each a model with, where needed, a function that creates
// its widget. Any subtab other than "counter" gets the burners and recipes.
PanelItems kitchenItems(GameController& game, std::string_view subtab) {
  const GameState& state = game.state();
  // Read once, so all the cards or burner rows of one build show the same moment.
  const TimeMs now = game.now();
  // The lambdas below copy this pointer and so hold no reference to anything local; the controller
  // has to outlive the items that keep them.
  GameController* controller = &game;
  PanelItems items;
  if (subtab == "counter") {
    items.push_back(std::make_unique<ModelItem<CounterStage, std::vector<CustomerCardModel>>>(
        customerCards(state, now),
        [controller](QWidget* parent) { return new CounterStage(*controller, parent); }));
    items.push_back(std::make_unique<EmptyItem>(PanelEmptyModel{counterStatus(state)}));
    items.push_back(std::make_unique<SectionItem>(PanelSectionModel{msg("ui_ready_dishes")}));
    std::vector<PantryChipModel> chips = pantryChips(state);
    if (chips.empty()) {
      items.push_back(std::make_unique<EmptyItem>(PanelEmptyModel{msg("ui_pantry_empty")}));
    } else {
      // No creating function is passed here: PantryChips runs no commands and its constructor
      // takes only a parent.
      items.push_back(
          std::make_unique<ModelItem<PantryChips, std::vector<PantryChipModel>>>(std::move(chips)));
    }
  } else {
    std::vector<BurnerRowModel> burners = burnerRows(state, now);
    items.push_back(std::make_unique<SectionItem>(PanelSectionModel{burnersHeading(state)}));
    for (BurnerRowModel& burner : burners) {
      // Moves the model out of the local vector, which is not read again afterwards.
      items.push_back(std::make_unique<ModelItem<BurnerRow, BurnerRowModel>>(
          std::move(burner),
          [controller](QWidget* parent) { return new BurnerRow(*controller, parent); }));
    }
    appendPanelItems(items, recipeEntries(state), game);
  }
  return items;
}

}  // namespace

// The function captures nothing; it gets the controller and subtab with each call and builds a new
// list of items from the game's current state.
PanelTab kitchenTab() {
  return {findTab("kitchen"), [](GameController& controller, const SubtabDef& subtab) {
            return kitchenItems(controller, subtab.id);
          }};
}

}  // namespace hedgeloom
