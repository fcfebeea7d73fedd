// SPDX-License-Identifier: GPL-3.0-or-later
// The canvas, the expanded body, the play pane and its tab buttons.
#include "ui/shell/game_canvas.h"
#include "ui/shell/tab_keys.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QRegion>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <cmath>
#include <optional>
#include <string>

#include "app/controller/game_controller.h"
#include "app/platform/system_machine.h"
#include "core/garden/field.h"
#include "core/l10n/l10n.h"
#include "present/process_monitor.h"
#include "present/tabs.h"
#include "ui/shell/stealth_cover.h"
#include "ui/shell/title_bar.h"
#include "ui/shell/view_body.h"
#include "ui/terminal/command_field.h"
#include "ui/terminal/terminal_pane.h"
#include "ui/theme/paint_cache.h"
#include "ui/theme/paint_caches.h"
#include "ui/theme/stealth_theme.h"

namespace hedgeloom {

namespace {

constexpr int kCanvasRadius = 8;
// Expanded body: insets, and the gaps between prompt, panes and footer.
constexpr int kBodyInsetX = 8;
constexpr int kBodyInsetY = 6;
constexpr int kFieldGap = 5;
constexpr int kPaneGap = 6;
constexpr int kFooterGap = 4;
// The play pane and the log share the height 7 : 6 with the fourth field row, else 1 : 1.
constexpr int kPlayShareWide = 7;
constexpr int kLogShareWide = 6;
// Play pane and tabs.
constexpr int kPaneRadius = 6;
constexpr int kPaneInset = 6;
constexpr int kTabHeight = 24;
constexpr int kTabGap = 2;
constexpr int kTabRadius = 4;
constexpr int kTabBodyGap = 6;
// Footer.
constexpr int kFooterPadX = 8;
constexpr int kFooterPadY = 4;
constexpr int kFooterRadius = 4;
constexpr double kFooterOpacity = 0.65;
constexpr int kChipPadX = 4;
constexpr int kChipRadius = 3;

TextStyle footerStyle(QColor color) {
  return monoStyle({.color = color, .size = 10});
}

// The outer border, drawn over everything and transparent to the mouse.
class FrameBorder : public QWidget {
 public:
  explicit FrameBorder(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  // The border covers only a ring along the edges, so repaints inside the canvas leave it out.
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    constexpr int kEdge = 2;
    constexpr int kCorner = kCanvasRadius + kEdge;
    const QRect all = rect();
    QRegion ring = QRegion(all) - QRegion(all.adjusted(kEdge, kEdge, -kEdge, -kEdge));
    ring += QRect(all.topLeft(), QSize(kCorner, kCorner));
    ring += QRect(all.topRight() - QPoint(kCorner - 1, 0), QSize(kCorner, kCorner));
    ring += QRect(all.bottomLeft() - QPoint(0, kCorner - 1), QSize(kCorner, kCorner));
    ring += QRect(all.bottomRight() - QPoint(kCorner - 1, kCorner - 1), QSize(kCorner, kCorner));
    setMask(ring);
  }

  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette::frame, 1));
    painter.setBrush(Qt::NoBrush);
    drawRoundedPanel(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kCanvasRadius,
                     event->region());
  }
};

// The reminder under the panes: how a dig is confirmed.
class Footer : public QWidget {
 public:
  explicit Footer(QWidget* parent) : QWidget(parent) {
    setFixedHeight(static_cast<int>(std::ceil(footerStyle(palette::faint).lineHeight())) +
                   2 * kFooterPadY);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(palette::field, kFooterOpacity));
    drawRoundedPanel(painter, rect(), kFooterRadius, event->region());

    const QString before = QString::fromStdString(msg("ui_footer_before_desktop"));
    const QString chip = QString::fromStdString(msg("ui_footer_confirm"));
    const QString after = QString::fromStdString(msg("ui_footer_after_desktop"));
    const TextStyle faint = footerStyle(palette::faint);
    const QFont font = faint.font();
    const QFontMetrics metrics(font);
    painter.setFont(font);
    const QRect line = rect().adjusted(kFooterPadX, kFooterPadY, -kFooterPadX, -kFooterPadY);

    int x = line.left();
    painter.setPen(faint.color);
    painter.drawText(QRect(x, line.top(), line.right() - x, line.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, before);
    x += metrics.horizontalAdvance(before);

    const int chipWidth = metrics.horizontalAdvance(chip) + 2 * kChipPadX;
    const QRect chipBox(x, line.top(), chipWidth, line.height());
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(palette::body, 0.15));
    painter.drawRoundedRect(chipBox, kChipRadius, kChipRadius);
    painter.setPen(palette::bright);
    painter.drawText(chipBox, Qt::AlignCenter, chip);
    x += chipWidth;

