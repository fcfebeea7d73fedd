// SPDX-License-Identifier: GPL-3.0-or-later
// The "shop" tab: buy seeds and sell crops, one row per plant, each click a market command.
#pragma once

#include <QWidget>
#include <vector>

#include "present/shop_rows.h"
#include "ui/views/panel_controls.h"

namespace hedgeloom {

class GameController;
class PanelList;
class SubtabLists;

// The sub-tab strip over a list; the chosen sub-tab lives in the command context.
class ShopView : public QWidget {
 public:
  explicit ShopView(GameController& controller, QWidget* parent = nullptr);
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
