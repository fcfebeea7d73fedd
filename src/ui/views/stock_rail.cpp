// SPDX-License-Identifier: GPL-3.0-or-later
// The garden's left column: the "STOCK" header and one button per seed or hive in stock.
#include "ui/views/stock_rail.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/controller/game_controller.h"
#include "core/content/plants.h"
#include "core/garden/inventory.h"
#include "core/l10n/l10n.h"
#include "ui/theme/stealth_theme.h"
#include "ui/theme/text_painter.h"
#include "ui/views/q_text.h"

namespace hedgeloom {

namespace {

// Shows the stock as a header over a scrolling column of buttons. StockRail::refresh takes the ids
// from the controller's state: a changed list rebuilds the column, an unchanged one only refreshes
// the existing buttons. Each button keeps a copy of what it shows and paints from that copy. A
// click goes to the controller and leaves the button's copy alone, so the rail must be refreshed
// after the game changes.
constexpr int kButtonGap = 3;
constexpr int kHeaderGap = 3;
constexpr double kEmojiSize = 12;
constexpr double kNameSize = 10;
constexpr int kEmojiGap = 5;
constexpr int kPaddingX = 6;

}  // namespace

SeedButton::SeedButton(GameController& controller, std::string id, QWidget* parent)
    : QAbstractButton(parent), controller_(controller), id_(std::move(id)) {
  setFixedHeight(kHeight);
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_Hover);
  // Like the tabs: a click chooses, and the keyboard stays with the prompt. Inside the window's
  // stretch the prompt could not take the focus back from a button that took it.
  setFocusPolicy(Qt::NoFocus);
  connect(this, &QAbstractButton::clicked, this, [this] { controller_.toggleSeed(id_); });
  refresh();
}

void SeedButton::refresh() {
  SeedButtonFace face = seedButtonFace(controller_.state(), id_, controller_.messages());
  const bool selected = controller_.ctx().selectedSeed == id_;
  // The world tick refreshes every second; most seconds nothing on the button changes.
  if (face == face_ && selected == selected_) return;
  face_ = std::move(face);
  selected_ = selected;
  setToolTip(q(face_.tip));
  update();
}

QSize SeedButton::sizeHint() const {
  return {StockRail::kWidth, kHeight};
}

void SeedButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The half-pixel inset keeps the one-pixel outline inside the widget instead of cutting it in
  // half at the edge.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QColor fill = selected_ ? withOpacity(palette::green, 0.08) : withOpacity(palette::field, 0.7);
  if (underMouse() && !selected_) fill = withOpacity(palette::body, 0.08);
  painter.setPen(QPen(selected_ ? withOpacity(palette::green, 0.5) : palette::rule, 1));
  painter.setBrush(fill);
  painter.drawRoundedRect(box, 4, 4);

  // Set after the box is drawn, so an empty stock fades the emoji, name and count but not the
  // frame.
  if (face_.empty) painter.setOpacity(0.55);
  const TextStyle emoji = emojiStyle(kEmojiSize);
  const TextStyle name =
      monoStyle({.color = selected_ ? palette::bright : palette::body, .size = kNameSize});
  const TextStyle count =
      monoStyle({.color = face_.empty ? palette::red : palette::green, .size = kNameSize});

  const QString countText = QStringLiteral("×") + QString::number(face_.count);
  const QFontMetrics countMetrics(count.font());
  // The count is measured first because it keeps its full width; the name gets what is left and is
  // elided.
  const int countWidth = countMetrics.horizontalAdvance(countText);
  const int right = width() - kPaddingX;

  const QRect emojiBox(kPaddingX, 0, static_cast<int>(kEmojiSize) + 4, height());
  TextPainter(painter).draw(emojiBox, Qt::AlignVCenter | Qt::AlignLeft, q(face_.emoji),
                            emoji.font(), emoji.color);

  // QRect::right() is one less than the true edge, hence the + 1; the - 4 takes back the slack in
  // the emoji box. The box spans 6 to 22, so the name starts at 22 + 5 - 4 = 23.
  const int nameLeft = emojiBox.right() + 1 + kEmojiGap - 4;
  const int nameWidth = std::max(0, right - countWidth - 3 - nameLeft);
  painter.setFont(name.font());
  painter.setPen(name.color);
  const QString shown =
      QFontMetrics(name.font()).elidedText(q(face_.name), Qt::ElideRight, nameWidth);
  painter.drawText(QRect(nameLeft, 0, nameWidth, height()), Qt::AlignVCenter | Qt::AlignLeft,
                   shown);

  painter.setFont(count.font());
  painter.setPen(count.color);
  painter.drawText(QRect(right - countWidth, 0, countWidth, height()),
                   Qt::AlignVCenter | Qt::AlignRight, countText);
}

