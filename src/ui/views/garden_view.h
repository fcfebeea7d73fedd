// SPDX-License-Identifier: GPL-3.0-or-later
// The garden tab: the stock rail on the left and the plot grid on the right, farmed by mouse.
#pragma once

#include <QWidget>

namespace hedgeloom {

class GameController;
class PlotGrid;
class StockRail;

class GardenView : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kRailGap = 8;

  explicit GardenView(GameController& controller, QWidget* parent = nullptr);

  StockRail& rail() { return *rail_; }
  PlotGrid& grid() { return *grid_; }

  // Where the grid of size `grid` goes in a view of size `view`: at the right edge, centred
  // vertically with three rows; with the fourth row at the top, `listTop` down, so that its first
  // row lines up with the rail's first seed button.
  static QPoint gridPosition(QSize view, QSize grid, bool fourRows, int listTop);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Follows every controller notification: counts, selection, timers and bars move on their own.
  void refresh();
  void placeParts();

  GameController& controller_;
  StockRail* rail_ = nullptr;
  PlotGrid* grid_ = nullptr;
};

}  // namespace hedgeloom
