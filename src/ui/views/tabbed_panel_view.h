// SPDX-License-Identifier: GPL-3.0-or-later
// A tab made of a sub-tab strip over one list per sub-tab: the shop, tools and kitchen tabs.
#pragma once

#include <QWidget>

#include <functional>
#include <string>
#include <string_view>

#include "core/commands/command_context.h"
#include "present/tabs.h"
#include "ui/views/panel_controls.h"
#include "ui/views/panel_list.h"

namespace hedgeloom {

class GameController;

// What tells the tabs apart.
struct PanelTab {
  // The tab's row of the tab table: its id, its sub-tabs and where the chosen one is kept.
  const TabDef* tab = nullptr;
  // The rows of sub-tab `subtab` (one of the tab's).
  std::function<PanelItems(GameController& controller, const SubtabDef& subtab)> items;
};

// Tab `id` of the tab table, each sub-tab a list of the panel rows its page gives (the shop, the
// tools). REQUIRES: `id` names a tab with sub-tabs whose pages all have entries.
PanelTab entriesTab(std::string_view id);

// The sub-tab strip over a list; the chosen sub-tab lives in the command context, and a mode that
// names none of the tab's sub-tabs shows the first one. Each sub-tab keeps a list (and scroll
// position) of its own.
class TabbedPanelView : public QWidget {
 public:
  TabbedPanelView(GameController& controller, PanelTab tab, QWidget* parent = nullptr);
  void refresh();
  PanelSubtabs* subtabs() const { return subtabs_; }
  // The list of the shown sub-tab.
  PanelList* list() const { return list_; }

 private:
  GameController& controller_;
  PanelTab tab_;
  PanelSubtabs* subtabs_;
  SubtabLists* lists_;
  PanelList* list_ = nullptr;
};

}  // namespace hedgeloom
