// SPDX-License-Identifier: GPL-3.0-or-later
// The sub-tab strips of the panel tabs.
#include "present/subtabs.h"

#include "core/l10n/l10n.h"

namespace hedgeloom {

Subtabs subtabsOf(std::string_view view) {
  if (view == "shop") return {{"buy", msg("ui_tab_buy")}, {"sell", msg("ui_tab_sell")}};
  if (view == "tools") {
    return {{"buy", msg("ui_tab_buy")},
            {"sell", msg("ui_tab_sell")},
            {"upgrades", msg("ui_tab_upgrades")}};
  }
  if (view == "kitchen") return {{"cook", msg("ui_tab_cook")}, {"counter", msg("ui_tab_counter")}};
  return {};
}

}  // namespace hedgeloom
