// SPDX-License-Identifier: GPL-3.0-or-later
// The tools tab's buy desk, scrap desk and upgrade list.
#include "ui/views/tools_view.h"

#include <QVBoxLayout>

#include "app/controller/game_controller.h"
#include "core/l10n/l10n.h"
#include "present/subtabs.h"
#include "ui/views/panel_list.h"

namespace hedgeloom {

ToolsView::ToolsView(GameController& controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  subtabs_ =
      new PanelSubtabs([this](const std::string& id) { controller_.setToolsMode(id); }, this);
  lists_ = new SubtabLists(this);
  column->addWidget(subtabs_);
  column->addWidget(lists_, 1);
  connect(&controller_, &GameController::changed, this, &ToolsView::refresh);
  refresh();
}

void ToolsView::refresh() {
  const std::string& mode = controller_.ctx().toolsMode;
  subtabs_->setTabs(subtabsOf("tools"), mode);
  const GameState& state = controller_.state();
  const std::vector<PanelEntry> entries = mode == "sell"       ? toolsSellEntries(state)
                                          : mode == "upgrades" ? toolsUpgradeEntries(state)
                                                               : toolsBuyEntries(state);
  list_ = lists_->listFor(mode == "sell" || mode == "upgrades" ? mode : "buy");
  list_->setItems(panelItemsFor(entries, controller_));
}

}  // namespace hedgeloom
