// SPDX-License-Identifier: GPL-3.0-or-later
// The panel tabs' scrolling list and its items for sections, notes and rows.
#include "ui/views/panel_list.h"

#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "app/controller/game_controller.h"

namespace hedgeloom {

namespace {

// A thin scroll bar like the log pane's.
constexpr const char* kScrollBarSheet =
    "QScrollBar:vertical { background: transparent; width: 6px; margin: 2px 0 2px 0; }"
    "QScrollBar::handle:vertical { background: rgba(139, 148, 158, 56); border-radius: 2px;"
    " min-height: 20px; }"
    "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
    "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }";

// Unlike ModelItem, this also installs a click handler, once, in create. refresh need not renew
// it: PanelRow hands its current model to the handler at each click, so a refreshed row runs its
// new action.
class RowItem : public PanelItem {
 public:
  RowItem(PanelRowModel model, GameController& controller)
      : model_(std::move(model)), controller_(controller) {}
  QWidget* create(QWidget* parent) const override {
    auto* row = new PanelRow(parent);
    row->setModel(model_);
    // The handler captures the controller, not this item, because the row may outlive the item
    // that made it. The controller must outlive the rows.
    GameController* controller = &controller_;
    row->setOnTap([controller](const PanelRowModel& tapped) {
      runRowAction(*controller, tapped.actionFor(panelShiftHeld()));
    });
    return row;
  }
  bool refresh(QWidget* widget) const override {
    auto* row = dynamic_cast<PanelRow*>(widget);
    if (!row) return false;
    row->setModel(model_);
    return true;
  }

 private:
  PanelRowModel model_;
  GameController& controller_;
};

}  // namespace

void appendPanelItems(PanelItems& items, const std::vector<PanelEntry>& entries,
                      GameController& controller) {
  for (const PanelEntry& entry : entries) {
    if (const auto* section = std::get_if<PanelSectionModel>(&entry)) {
      items.push_back(std::make_unique<ModelItem<PanelSection, PanelSectionModel>>(*section));
    } else if (const auto* empty = std::get_if<PanelEmptyModel>(&entry)) {
      items.push_back(std::make_unique<ModelItem<PanelEmpty, PanelEmptyModel>>(*empty));
    } else {
      // std::get throws if an entry ever holds another type, so a new kind of entry needs its own
      // branch above.
      items.push_back(std::make_unique<RowItem>(std::get<PanelRowModel>(entry), controller));
    }
  }
}

PanelItems panelItemsFor(const std::vector<PanelEntry>& entries, GameController& controller) {
  PanelItems items;
  appendPanelItems(items, entries, controller);
  return items;
}

PanelList::PanelList(QWidget* parent) : QScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setAutoFillBackground(false);
  verticalScrollBar()->setStyleSheet(kScrollBarSheet);
  viewport()->setAutoFillBackground(false);
  content_ = new QWidget;
  column_ = new QVBoxLayout(content_);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);
  // The stretch stays last and takes the height left over, which keeps a short list at the top;
  // setItems inserts widgets before it.
  column_->addStretch(1);
  setWidget(content_);
  // setWidget makes the content fill itself with the page colour; the rows lie on the pane.
  content_->setAutoFillBackground(false);
}

// Matches by position and kind. With a section and two rows shown, a list of section, note, row
// refreshes the first and third widgets and creates only the second. Index i in widgets_ and in
// the layout must stay in step throughout.
void PanelList::setItems(const PanelItems& items) {
  for (size_t i = 0; i < items.size(); ++i) {
    if (i < widgets_.size() && items[i]->refresh(widgets_[i])) continue;
    QWidget* fresh = items[i]->create(content_);
    ++created_;
    if (i < widgets_.size()) {
      // replaceWidget hands back the old layout item, which the caller must free; the widget
      // itself isn't deleted with it.
      delete column_->replaceWidget(widgets_[i], fresh);
      // Hidden at once, since deleteLater takes effect only when control returns to the event
      // loop.
      widgets_[i]->hide();
      widgets_[i]->deleteLater();
      widgets_[i] = fresh;
    } else {
      column_->insertWidget(static_cast<int>(i), fresh);
      widgets_.push_back(fresh);
    }
    fresh->show();
  }
  while (widgets_.size() > items.size()) {
    QWidget* gone = widgets_.back();
    widgets_.pop_back();
    column_->removeWidget(gone);
    gone->hide();
    gone->deleteLater();
  }
}

SubtabLists::SubtabLists(QWidget* parent) : QWidget(parent), stack_(new QStackedLayout(this)) {
  stack_->setContentsMargins(0, 0, 0, 0);
}

PanelList* SubtabLists::listFor(const std::string& id) {
  // A reference into the map: an unknown id inserts a null pointer, which is then filled in place,
  // so the next call finds the list.
  PanelList*& list = lists_[id];
  if (!list) {
    list = new PanelList(this);
    stack_->addWidget(list);
  }
  if (stack_->currentWidget() != list) stack_->setCurrentWidget(list);
  return list;
}

}  // namespace hedgeloom
