// SPDX-License-Identifier: GPL-3.0-or-later
// A tab made of a sub-tab strip over one list per sub-tab: the shop, tools and kitchen tabs.
#pragma once

#include <QWidget>

#include <functional>
#include <string>
#include <string_view>

#include "core/commands/command_context.h"
#include "ui/views/panel_controls.h"
#include "ui/views/panel_list.h"

namespace hedgeloom {

class GameController;

// What tells the tabs apart.
struct PanelTab {
  // "shop", "tools" or "kitchen": whose sub-tabs the strip shows.
  std::string id;
  // Where the command context keeps the chosen sub-tab.
  std::string CommandContext::*mode = nullptr;
  // What a click on sub-tab `id` does.
  void (*choose)(GameController& controller, const std::string& id) = nullptr;
  // The rows of sub-tab `subtab` (one of the tab's sub-tab ids).
  std::function<PanelItems(GameController& controller, std::string_view subtab)> items;
};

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