    painter.setPen(faint.color);
    painter.drawText(QRect(x, line.top(), std::max(0, line.right() - x), line.height()),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     metrics.elidedText(after, Qt::ElideRight, std::max(0, line.right() - x)));
  }
};

// One tab of the play pane; selected when its id is the shown view.
class TabButton : public QAbstractButton {
 public:
  TabButton(const TabDef& tab, QWidget* parent)
      : QAbstractButton(parent), id_(tab.id), labelKey_(tab.labelKey) {
    setObjectName(QString::fromStdString("tab:" + id_));
    setFocusPolicy(Qt::NoFocus);
    setFixedHeight(kTabHeight);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    // Checked means selected; only the shown view decides it, never the click itself.
    setCheckable(true);
  }

  const std::string& id() const { return id_; }
  void setSelected(bool selected) { setChecked(selected); }

 protected:
  void nextCheckState() override {}

  void paintEvent(QPaintEvent*) override {
    const bool selected = isChecked();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(selected ? withOpacity(palette::green, 0.35) : palette::rule, 1));
    painter.setBrush(selected ? QBrush(withOpacity(palette::green, 0.07)) : QBrush(Qt::NoBrush));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kTabRadius, kTabRadius);
    const TextStyle style =
        monoStyle({.color = selected ? palette::bright : palette::dim, .size = 10});
    painter.setFont(style.font());
    painter.setPen(style.color);
    painter.drawText(rect(), Qt::AlignCenter, QString::fromStdString(msg(labelKey_)));
  }

 private:
  std::string id_;
  std::string_view labelKey_;
};

// Holds the widget of the shown tab and swaps it when the shown view changes.
class TabBody : public QWidget {
 public:
  TabBody(GameController& controller, QWidget* parent) : QWidget(parent), controller_(controller) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    refresh();
  }

  QWidget* current() const { return current_; }

  void refresh() {
    const std::string shown(shownTab(controller_.ctx().view).id);
    if (current_ && shown == shownId_) return;
    shownId_ = shown;
    // The old view may be the one whose click changed the view: let its event finish first.
    if (current_) {
      current_->hide();
      current_->deleteLater();
    }
    current_ = makeViewBody(controller_, shownId_, this);
    layout()->addWidget(current_);
    current_->show();
  }

 private:
  GameController& controller_;
  QPointer<QWidget> current_;
  std::string shownId_;
};

// The tab row over the shown view, in a panel box.
class PlayPane : public QWidget {
 public:
  PlayPane(GameController& controller, QWidget* parent) : QWidget(parent), controller_(controller) {
    setObjectName("playPane");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kPaneInset, kPaneInset, kPaneInset, kPaneInset);
    column->setSpacing(kTabBodyGap);
    // The tabs sit in a strip of their own, which screen readers see as the tab list.
    auto* tabStrip = new QWidget(this);
    tabStrip->setObjectName("tabs");
    auto* tabRow = new QHBoxLayout(tabStrip);
    tabRow->setContentsMargins(0, 0, 0, 0);
    tabRow->setSpacing(kTabGap);
    for (const TabDef& def : tabs()) {
      auto* tab = new TabButton(def, tabStrip);
      QObject::connect(tab, &QAbstractButton::clicked, this,
                       [this, id = std::string(def.id)] { controller_.setView(id); });
      tabRow->addWidget(tab, 1);
      tabs_.push_back(tab);
    }
    column->addWidget(tabStrip);
    body_ = new TabBody(controller_, this);
    column->addWidget(body_, 1);
    refresh(false);
  }

  QWidget* viewBody() const { return body_->current(); }

  void refresh(bool languageChanged) {
    for (TabButton* tab : tabs_) {
      tab->setSelected(tab->id() == controller_.ctx().view);
      if (languageChanged) tab->update();
    }
    body_->refresh();
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette::rule, 1));
    painter.setBrush(palette::panel);
    drawRoundedPanel(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kPaneRadius,
                     event->region());
  }

 private:
  GameController& controller_;
  std::vector<TabButton*> tabs_;
  TabBody* body_;
};

}  // namespace

