// SPDX-License-Identifier: GPL-3.0-or-later
// The inventory tab's rows and their jumps to the garden, shop, tools and kitchen tabs.
#include "ui/views/inv_view.h"

#include <QVBoxLayout>

#include "app/controller/game_controller.h"
#include "ui/views/panel_list.h"
#include "ui/views/refresh_on_change.h"

namespace hedgeloom {

InvView::InvView(GameController& controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  list_ = new PanelList(this);
  column->addWidget(list_);
  refreshOnChange(*this, controller_, [this] { refresh(); });
  refresh();
}

void InvView::refresh() {
  list_->setItems(panelItemsFor(
      invEntries(controller_.state(), controller_.now(), controller_.messages()), controller_));
}

}  // namespace hedgeloom
