// SPDX-License-Identifier: GPL-3.0-or-later
// The field for screen readers: a table of rows × 8 plot cells. A cell is named for what its tile
// shows, described by the tile's tooltip, and pressed like a click.
#include <QAccessible>
#include <QList>

#include "app/controller/game_controller.h"
#include "core/garden/field.h"
#include "core/l10n/l10n.h"
#include "present/plot_cell_name.h"
#include "present/plot_tip.h"
#include "ui/accessibility/accessible_items.h"
#include "ui/accessibility/accessible_parts.h"
#include "ui/views/plot_grid.h"

namespace hedgeloom {

namespace {

// Presents the plot grid to assistive clients as a table whose answers are worked out on demand.
// The table object supplies the text, rectangle and press action for a plot index, and each cell
// object holds little more than that index and its owner, adding the row and column position.
// Names, tips and counts are read from the grid's controller at the time of the call, so no copy
// of the plots has to be kept up to date. Both classes rely on one numbering: index = row ×
// columns + column.
class FieldAccessible;

// Adds the cell's table position to a plain painted item; name, rectangle and press action still
// come through ItemAccessible.
class PlotCellAccessible : public ItemAccessible, public QAccessibleTableCellInterface {
 public:
  PlotCellAccessible(const ItemsAccessible* field, int index) : ItemAccessible(field, index) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableCellInterface) {
      // The cast must be explicit: with two base classes the cell interface lies at its own
      // address, and the void pointer returned carries no type to correct it by.
      return static_cast<QAccessibleTableCellInterface*>(this);
    }
    return ItemAccessible::interface_cast(type);
  }

  bool isSelected() const override { return false; }
  QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  // With 8 columns, index 19 gives column 3 here (19 % 8) and row 2 below (19 / 8). cellAt does
  // the reverse.
  int columnIndex() const override { return index_ % PlotGrid::kColumns; }
  int rowIndex() const override { return index_ / PlotGrid::kColumns; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override { return parent(); }
};

// Offers the same children in two ways: by index through ItemsAccessible, and by row and column
// through the table interface.
class FieldAccessible : public ItemsAccessible, public QAccessibleTableInterface {
 public:
  explicit FieldAccessible(PlotGrid* grid)
      : ItemsAccessible(grid, QAccessible::Table), grid_(grid) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name)
      return QString::fromStdString(controller().messages()("a11y_field"));
    return ItemsAccessible::text(kind);
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return ItemsAccessible::interface_cast(type);
  }

  // Items: the plots the grid shows.
  int itemCount() const override {
    const GameState& state = controller().state();
    // The smaller of the two counts wins: 20 slots with 2 rows shown give 16 items, while 3 rows
    // give 20 and a last row that is only partly filled.
    return static_cast<int>(std::min<int64_t>(static_cast<int64_t>(state.slots.size()),
                                              gridRowsFor(state) * PlotGrid::kColumns));
  }
  QString itemText(int index, QAccessible::Text kind) const override {
    const GameController& game = controller();
    switch (kind) {
      case QAccessible::Name:
        return QString::fromStdString(
            plotCellName(game.state(), index, game.now(), game.messages()));
      case QAccessible::Description:
        // Unlike the name, the tip also depends on the selected seed, so it can change without the
        // plot changing.
        return QString::fromStdString(
            plotTip(game.state(), index, game.now(), game.ctx().selectedSeed, game.messages()));
      default:
        return {};
    }
  }
  QAccessible::Role itemRole(int) const override { return QAccessible::Cell; }
  QRect itemRect(int index) const override { return PlotGrid::tileRect(index); }
  // Every plot accepts a press; what the press does is left to the controller.
  bool itemPressable(int) const override { return true; }
  void pressItem(int index) override { controller().clickPlot(index); }

  // The table.
  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  int columnCount() const override { return PlotGrid::kColumns; }
  int rowCount() const override { return static_cast<int>(gridRowsFor(controller().state())); }
  QAccessibleInterface* cellAt(int row, int column) const override {
    // The column needs its own upper bound: row 0, column 8 would otherwise become index 8, the
    // first cell of row 1.
    if (row < 0 || column < 0 || column >= PlotGrid::kColumns) return nullptr;
    return child(row * PlotGrid::kColumns + column);
  }
  QString columnDescription(int) const override { return {}; }
  QString rowDescription(int) const override { return {}; }
  // The table has no selection, so the counts are zero, the lists are empty and requests to select
  // report failure.
  int selectedCellCount() const override { return 0; }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  QList<QAccessibleInterface*> selectedCells() const override { return {}; }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override { return {}; }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int) const override { return false; }
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  // No row or column data is stored here, so a model change leaves nothing to refresh.
  void modelChange(QAccessibleTableModelChangeEvent*) override {}

 protected:
  // Replaces the plain default item; without this the children would not offer the table cell
  // interface.
  QAccessibleInterface* makeItem(int index) const override {
    return new PlotCellAccessible(this, index);
  }

 private:
  GameController& controller() const { return grid_->controller(); }

  PlotGrid* grid_;
};

}  // namespace

// The caller gets a new object; returned from the accessibility factory, it passes into the
// toolkit's ownership.
QAccessibleInterface* makeFieldAccessible(PlotGrid* grid) {
  return new FieldAccessible(grid);
}

}  // namespace hedgeloom
