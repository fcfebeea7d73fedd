// SPDX-License-Identifier: GPL-3.0-or-later
// The tab table and the choice of the shown tab and sub-tab.
#include "present/tabs.h"

#include "core/l10n/l10n.h"
#include "present/inv_rows.h"
#include "present/shop_rows.h"
#include "present/tab_text.h"
#include "present/tools_rows.h"

namespace hedgeloom {

namespace {

// The panel rows that need no clock, as a page's entries.
template <std::vector<PanelEntry> (*rows)(const GameState&)>
std::vector<PanelEntry> atAnyTime(const GameState& state, TimeMs) {
  return rows(state);
}

// The ids are the words the commands write into the command context ("shop sell" sets the
// shop's mode to "sell"); the labels come from the catalog.
// clang-format off
const std::vector<TabDef> kTabs = {
    {"garden",  "tab_garden",  nullptr, {}, {.textRows = gardenTextRows}},
    {"shop",    "tab_shop",    &CommandContext::shopMode, {
        {"buy",      "ui_tab_buy",      {.entries = atAnyTime<shopBuyEntries>}},
        {"sell",     "ui_tab_sell",     {.entries = atAnyTime<shopSellEntries>}},
    }, {}},
    {"tools",   "tab_tools",   &CommandContext::toolsMode, {
        {"buy",      "ui_tab_buy",      {.entries = atAnyTime<toolsBuyEntries>}},
        {"sell",     "ui_tab_sell",     {.entries = atAnyTime<toolsSellEntries>}},
        {"upgrades", "ui_tab_upgrades", {.entries = atAnyTime<toolsUpgradeEntries>}},
    }, {}},
    {"kitchen", "tab_kitchen", &CommandContext::kitchenMode, {
        {"cook",     "ui_tab_cook",     {.textRows = cookTextRows}},
        {"counter",  "ui_tab_counter",  {.textRows = counterTextRows}},
    }, {}},
    {"inv",     "tab_inv",     nullptr, {}, {.entries = invEntries}},
};
// clang-format on

}  // namespace

std::span<const TabDef> tabs() {
  return kTabs;
}

const TabDef* findTab(std::string_view id) {
  for (const TabDef& tab : kTabs) {
    if (tab.id == id) return &tab;
  }
  return nullptr;
}

const TabDef& shownTab(std::string_view view) {
  const TabDef* tab = findTab(view);
  return tab ? *tab : kTabs.front();
}

const SubtabDef* shownSubtab(const TabDef& tab, const CommandContext& ctx) {
  if (tab.subtabs.empty()) return nullptr;
  if (tab.mode) {
    const std::string& mode = ctx.*tab.mode;
    for (const SubtabDef& subtab : tab.subtabs) {
      if (subtab.id == mode) return &subtab;
    }
  }
  return &tab.subtabs.front();
}

const TabPage& shownPage(const TabDef& tab, const CommandContext& ctx) {
  const SubtabDef* subtab = shownSubtab(tab, ctx);
  return subtab ? subtab->page : tab.page;
}

Subtabs subtabsOf(std::string_view view) {
  Subtabs out;
  if (const TabDef* tab = findTab(view)) {
    for (const SubtabDef& subtab : tab->subtabs) {
      out.emplace_back(std::string(subtab.id), msg(subtab.labelKey));
    }
  }
  return out;
}

}  // namespace hedgeloom
