// The "tools" tab: buy tools, sell them back for scrap, and buy upgrade tiers.
#pragma once

#include <QWidget>
#include <vector>

#include "core/models/game_state.h"
#include "ui/views/panel_controls.h"

namespace hedgeloom {

class GameController;
class PanelList;
class SubtabLists;

// The buy desk: every tool at its current price; a missing upgrade is named before a level lock.
std::vector<PanelEntry> toolsBuyEntries(const GameState& state);
// The scrap desk: the warning and the tools owned, or a note when there are none.
std::vector<PanelEntry> toolsSellEntries(const GameState& state);
// The upgrades: the next tier of each, or its top tier when fully upgraded.
std::vector<PanelEntry> toolsUpgradeEntries(const GameState& state);

class ToolsView : public QWidget {
 public:
  explicit ToolsView(GameController& controller, QWidget* parent = nullptr);
  void refresh();
  PanelSubtabs* subtabs() const { return subtabs_; }
  // The list of the shown sub-tab.
  PanelList* list() const { return list_; }

 private:
  GameController& controller_;
  PanelSubtabs* subtabs_;
  SubtabLists* lists_;
  PanelList* list_ = nullptr;
};

}  // namespace hedgeloom