StockRail::StockRail(GameController& controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
  setFixedWidth(kWidth);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(kHeaderGap);

  header_ = new QLabel(this);
  TextStyle headerStyle = monoStyle({.color = palette::header, .size = 9});
  QFont headerFont = headerStyle.font();
  headerFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.4);
  header_->setFont(headerFont);
  QPalette headerColors = header_->palette();
  headerColors.setColor(QPalette::WindowText, palette::header);
  header_->setPalette(headerColors);
  column->addWidget(header_);

  scroll_ = new QScrollArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  scroll_->setStyleSheet(
      "QScrollArea { background: transparent; }"
      " QScrollBar:vertical { width: 3px; background: transparent; margin: 0; }"
      " QScrollBar::handle:vertical { background: rgba(139, 148, 158, 64); border-radius: 1px;"
      " min-height: 12px; }"
      " QScrollBar::add-line, QScrollBar::sub-line { height: 0; }"
      " QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }");
  auto* content = new QWidget(scroll_);
  list_ = new QVBoxLayout(content);
  list_->setContentsMargins(0, 0, 0, 0);
  list_->setSpacing(kButtonGap);
  // The stretch pushes the buttons to the top. It must stay the last item: rebuild inserts in
  // front of it and clears the layout down to it.
  list_->addStretch(1);
  // setWidget turns on the content's own background fill, so the call that turns it off has to
  // come after this one.
  scroll_->setWidget(content);
  // The list lies on the play pane. The scroll area makes its content fill itself (and so count
  // as opaque); neither the content nor the viewport may, or a partial repaint of a button would
  // not repaint the pane under it and would blend over the pixels left from before.
  content->setAutoFillBackground(false);
  scroll_->viewport()->setAutoFillBackground(false);
  column->addWidget(scroll_, 1);

  refresh();
}

int StockRail::listTop() const {
  return header_->sizeHint().height() + kHeaderGap;
}

void StockRail::refresh() {
  Shown now{controller_.revision(), controller_.lang(), controller_.ctx().selectedSeed};
  if (shown_ == now) return;
  shown_ = std::move(now);
  ++lookedAgain_;
  header_->setText(q(controller_.messages()("ui_stock")));
  const std::vector<std::string> ids = stockIds(controller_.state());
  if (!built_ || ids != ids_) {
    rebuild(ids);
  } else {
    for (SeedButton* button : buttons_) button->refresh();
  }
  if (emptyNote_) emptyNote_->setText(q(controller_.messages()("ui_buy_plants")));
}

void StockRail::rebuild(const std::vector<std::string>& ids) {
  built_ = true;
  // Keeps the full list, including ids that get no button; otherwise such an id would make the
  // lists differ and force a rebuild on every refresh.
  ids_ = ids;
  // Deletion waits for the event loop, so a button whose click leads here is not destroyed inside
  // its own handler. Removing a layout item does not delete its widget, so both are needed.
  for (SeedButton* button : buttons_) button->deleteLater();
  buttons_.clear();
  if (emptyNote_) emptyNote_->deleteLater();
  emptyNote_ = nullptr;
  // Everything but the trailing stretch goes.
  while (list_->count() > 1) delete list_->takeAt(0);

  QWidget* content = scroll_->widget();
  if (ids.empty()) {
    emptyNote_ = new QLabel(content);
    emptyNote_->setWordWrap(true);
    emptyNote_->setFont(monoStyle({.color = palette::faint, .size = 11}).font());
    QPalette colors = emptyNote_->palette();
    colors.setColor(QPalette::WindowText, palette::faint);
    emptyNote_->setPalette(colors);
    list_->insertWidget(0, emptyNote_);
    return;
  }
  int row = 0;
  // The row advances only when a button is added: for a plant, a skipped id and another plant, the
  // buttons land at 0 and 1, ahead of the stretch.
  for (const std::string& id : ids) {
    // The rail offers plants and the hive; anything else has no button.
    if (!isHiveSeed(id) && !findPlant(id)) continue;
    auto* button = new SeedButton(controller_, id, content);
    list_->insertWidget(row++, button);
    buttons_.push_back(button);
  }
}

}  // namespace hedgeloom
