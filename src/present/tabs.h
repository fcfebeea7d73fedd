// SPDX-License-Identifier: GPL-3.0-or-later
// The tab table: every tab's id, label, sub-tabs and what each shows, in the tab row's order. The
// window, the terminal and the accessibility layer read the tabs from here.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/commands/command_context.h"
#include "core/models/game_state.h"
#include "present/panel_rows.h"

namespace hedgeloom {

// What one page of a tab shows: the tab itself when it has no sub-tabs, or one of its sub-tabs.
// Exactly one of the two is set.
struct TabPage {
  // The panel rows, top to bottom, for a page that is a list of them (the window draws them as
  // rows, the terminal as aligned tables).
  std::vector<PanelEntry> (*entries)(const GameState& state, TimeMs now) = nullptr;
  // The terminal's rows under the heading, at most `columns` cells wide, for a page the window
  // draws its own way (the field, the burners, the counter).
  std::vector<std::string> (*textRows)(const CommandContext& ctx, int columns) = nullptr;
};

// One sub-tab of a tab.
struct SubtabDef {
  std::string_view id;        // kept in the tab's mode field; the word after the tab's command
  std::string_view labelKey;  // catalog key of its label
  TabPage page;
};

// One tab: a row of the tab table.
struct TabDef {
  std::string_view id;        // the view id kept in CommandContext::view
  std::string_view labelKey;  // catalog key of its label
  // Where the command context keeps the chosen sub-tab; null for a tab without sub-tabs.
  std::string CommandContext::*mode = nullptr;
  // Left to right; the first is shown while the mode names none of them.
  std::vector<SubtabDef> subtabs;
  TabPage page;  // what a tab without sub-tabs shows
};

// The tabs in the order the tab row shows them; the first (the garden) is the default.
std::span<const TabDef> tabs();

// The tab whose id is `id`, or null.
const TabDef* findTab(std::string_view id);

// The tab that view id `view` shows: its own, or the first tab when it names none.
const TabDef& shownTab(std::string_view view);

// The sub-tab of `tab` that `ctx` shows: the one the tab's mode names, else the first; null for a
// tab without sub-tabs.
const SubtabDef* shownSubtab(const TabDef& tab, const CommandContext& ctx);

// What `tab` shows in `ctx`: the shown sub-tab's page, or the tab's own.
const TabPage& shownPage(const TabDef& tab, const CommandContext& ctx);

using Subtabs = std::vector<std::pair<std::string, std::string>>;  // id, label

// The sub-tabs of tab `view` with their labels in the current language, left to right; none for
// a tab without sub-tabs or an unknown id.
Subtabs subtabsOf(std::string_view view);

}  // namespace hedgeloom
