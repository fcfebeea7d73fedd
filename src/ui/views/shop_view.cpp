// SPDX-License-Identifier: GPL-3.0-or-later
// The shop tab's buy and sell desks.
#include "ui/views/shop_view.h"

#include <QVBoxLayout>

#include "app/controller/game_controller.h"
#include "core/l10n/l10n.h"
#include "present/subtabs.h"
#include "ui/views/panel_list.h"

namespace hedgeloom {

ShopView::ShopView(GameController& controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  subtabs_ = new PanelSubtabs([this](const std::string& id) { controller_.setShopMode(id); }, this);
  lists_ = new SubtabLists(this);
  column->addWidget(subtabs_);
  column->addWidget(lists_, 1);
  connect(&controller_, &GameController::changed, this, &ShopView::refresh);
  refresh();
}

void ShopView::refresh() {
  const std::string& mode = controller_.ctx().shopMode;
  subtabs_->setTabs(subtabsOf("shop"), mode);
  const GameState& state = controller_.state();
  list_ = lists_->listFor(mode == "sell" ? "sell" : "buy");
  list_->setItems(
      panelItemsFor(mode == "sell" ? shopSellEntries(state) : shopBuyEntries(state), controller_));
}

}  // namespace hedgeloom
