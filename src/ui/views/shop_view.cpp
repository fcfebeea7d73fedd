// The shop tab's buy and sell desks.
#include "ui/views/shop_view.h"

#include <QVBoxLayout>

#include "app/controller/game_controller.h"
#include "core/commands/terminal_log.h"
#include "core/content/plants.h"
#include "core/content/shops.h"
#include "core/garden/farmer.h"
#include "core/garden/inventory.h"
#include "core/l10n/entity_catalog.h"
#include "core/l10n/l10n.h"
#include "ui/views/panel_list.h"

namespace hedgeloom {

std::vector<PanelEntry> shopBuyEntries(const GameState& state) {
  const int64_t level = farmerLevel(state);
  std::vector<PanelEntry> entries;
  for (const auto& [id, entry] : plantShop()) {
    const PlantDef* plant = findPlant(id);
    const std::string name = plantName(id);
    if (plantUnlocked(state, id)) {
      entries.push_back(PanelRowModel{
          .emoji = entry.emoji,
          .title = name,
          .meta = "(×" + std::to_string(stockCount(state, id)) + ")",
          .value = std::to_string(entry.price) + "$",
          .valueColor = palette::yellow,
          .tooltip = msg("plant_blurb", {{"buy", plant->buyPrice}, {"sell", plant->sellPrice}}),
          .tap = {.command = "shop buy " + id},
      });
    } else {
      entries.push_back(PanelRowModel{
          .emoji = entry.emoji,
          .title = name,
          .meta = msg("ui_locked_lv", {{"level", entry.unlockLevel}}),
          .value = "—",
          .valueColor = palette::faint,
          .locked = true,
          .tooltip = msg("ui_unlock_tip", {{"emoji", entry.emoji},
                                           {"name", name},
                                           {"level", entry.unlockLevel},
                                           {"lv", level}}),
          .tap = {.log = std::pair{msg("ui_locked_log",
                                       {{"emoji", entry.emoji}, {"level", entry.unlockLevel}}),
                                   std::string(LogKind::warning)}},
      });
    }
  }
  return entries;
}

std::vector<PanelEntry> shopSellEntries(const GameState& state) {
  const std::vector<std::string> owned = ownedStockIds(state);
  if (owned.empty()) return {PanelEmptyModel{msg("ui_shop_sell_empty")}};
  std::vector<PanelEntry> entries;
  for (const std::string& id : owned) {
    const PlantDef& plant = *findPlant(id);
    entries.push_back(PanelRowModel{
        .emoji = plant.emoji,
        .title = plantName(id),
        .meta = "×" + std::to_string(stockCount(state, id)),
        .value = std::to_string(plant.sellPrice) + "$",
        .valueColor = palette::green,
        .tooltip = msg("ui_shop_sell_tip"),
        .tap = {.command = "sell " + id + " 1"},
        .shiftTap = RowAction{.command = "sell " + id + " all"},
    });
  }
  return entries;
}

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
  subtabs_->setTabs({{"buy", msg("ui_tab_buy")}, {"sell", msg("ui_tab_sell")}}, mode);
  const GameState& state = controller_.state();
  list_ = lists_->listFor(mode == "sell" ? "sell" : "buy");
  list_->setItems(
      panelItemsFor(mode == "sell" ? shopSellEntries(state) : shopBuyEntries(state), controller_));
}

}  // namespace hedgeloom
