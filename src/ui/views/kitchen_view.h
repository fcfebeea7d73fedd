// SPDX-License-Identifier: GPL-3.0-or-later
// The "kitchen" tab: burners and recipes on the cook sub-tab, customers and the pantry on the
// counter sub-tab; every click runs a kitchen command.
#pragma once

#include <QRect>
#include <QString>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "present/kitchen_rows.h"
#include "ui/views/panel_controls.h"
#include "ui/views/tabbed_panel_view.h"

class QPainter;

namespace hedgeloom {

class GameController;

// Where the parts of a burner row of `width` go (left and width; the row's line gives the height)
// and the texts as they fit: the number, the dish (cut with an ellipsis when it needs more than
// half of the room between number and status), the bar, and the status at the right.
struct BurnerRowLayout {
  QString number;
  QString dish;
  QString status;
  QRect numberBox;
  QRect dishBox;
  QRect barBox;
  QRect statusBox;
};
BurnerRowLayout layoutBurnerRow(const BurnerRowModel& model, int width);

// The 3 px progress bar of a burner: red when burned, green when good, else yellow to green.
struct KitchenBar {
  double progress = 0;
  bool success = false;
  bool burned = false;

  void paint(QPainter& painter, const QRectF& box) const;
};

// A card's texts as they fit the card: the name and the dish cut with an ellipsis; the status
// keeps its time left whole and gives up its middle, then its start.
struct CustomerCardTexts {
  QString name;
  QString dish;
  QString status;
};
CustomerCardTexts customerCardTexts(const CustomerCardModel& card);

// ---- Widgets ----

class BurnerRow : public QWidget {
 public:
  static constexpr int kGap = 3;
  BurnerRow(GameController& controller, QWidget* parent = nullptr);
  void setModel(const BurnerRowModel& model);
  const BurnerRowModel& model() const { return model_; }
  // Does what a click does: claims the dish once the timer has ended.
  void activate();
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  GameController& controller_;
  BurnerRowModel model_;
};

// The counter stage: a wall over a counter top, a shelf line, and the customer cards.
class CounterStage : public QWidget {
 public:
  static constexpr int kCardWidth = 148;
  static constexpr int kCardHeight = 91;

  CounterStage(GameController& controller, QWidget* parent = nullptr);
  void setModel(const std::vector<CustomerCardModel>& cards);
  const std::vector<CustomerCardModel>& model() const { return cards_; }
  // The rectangle of card `index` at the current width.
  QRect cardRect(int index) const;
  // Does what a click on card `index` does: serves that customer.
  void serve(int index);

  // The height the stage needs at `width`.
  int heightAt(int width) const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  GameController& controller_;
  std::vector<CustomerCardModel> cards_;
};

// The finished dishes as a wrap of chips.
class PantryChips : public QWidget {
 public:
  explicit PantryChips(QWidget* parent = nullptr);
  void setModel(const std::vector<PantryChipModel>& chips);
  const std::vector<PantryChipModel>& model() const { return chips_; }

  int heightAt(int width) const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::vector<QRect> layoutChips(int width) const;
  std::vector<PantryChipModel> chips_;
};

// Burners and recipes on the cook sub-tab, customers and the pantry on the counter sub-tab, for a
// TabbedPanelView.
PanelTab kitchenTab();

}  // namespace hedgeloom
