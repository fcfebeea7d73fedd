// SPDX-License-Identifier: GPL-3.0-or-later
// The garden tab: the stock rail on the left and the plot grid on the right, farmed by mouse.
#include "ui/views/garden_view.h"

#include <algorithm>

#include "app/controller/game_controller.h"
#include "core/garden/field.h"
#include "ui/views/plot_grid.h"
#include "ui/views/refresh_on_change.h"
#include "ui/views/stock_rail.h"

namespace hedgeloom {

GardenView::GardenView(GameController& controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
  rail_ = new StockRail(controller_, this);
  grid_ = new PlotGrid(controller_, this);
  refreshOnChange(*this, controller_, [this] { refresh(); });
  placeParts();
}

QPoint GardenView::gridPosition(QSize view, QSize grid, bool fourRows, int listTop) {
  // The grid never slides under the rail, and never above the top.
  const int x = std::max(StockRail::kWidth + kRailGap, view.width() - grid.width());
  const int y = fourRows ? listTop : std::max(0, (view.height() - grid.height()) / 2);
  return {x, y};
}

void GardenView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeParts();
}

void GardenView::refresh() {
  rail_->refresh();
  const QSize before = grid_->size();
  grid_->refresh();
  // The fourth row changes the grid's size and its place.
  if (grid_->size() != before) placeParts();
}

void GardenView::placeParts() {
  rail_->setGeometry(0, 0, StockRail::kWidth, height());
  grid_->move(
      gridPosition(size(), grid_->size(), gridRowsFor(controller_.state()) == 4, rail_->listTop()));
}

}  // namespace hedgeloom
