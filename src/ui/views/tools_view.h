// SPDX-License-Identifier: GPL-3.0-or-later
// The "tools" tab: buy tools, sell them back for scrap, and buy upgrade tiers.
#pragma once

#include <QWidget>
#include <vector>

#include "present/tools_rows.h"
#include "ui/views/panel_controls.h"

namespace hedgeloom {

class GameController;
class PanelList;
class SubtabLists;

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
