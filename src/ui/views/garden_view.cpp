// The garden tab: the stock rail on the left and the plot grid on the right, farmed by mouse.
#include "ui/views/garden_view.h"

#include <QHBoxLayout>

#include "app/controller/game_controller.h"
#include "ui/views/plot_grid.h"
#include "ui/views/stock_rail.h"

namespace hedgeloom {

GardenView::GardenView(GameController& controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(kRailGap);
  rail_ = new StockRail(controller_, this);
  grid_ = new PlotGrid(controller_, this);
  row->addWidget(rail_);
  row->addWidget(grid_, 0, Qt::AlignLeft | Qt::AlignTop);
  row->addStretch(1);
  connect(&controller_, &GameController::changed, this, &GardenView::refresh);
}

void GardenView::refresh() {
  rail_->refresh();
  grid_->refresh();
}

}  // namespace hedgeloom
