// SPDX-License-Identifier: GPL-3.0-or-later
// The sub-tab strip and the lists of a tabbed panel.
#include "ui/views/tabbed_panel_view.h"

#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "app/controller/game_controller.h"
#include "present/subtabs.h"
#include "ui/views/refresh_on_change.h"

namespace hedgeloom {

// Stacks the sub-tab strip over the lists and keeps both in step with the game: a click calls the
// tab's choose function, and refresh() reads the mode back from the command context and fills the
// matching list.
TabbedPanelView::TabbedPanelView(GameController& controller, PanelTab tab, QWidget* parent)
    : QWidget(parent), controller_(controller), tab_(std::move(tab)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  subtabs_ =
      new PanelSubtabs([this](const std::string& id) { tab_.choose(controller_, id); }, this);
  lists_ = new SubtabLists(this);
  column->addWidget(subtabs_);
  column->addWidget(lists_, 1);
  refreshOnChange(*this, controller_, [this] { refresh(); });
  refresh();
}

void TabbedPanelView::refresh() {
  const std::string& mode = controller_.ctx().*tab_.mode;
  const Subtabs tabs = subtabsOf(tab_.id);
  subtabs_->setTabs(tabs, mode);
  const bool known =
      std::any_of(tabs.begin(), tabs.end(), [&](const auto& tab) { return tab.first == mode; });
  // With no sub-tabs at all the mode is kept as it is, because front() on an empty list would be
  // undefined.
  const std::string shown = known || tabs.empty() ? mode : tabs.front().first;
  list_ = lists_->listFor(shown);
  list_->setItems(tab_.items(controller_, shown));
}

}  // namespace hedgeloom
