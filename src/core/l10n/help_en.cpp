// SPDX-License-Identifier: GPL-3.0-or-later
// The English help pages.
#include <string>

#include "core/content/progression.h"
#include "core/l10n/help.h"

namespace hedgeloom {

HelpPage helpOverviewEn(const XpProgress&) {
  // clang-format off
  return withTopicList({
      {"── hedgeloom · help ──", "system"},
      {"grow, cook, and develop your garden.", "dim"},
      {"", "dim"},
      {"quick loop:", "success"},
      {"  1. dig obstacles → free plots", "dim"},
      {"  2. pick a crop on the left (stock) → plant", "dim"},
      {"  3. water / fert while growing · spray pests", "dim"},
      {"  4. harvest → more of the same crop back into stock", "dim"},
      {"  5. plant some again · sell the rest in shop", "dim"},
      {"", "dim"},
      {"plants in stock can be replanted or sold.", "warning"},
      {"shop unlocks more crops as your farmer level rises.", "dim"},
      {"tools help you care for your garden.", "dim"},
      {"the kitchen lets you cook dishes for customers.", "dim"},
      {"click a plot or hover for a hint.", "dim"},
      {"", "dim"},
      {"read more: help <topic>", "warning"},
  });
  // clang-format on
}

HelpPage helpBasicsEn(const XpProgress&) {
  // clang-format off
  return {
      {"── basics ──", "system"},
      {"choose a crop from stock to plant it.", "dim"},
      {"planting uses a crop from stock; harvesting replenishes it.", "dim"},
      {"growing crops is one way to earn.", "dim"},
      {"tabs: garden | shop | tools | kitchen | inv", "dim"},
      {"your crop stock is on the left.", "dim"},
      {"progress saves automatically. zoom is session-only.", "dim"},
  };
  // clang-format on
}

HelpPage helpGardenEn(const XpProgress&) {
  // clang-format off
  return {
      {"── garden ──", "system"},
      {"the garden grows with you.", "dim"},
      {"plant <crop> [slot]   spends 1 from stock", "dim"},
      {"hive <slot>           place a hive (tools buy beehive)", "dim"},
      {"                      a hive supports plants nearby", "dim"},
      {"water [slot]          water a growing plant", "dim"},
      {"fert <slot>           faster grow + bigger harvest", "dim"},
      {"spray [slot]          clear pests (uses pesticide)", "dim"},
      {"shoo [slot]           wave pests off by hand", "dim"},
      {"harvest [slot]        yield back into stock", "dim"},
      {"dig <slot>            clear obstacle (confirm / click again)", "dim"},
      {"dig <slot> blast      free clear with dynamite", "dim"},
      {"                      a hive can only be blasted — and is lost", "dim"},
      {"add a plot number to target a specific plot. without one, the command acts wherever it can.", "dim"},
      {"soil mood tires when you plant — rotate fallow plots.", "dim"},
  };
  // clang-format on
}

HelpPage helpEconomyEn(const XpProgress&) {
  // clang-format off
  return {
      {"── economy & shop ──", "system"},
      {"shop tab: buy/sell plants. tools tab: buy/sell gear.", "dim"},
      {"sell <id> [n|all] works for both plants and tools.", "dim"},
      {"sell all dumps every crop in stock (not tools or dishes).", "dim"},
      {"buying the same plant you just sold is a loss — harvest loops pay.", "dim"},
      {"tools sell-back is scrap — you get almost nothing. use them.", "warning"},
      {"rarer crops cost more to enter but pay better over long grows.", "dim"},
      {"some shop plants stay locked until your farmer levels up.", "dim"},
      {"hover rows for buy/sell hints.", "dim"},
  };
  // clang-format on
}

HelpPage helpToolsEn(const XpProgress&) {
  // clang-format off
  return {
      {"── tools tab ──", "system"},
      {"💧 watercan   charge used by water cmd / click grow", "dim"},
      {"   extra water can help with harvests", "dim"},
      {"🧴 fertilizer  fert <slot> once per plant", "dim"},
      {"   faster grow · fatter harvest · kinder to soil mood", "dim"},
      {"🧪 pesticide  spray <slot> — instant when 🐛 shows", "dim"},
      {"   pests block harvest and slow growth until cleared", "dim"},
      {"   shoo / hand / swat — free 20 min wave; harvest −1 (min 1)", "dim"},
      {"💣 dynamite   dig <slot> blast — clear obstacle free", "dim"},
      {"🐝 hive       hive <slot> — place a hive on an empty plot", "dim"},
      {"   bees help plants near the hive", "dim"},
      {"   blast destroys the hive for good — it does not come back", "dim"},
      {"📅 weathercal  unlocks as you progress", "dim"},
      {"   forecast · tools upgrade weathercal", "dim"},
      {"spare tools can be scrapped on the tools sell desk — bad rates.", "warning"},
      {"cmd: tools · tools buy <id> · sell watercan [n|all]", "dim"},
  };
  // clang-format on
}

HelpPage helpKitchenEn(const XpProgress&) {
  // clang-format off
  return {
      {"── kitchen ──", "system"},
      {"cook dishes on burners, then serve customers at the counter.", "dim"},
      {"finished dishes can burn — upgrade cookskill in tools → upgrades.", "dim"},
      {"customers order specific recipes — cook ahead or race the clock.", "dim"},
      {"serving pays well and grants most of your farmer xp. fast service tips.", "dim"},
      {"short wait windows pay a rush bonus · walkaways hurt reputation.", "dim"},
      {"good service builds reputation.", "dim"},
      {"no free dump-sell of dishes — the counter is the market.", "warning"},
      {"more customers / burners as you level. cmd: cook · claim · serve", "dim"},
      {"check totals: stats", "dim"},
  };
  // clang-format on
}

HelpPage helpWeatherEn(const XpProgress&) {
  // clang-format off
  return {
      {"── weather ──", "system"},
      {"shifts on its own. check: weather · emoji in the status chip", "dim"},
      {"good days speed things up · rough days slow you and stir pests.", "dim"},
      {"rain is friendlier than it looks. drought wants water. storms bite.", "dim"},
      {"weather stacks with water, fert, companions, and soil.", "dim"},
  };
  // clang-format on
}

HelpPage helpSoilEn(const XpProgress&) {
  // clang-format off
  return {
      {"── soil types & moods ──", "system"},
      {"every plot has a soil type + a living mood. hover to inspect.", "dim"},
      {"cmd: soil [slot] · empty plots show soil + mood emojis", "dim"},
      {"", "dim"},
      {"types feel different — some rush, some pay, some shrug drought.", "dim"},
      {"rare earth exists. dig (and blast) can change what you find.", "dim"},
      {"", "dim"},
      {"moods shift when you plant. fallow plots recover over time.", "dim"},
      {"clover nearby seems to help tired soil. fert helps too.", "dim"},
      {"rain sometimes does something special to fresh empty plots…", "dim"},
      {"worn-out soil is a hint to rotate — not a dead end.", "dim"},
  };
  // clang-format on
}

HelpPage helpPestsEn(const XpProgress&) {
  // clang-format off
  return {
      {"── pests ──", "system"},
      {"growing plants can pick up 🐛 — chance depends on weather & soil.", "dim"},
      {"while infested: much slower · cannot harvest.", "dim"},
      {"spray / pest [slot] uses one pesticide — instant, click if you have 🧪.", "dim"},
      {"shoo / hand / swat [slot] is free from lv 1: 20 min, ✋ on the bug, then harvest −1 (min 1).", "dim"},
      {"stock a little 🧪 before long grows on bad weather days.", "dim"},
      {"a hive cuts pest chance on the 8 plots around it (more with hive upgrades).", "dim"},
  };
  // clang-format on
}

HelpPage helpCompanionsEn(const XpProgress&) {
  // clang-format off
  return {
      {"── companions ──", "system"},
      {"some crops like having certain neighbors (cardinal directions).", "dim"},
      {"marker 🤝 means a companion bonus is active — free speed.", "dim"},
      {"clover is friendly to many. try pairs and watch grow times.", "dim"},
      {"not every crop has a partner — discovering them is part of it.", "dim"},
  };
  // clang-format on
}

HelpPage helpQuestsEn(const XpProgress&) {
  // clang-format off
  return {
      {"── quests ──", "system"},
      {"one active quest (status chip Qprogress/need). 5 min off after you finish.", "dim"},
      {"harvest, sell, dig, water, cook, serve — goals scale as you level.", "dim"},
      {"finish → $ + xp, then 5 min until the next. cmd: quest", "dim"},
      {"quests nudge; the real climb is farmer level + shop unlocks.", "dim"},
  };
  // clang-format on
}

HelpPage helpLevelEn(const XpProgress& xp) {
  HelpPage page = {
      {"── farmer level ──", "system"},
      {"you are lv " + std::to_string(xp.level) + " / " + std::to_string(kMaxFarmerLevel),
       "success"},
  };
  if (xp.maxed) {
    page.push_back({"max level — you have seen every shop unlock.", "dim"});
  } else {
    page.push_back(
        {"progress this level: " + std::to_string(xp.into) + "/" + std::to_string(xp.need) + " xp",
         "dim"});
  }
  // clang-format off
  page.insert(page.end(), {
      {"", "dim"},
      {"harvests grant a little xp. serving dishes at the counter is the real climb.", "dim"},
      {"leveling unlocks new plants in the shop — that is the long game.", "dim"},
      {"extra burners and a bigger counter come with farmer level. watch for ★.", "dim"},
      {"bumper harvests (harvestskill) and extra crops (yieldskill) are paid upgrades, not free with level.", "dim"},
  });
  // clang-format on
  return page;
}

HelpPage helpUpgradesEn(const XpProgress&) {
  // clang-format off
  return {
      {"── upgrades ──", "system"},
      {"permanent farm gear — buy once, then upgrade tiers.", "dim"},
      {"tab: tools → upgrades", "success"},
      {"", "dim"},
      {"📅 weathercal  T1 lv7 · T2 lv16 · T3 lv25", "dim"},
      {"   shows upcoming weather icons in the log", "dim"},
      {"💳 loyalcard   lv10 · 3640$ · tools −10% (min −1$)", "dim"},
      {"👩\u200d🍳 cookskill  T1–9 · cook success 60→100% (base 50%; 90% at T4)", "dim"},
      {"   T1–4 lv 3 / 4 / 6 / 8 · then 92–100% at 13 / 18 / 23 / 28 / 33", "dim"},
      {"🌾 harvestskill  T1–6 · bumper harvest 2→7% (base 1%)", "dim"},
      {"   lv 1 / 5 / 11 / 15 / 21 / 30 · pricey", "dim"},
      {"🧺 yieldskill   T1 lv19 · T2 lv32 · +1 / +2 crops every harvest", "dim"},
      {"📐 fieldrow    lv14 · 6380$ · 4×8 plots (junked)", "dim"},
      {"🐝 hive        T1–4 · lv 17 / 27 / 30 / 34 · 8 neighbors −10→20% grow / −45→60% pests", "dim"},
      {"   placed boxes update when you upgrade · then tools buy hive · 970$ each", "dim"},
      {"   hive <slot>  place on an empty plot · blast destroys it for good", "dim"},
      {"", "dim"},
      {"commands:", "warning"},
      {"  tools upgrades              open the upgrades desk", "dim"},
      {"  tools upgrade weathercal    unlock / upgrade calendar", "dim"},
      {"  tools upgrade loyalcard     unlock regulars card", "dim"},
      {"  tools upgrade cookskill     unlock / upgrade cook skill", "dim"},
      {"  tools upgrade harvestskill  unlock / upgrade harvest skill", "dim"},
      {"  tools upgrade yieldskill    unlock / upgrade yield skill", "dim"},
      {"  tools upgrade hive          unlock / upgrade hive", "dim"},
      {"  tools buy weathercal|loyalcard|cookskill|harvestskill|yieldskill   same (alias)", "dim"},
      {"  forecast                    show now + next weather icons", "dim"},
      {"  weathercal                  alias for forecast", "dim"},
      {"", "dim"},
      {"more upgrades later (field size, greenhouse…). see IDEAS.md", "dim"},
  };
  // clang-format on
}

HelpPage helpStatsEn(const XpProgress&) {
  // clang-format off
  return {
      {"── stats ──", "system"},
      {"cmd: stats  (aliases: status · ls · ps)", "success"},
      {"shows farmer level, weather, quest, field snapshot,", "dim"},
      {"and kitchen: served · left hungry · cooked · burned · reputation.", "dim"},
  };
  // clang-format on
}

HelpPage helpClicksEn(const XpProgress&) {
  // clang-format off
  return {
      {"── mouse & UI ──", "system"},
      {"empty plot + crop locked → plant (−1 stock)", "dim"},
      {"empty plot + hive locked → place hive", "dim"},
      {"growing → water · ready ✓ → harvest · 🐛 → spray (or shoo if no 🧪) · rock → dig×2", "dim"},
      {"hive on a plot → blast×2 (hive is lost)", "dim"},
      {"drag titlebar · zoom 125|150|175 · Ctrl+Shift+E / G", "dim"},
      {"window: F6 → read the log line by line (arrows) · Esc → back to the command", "dim"},
  };
  // clang-format on
}

HelpPage helpCommandsEn(const XpProgress&) {
  // clang-format off
  return {
      {"── command list ──", "system"},
      {"garden:  plant hive water fert spray shoo harvest dig soil confirm cancel", "dim"},
      {"shop:    shop · shop buy <id> · sell <plant> [n|all] · sell all", "dim"},
      {"tools:   tools · tools buy <id> · sell watercan|…", "dim"},
      {"kitchen: kitchen · cook <recipe> · claim · serve [n]", "dim"},
      {"info:    inv stats weather forecast soil quest garden", "dim"},
      {"upgrades: tools upgrades · tools upgrade <id> · forecast", "dim"},
      {"system:  zoom 100|125|150|175 · author · clear · reset yes · help [topic]", "dim"},
      {"lang:    lang en|pl · switches log & UI language", "dim"},
      {"Tab autocompletes commands. slots are 1–24, or 1–32 with Extra row.", "dim"},
  };
  // clang-format on
}

HelpPage helpStealthEn(const XpProgress&) {
  // clang-format off
  return {
      {"── stealth ──", "system"},
      {"Ctrl+Shift+G         hide the game behind a process monitor; again to come back", "dim"},
      {"                     on X11 also while another window has focus", "dim"},
      {"Ctrl+G               the same in hedgeloom-tty; any key comes back", "dim"},
      {"the game keeps running while hidden; you come back to where you were.", "dim"},
      {"stealth              show the settings", "success"},
      {"stealth idle 5m|off  hide after that long without input (10s–24h)", "dim"},
      {"stealth blur on|off  hide while the window is not focused", "dim"},
      {"stealth anykey on|off  any key brings the game back", "dim"},
      {"notify on|off        quiet notifications while the window is not focused", "dim"},
      {"                     worded as a job monitor's, at most one a minute", "dim"},
      {"settings are saved with the language.", "dim"},
  };
  // clang-format on
}

}  // namespace hedgeloom