// Everything under the title bar while expanded.
class ExpandedBody : public QWidget {
 public:
  ExpandedBody(GameController& controller, QWidget* parent)
      : QWidget(parent), controller_(controller) {
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(kBodyInsetX, kBodyInsetY, kBodyInsetX, kBodyInsetY);
    column_->setSpacing(0);

    field_ = new CommandField(
        {
            .run =
                [this](const std::string& line) {
                  pane_->followTail();
                  controller_.runCommand(line);
                },
            .autocomplete =
                [this](const std::string& line) { return controller_.autocomplete(line); },
            .historyUp = [this] { return controller_.historyUp(); },
            .historyDown = [this] { return controller_.historyDown(); },
            .scrollLog = [this](int pages) { pane_->scrollByPages(pages); },
            .reviewLog =
                [this] {
                  pane_->startReview([this] { field_->input()->setFocus(Qt::OtherFocusReason); });
                },
            .walkTab = [this] { tabKeys_->start(); },
        },
        this);
    field_->setObjectName("commandField");
    play_ = new PlayPane(controller_, this);
    tabKeys_ = new TabKeys(controller_, play_,
                           [this] { field_->input()->setFocus(Qt::OtherFocusReason); });
    pane_ = new TerminalPane(controller_.ctx().log, this);
    pane_->setObjectName("terminalPane");
    // The panes' heights come from their shares only.
    play_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    pane_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);

    column_->addWidget(field_);
    column_->addSpacing(kFieldGap);
    column_->addWidget(play_);
    column_->addSpacing(kPaneGap);
    column_->addWidget(pane_);
    column_->addSpacing(kFooterGap);
    column_->addWidget(new Footer(this));
    applyShares();
  }

  QWidget* viewBody() const { return play_->viewBody(); }

  void refresh(bool languageChanged) {
    applyShares();
    play_->refresh(languageChanged);
    pane_->refresh();
    if (languageChanged) {
      field_->retranslate();
      update();  // the footer
    }
  }

 private:
  void applyShares() {
    const bool wide = extraRowOwned(controller_.state());
    // Setting a share lays the column out again, even to the same value: only on a change.
    if (wide == wide_) return;
    wide_ = wide;
    column_->setStretchFactor(play_, wide ? kPlayShareWide : 1);
    column_->setStretchFactor(pane_, wide ? kLogShareWide : 1);
  }

  GameController& controller_;
  QVBoxLayout* column_;
  CommandField* field_;
  PlayPane* play_;
  TabKeys* tabKeys_ = nullptr;  // owned by the play pane
  TerminalPane* pane_;
  std::optional<bool> wide_;  // the shares last applied
};

GameCanvas::GameCanvas(GameController& controller, QWidget* parent)
    : QWidget(parent),
      controller_(controller),
      caches_(std::make_unique<PaintCaches>(PaintCaches::Scope::current)),
      title_(new TitleBar(controller, this)),
      frame_(new FrameBorder(this)),
      lang_(L10n::lang()) {
  setObjectName("appShell");
  applyMode(controller_.expanded());
  QObject::connect(&controller_, &GameController::changed, this, [this] { refresh(); });
}

GameCanvas::~GameCanvas() = default;

QWidget* GameCanvas::viewBody() const {
  return expanded_ ? body_->viewBody() : nullptr;
}

QSize GameCanvas::sizeHint() const {
  return {kWidth, expanded_ ? kExpandedHeight : kCollapsedHeight};
}

void GameCanvas::refresh() {
  const bool languageChanged = L10n::lang() != lang_;
  lang_ = L10n::lang();
  if (covered_) {
    // The hidden body is brought up to date once, when it comes back.
    languageChangedWhileCovered_ = languageChangedWhileCovered_ || languageChanged;
    if (controller_.expanded() != expanded_) applyMode(controller_.expanded());
    refreshCover();
    return;
  }
  if (controller_.expanded() != expanded_) {
    applyMode(controller_.expanded());
  } else if (expanded_) {
    body_->refresh(languageChanged);
  }
  title_->refresh();
}

