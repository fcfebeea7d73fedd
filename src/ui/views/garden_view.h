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

 private:
  // Follows every controller notification: counts, selection, timers and bars move on their own.
  void refresh();

  GameController& controller_;
  StockRail* rail_ = nullptr;
  PlotGrid* grid_ = nullptr;
};

}  // namespace hedgeloom
