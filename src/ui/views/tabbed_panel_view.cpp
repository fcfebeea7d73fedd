// SPDX-License-Identifier: GPL-3.0-or-later
// The sub-tab strip and the lists of a tabbed panel.
#include "ui/views/tabbed_panel_view.h"

#include <QVBoxLayout>

#include <utility>

#include "app/controller/game_controller.h"
#include "ui/views/refresh_on_change.h"

namespace hedgeloom {

// Shows one tab's strip of sub-tabs over the chosen one's list. A click goes to the controller,
// and refresh() reads the mode back from the command context to update both.
TabbedPanelView::TabbedPanelView(GameController& controller, PanelTab tab, QWidget* parent)
    : QWidget(parent), controller_(controller), tab_(std::move(tab)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  subtabs_ = new PanelSubtabs(
      [this](const std::string& id) { controller_.setSubtab(tab_.tab->mode, id); }, this);
  lists_ = new SubtabLists(this);
  column->addWidget(subtabs_);
  column->addWidget(lists_, 1);
  refreshOnChange(*this, controller_, [this] { refresh(); });
  // Registering above runs nothing yet, so this first call fills the strip and sets list_, null
  // until then.
  refresh();
}

void TabbedPanelView::refresh() {
  const CommandContext& ctx = controller_.ctx();
  subtabs_->setTabs(subtabsOf(tab_.tab->id), ctx.*tab_.tab->mode);
  const SubtabDef& shown = *shownSubtab(*tab_.tab, ctx);
  // Only the shown sub-tab's list gets new rows; the others keep theirs until chosen.
  list_ = lists_->listFor(std::string(shown.id));
  list_->setItems(tab_.items(controller_, shown));
}

PanelTab entriesTab(std::string_view id) {
  // State and time are read on each call, so every refresh builds current rows.
  return {findTab(id), [](GameController& controller, const SubtabDef& subtab) {
            return panelItemsFor(subtab.page.entries(controller.state(), controller.now()),
                                 controller);
          }};
}

}  // namespace hedgeloom