void GameCanvas::setCovered(bool covered) {
  if (covered == covered_) return;
  if (covered) {
    // The canvas's own record: while stretched the application's focus is on the graphics view.
    focusBeforeCover_ = focusWidget();
    selectionStartBeforeCover_ = -1;
    if (auto* line = qobject_cast<QLineEdit*>(focusBeforeCover_.data())) {
      cursorBeforeCover_ = line->cursorPosition();
      selectionStartBeforeCover_ = line->selectionStart();
      selectionLengthBeforeCover_ = static_cast<int>(line->selectedText().size());
    }
    if (!aside_) aside_ = std::make_unique<QWidget>();
    if (!cover_) cover_ = new StealthCover(this);
    if (!monitor_) {
      const QByteArray user = qgetenv("USER");
      monitor_ = std::make_unique<ProcessMonitor>(static_cast<uint64_t>(controller_.now()),
                                                  user.isEmpty() ? "user" : user.toStdString(),
                                                  systemMachine());
    }
    covered_ = true;
    placeBody();
    refreshCover();
    cover_->setFocus(Qt::OtherFocusReason);
    return;
  }
  covered_ = false;
  placeBody();
  title_->setCovered(false);
  // What changed meanwhile is drawn before the body shows again.
  if (expanded_) body_->refresh(std::exchange(languageChangedWhileCovered_, false));
  title_->refresh();
  if (!focusBeforeCover_) return;
  focusBeforeCover_->setFocus(Qt::OtherFocusReason);
  // While stretched the focus reaches the line through the graphics scene a moment later, and
  // the move of the focus clears a selection: the selection is put back after that.
  QMetaObject::invokeMethod(
      this, [this] { restoreLineSelection(); }, Qt::QueuedConnection);
}

void GameCanvas::restoreLineSelection() {
  auto* line = qobject_cast<QLineEdit*>(focusBeforeCover_.data());
  if (covered_ || !line) return;
  if (selectionStartBeforeCover_ < 0) {
    line->setCursorPosition(cursorBeforeCover_);
    return;
  }
  // Selected towards the end the cursor was at, as before.
  const int start = selectionStartBeforeCover_;
  const int length = selectionLengthBeforeCover_;
  if (cursorBeforeCover_ == start) {
    line->setSelection(start + length, -length);
  } else {
    line->setSelection(start, length);
  }
}

void GameCanvas::placeBody() {
  const int barHeight = expanded_ ? TitleBar::kExpandedHeight : TitleBar::kCollapsedHeight;
  const QRect area(0, barHeight, width(), height() - barHeight);
  if (body_) {
    if (covered_ && body_->parentWidget() != aside_.get()) {
      // Out of the window: not painted, not hovered, not in the accessibility tree.
      body_->setParent(aside_.get());
    } else if (!covered_ && body_->parentWidget() != this) {
      body_->setParent(this);
      body_->setGeometry(area);
      body_->setVisible(expanded_);
    }
  }
  if (cover_) {
    cover_->setGeometry(area);
    cover_->setVisible(covered_ && expanded_);
  }
  frame_->raise();
}

void GameCanvas::refreshCover() {
  monitor_->advanceTo(controller_.now());
  const std::string clock =
      QDateTime::fromMSecsSinceEpoch(controller_.now()).toString("HH:mm:ss").toStdString();
  if (cover_->isVisible()) cover_->setFigures(monitor_->snapshot(), clock);
  title_->setCovered(true, monitorStatusText(monitor_->snapshot()));
}

void GameCanvas::applyMode(bool expanded) {
  expanded_ = expanded;
  // Collapsing only hides the body: the log keeps its scroll place and the field its typed text.
  // While covered it is made, and kept, aside, so that it cannot take the keys from the cover.
  if (!body_) {
    body_ = new ExpandedBody(controller_, covered_ ? aside_.get() : static_cast<QWidget*>(this));
  } else if (expanded_ && !covered_) {
    // It missed what changed while it was hidden, the language included.
    body_->refresh(true);
  } else if (expanded_) {
    languageChangedWhileCovered_ = true;  // the same, once it comes back
  }
  body_->setGeometry(0, TitleBar::kExpandedHeight, kWidth,
                     kExpandedHeight - TitleBar::kExpandedHeight);
  body_->setVisible(expanded_);
  placeBody();
  // A plain resize rather than fixed limits: the window's proxy follows a resize at once, but
  // would keep clamping to stale limits until its next layout pass.
  resize(kWidth, expanded_ ? kExpandedHeight : kCollapsedHeight);
  frame_->raise();
}

void GameCanvas::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int barHeight = expanded_ ? TitleBar::kExpandedHeight : TitleBar::kCollapsedHeight;
  title_->setGeometry(0, 0, width(), barHeight);
  if (expanded_ && !covered_) body_->setGeometry(0, barHeight, width(), height() - barHeight);
  if (cover_) cover_->setGeometry(0, barHeight, width(), height() - barHeight);
  frame_->setGeometry(rect());
}

void GameCanvas::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(palette::background);
  drawRoundedPanel(painter, rect(), kCanvasRadius, event->region());
}

}  // namespace hedgeloom
