// SPDX-License-Identifier: GPL-3.0-or-later
// The English help pages.
#include <string>

#include "core/l10n/help.h"

namespace hedgeloom {

// Hands its fixed rows to withTopicList, which appends the topic keys. "read more: help <topic>"
// therefore has to stay the last row, because the keys print right under it. With the current
// table, 17 rows here become 19 in the finished page. A new listed topic shows up without an edit
// to this text. The progress argument is ignored but must stay, since the table holds one function
// type for all builders.
HelpPage helpOverviewEn(const XpProgress&) {
  // clang-format off
  return withTopicList({
      {"── hedgeloom · help ──", LogKind::system},
      {"grow, cook, and develop your garden.", LogKind::dim},
      {"", LogKind::dim},
      {"quick loop:", LogKind::success},
      {"  1. dig obstacles → free plots", LogKind::dim},
      {"  2. pick a crop on the left (stock) → plant", LogKind::dim},
      {"  3. water / fert while growing · spray pests", LogKind::dim},
      {"  4. harvest → more of the same crop back into stock", LogKind::dim},
      {"  5. plant some again · sell the rest in shop", LogKind::dim},
      {"", LogKind::dim},
      {"plants in stock can be replanted or sold.", LogKind::warning},
      {"shop unlocks more crops as your farmer level rises.", LogKind::dim},
      {"tools help you care for your garden.", LogKind::dim},
      {"the kitchen lets you cook dishes for customers.", LogKind::dim},
      {"click a plot or hover for a hint.", LogKind::dim},
      {"", LogKind::dim},
      {"read more: help <topic>", LogKind::warning},
  });
  // clang-format on
}

// Makes a new vector on each call, so a caller can append to the page without changing the next
// one. The tab names are literal text: a tab that is renamed or moved in the window has to be
// changed in this row as well.
HelpPage helpBasicsEn(const XpProgress&) {
  // clang-format off
  return {
      {"── basics ──", LogKind::system},
      {"choose a crop from stock to plant it.", LogKind::dim},
      {"planting uses a crop from stock; harvesting replenishes it.", LogKind::dim},
      {"growing crops is one way to earn.", LogKind::dim},
      {"tabs: garden | shop | tools | kitchen | inv", LogKind::dim},
      {"your crop stock is on the left.", LogKind::dim},
      {"progress saves automatically. zoom is session-only.", LogKind::dim},
  };
  // clang-format on
}

// Descriptions start after 22 characters, padded by hand inside the strings: "plant <crop> [slot]"
// has 19 and gets 3 spaces, "hive <slot>" has 11 and gets 11. Rows that open with 22 spaces
// continue the command above them, so they have to move together with it. Angle brackets mark a
// value the player must type, square brackets one that may be left out; the row about plot numbers
// says what happens then.
HelpPage helpGardenEn(const XpProgress&) {
  // clang-format off
  return {
      {"── garden ──", LogKind::system},
      {"the garden grows with you.", LogKind::dim},
      {"plant <crop> [slot]   spends 1 from stock", LogKind::dim},
      {"hive <slot>           place a hive (tools buy beehive)", LogKind::dim},
      {"                      a hive supports plants nearby", LogKind::dim},
      {"water [slot]          water a growing plant", LogKind::dim},
      {"fert <slot>           faster grow + bigger harvest", LogKind::dim},
      {"spray [slot]          clear pests (uses pesticide)", LogKind::dim},
      {"shoo [slot]           wave pests off by hand", LogKind::dim},
      {"harvest [slot]        yield back into stock", LogKind::dim},
      {"dig <slot>            clear obstacle (confirm / click again)", LogKind::dim},
      {"dig <slot> blast      free clear with dynamite", LogKind::dim},
      {"                      a hive can only be blasted — and is lost", LogKind::dim},
      {"add a plot number to target a specific plot. without one, the command acts wherever it can.", LogKind::dim},
      {"soil mood tires when you plant — rotate fallow plots.", LogKind::dim},
  };
  // clang-format on
}

// Two commands that look alike are kept apart here: "sell <id> all" names one plant or tool, while
// a bare "sell all" covers every crop and leaves tools and dishes alone. The kitchen page also
// says that dishes are not sold in bulk, so a change to selling concerns both pages.
HelpPage helpEconomyEn(const XpProgress&) {
  // clang-format off
  return {
      {"── economy & shop ──", LogKind::system},
      {"shop tab: buy/sell plants. tools tab: buy/sell gear.", LogKind::dim},
      {"sell <id> [n|all] works for both plants and tools.", LogKind::dim},
      {"sell all dumps every crop in stock (not tools or dishes).", LogKind::dim},
      {"buying the same plant you just sold is a loss — harvest loops pay.", LogKind::dim},
      {"tools sell-back is scrap — you get almost nothing. use them.", LogKind::warning},
      {"rarer crops cost more to enter but pay better over long grows.", LogKind::dim},
      {"some shop plants stay locked until your farmer levels up.", LogKind::dim},
      {"hover rows for buy/sell hints.", LogKind::dim},
  };
  // clang-format on
}

// An item's emoji and id open a group, and the rows indented by three spaces below belong to it,
// so a moved item has to take them along. The figures for shooing (20 minutes, harvest −1, minimum
// 1) appear again on the pests page and have to agree with it: a harvest of 4 becomes 3, a harvest
// of 1 stays 1.
HelpPage helpToolsEn(const XpProgress&) {
  // clang-format off
  return {
      {"── tools tab ──", LogKind::system},
      {"💧 watercan   charge used by water cmd / click grow", LogKind::dim},
      {"   extra water can help with harvests", LogKind::dim},
      {"🧴 fertilizer  fert <slot> once per plant", LogKind::dim},
      {"   faster grow · fatter harvest · kinder to soil mood", LogKind::dim},
      {"🧪 pesticide  spray <slot> — instant when 🐛 shows", LogKind::dim},
      {"   pests block harvest and slow growth until cleared", LogKind::dim},
      {"   shoo / hand / swat — free 20 min wave; harvest −1 (min 1)", LogKind::dim},
      {"💣 dynamite   dig <slot> blast — clear obstacle free", LogKind::dim},
      {"🐝 hive       hive <slot> — place a hive on an empty plot", LogKind::dim},
      {"   bees help plants near the hive", LogKind::dim},
      {"   blast destroys the hive for good — it does not come back", LogKind::dim},
      {"📅 weathercal  unlocks as you progress", LogKind::dim},
      {"   forecast · tools upgrade weathercal", LogKind::dim},
      {"spare tools can be scrapped on the tools sell desk — bad rates.", LogKind::warning},
      {"cmd: tools · tools buy <id> · sell watercan [n|all]", LogKind::dim},
  };
  // clang-format on
}

// Follows a dish from the burner to the counter, then turns to tips, reputation and what grows
// with level. "cookskill" and "stats" are words the player types, so their spelling has to match
// the upgrades and stats pages. Pay and waiting times are described without figures, so retuning
// them leaves this text valid.
HelpPage helpKitchenEn(const XpProgress&) {
  // clang-format off
  return {
      {"── kitchen ──", LogKind::system},
      {"cook dishes on burners, then serve customers at the counter.", LogKind::dim},
      {"finished dishes can burn — upgrade cookskill in tools → upgrades.", LogKind::dim},
      {"customers order specific recipes — cook ahead or race the clock.", LogKind::dim},
      {"serving pays well and grants most of your farmer xp. fast service tips.", LogKind::dim},
      {"short wait windows pay a rush bonus · walkaways hurt reputation.", LogKind::dim},
      {"good service builds reputation.", LogKind::dim},
      {"no free dump-sell of dishes — the counter is the market.", LogKind::warning},
      {"more customers / burners as you level. cmd: cook · claim · serve", LogKind::dim},
      {"check totals: stats", LogKind::dim},
  };
  // clang-format on
}

// Describes directions, not percentages, so it does not depend on the exact weather modifiers. The
// topic has no aliases in the table; in particular "help forecast" opens the upgrades page, where
// the forecast command is explained.
HelpPage helpWeatherEn(const XpProgress&) {
  // clang-format off
  return {
      {"── weather ──", LogKind::system},
      {"shifts on its own. check: weather · emoji in the status chip", LogKind::dim},
      {"good days speed things up · rough days slow you and stir pests.", LogKind::dim},
      {"rain is friendlier than it looks. drought wants water. storms bite.", LogKind::dim},
      {"weather stacks with water, fert, companions, and soil.", LogKind::dim},
  };
  // clang-format on
}

// The two empty rows split the page into inspecting a plot, soil types, and moods. They are
// ordinary rows of the vector, so the page has 11 rows with them counted. Type and mood are
// separate properties of a plot: the text ties planting and lying fallow to the mood.
HelpPage helpSoilEn(const XpProgress&) {
  // clang-format off
  return {
      {"── soil types & moods ──", LogKind::system},
      {"every plot has a soil type + a living mood. hover to inspect.", LogKind::dim},
      {"cmd: soil [slot] · empty plots show soil + mood emojis", LogKind::dim},
      {"", LogKind::dim},
      {"types feel different — some rush, some pay, some shrug drought.", LogKind::dim},
      {"rare earth exists. dig (and blast) can change what you find.", LogKind::dim},
      {"", LogKind::dim},
      {"moods shift when you plant. fallow plots recover over time.", LogKind::dim},
      {"clover nearby seems to help tired soil. fert helps too.", LogKind::dim},
      {"rain sometimes does something special to fresh empty plots…", LogKind::dim},
      {"worn-out soil is a hint to rotate — not a dead end.", LogKind::dim},
  };
  // clang-format on
}

// The numbers here are shared with other pages and have to change together: the shooing cost with
// the tools page, and the 8 plots around a hive with the "8 neighbors" of the upgrades page. Eight
// is the 3×3 block around the hive without its own plot, so diagonal plots count.
HelpPage helpPestsEn(const XpProgress&) {
  // clang-format off
  return {
      {"── pests ──", LogKind::system},
      {"growing plants can pick up 🐛 — chance depends on weather & soil.", LogKind::dim},
      {"while infested: much slower · cannot harvest.", LogKind::dim},
      {"spray / pest [slot] uses one pesticide — instant, click if you have 🧪.", LogKind::dim},
      {"shoo / hand / swat [slot] is free from lv 1: 20 min, ✋ on the bug, then harvest −1 (min 1).", LogKind::dim},
      {"stock a little 🧪 before long grows on bad weather days.", LogKind::dim},
      {"a hive cuts pest chance on the 8 plots around it (more with hive upgrades).", LogKind::dim},
  };
  // clang-format on
}

// Cardinal directions mean at most 4 neighbors, against the 8 of a hive. A companion crop on a
// diagonal plot therefore gives no bonus by this rule, while a hive on the same plot would still
// reach the plant.
HelpPage helpCompanionsEn(const XpProgress&) {
  // clang-format off
  return {
      {"── companions ──", LogKind::system},
      {"some crops like having certain neighbors (cardinal directions).", LogKind::dim},
      {"marker 🤝 means a companion bonus is active — free speed.", LogKind::dim},
      {"clover is friendly to many. try pairs and watch grow times.", LogKind::dim},
      {"not every crop has a partner — discovering them is part of it.", LogKind::dim},
  };
  // clang-format on
}

// "Qprogress/need" shows the shape of the status chip, not literal text: 3 of 10 harvests done
// would read "Q3/10". The 5-minute pause is written in two rows, so both need the same value.
HelpPage helpQuestsEn(const XpProgress&) {
  // clang-format off
  return {
      {"── quests ──", LogKind::system},
      {"one active quest (status chip Qprogress/need). 5 min off after you finish.", LogKind::dim},
      {"harvest, sell, dig, water, cook, serve — goals scale as you level.", LogKind::dim},
      {"finish → $ + xp, then 5 min until the next. cmd: quest", LogKind::dim},
      {"quests nudge; the real climb is farmer level + shop unlocks.", LogKind::dim},
  };
  // clang-format on
}

// The one English builder that reads its argument. It joins two opening rows, one row that depends
// on `maxed`, and five closing rows, 8 in either case. The numbers are turned into text during the
// call, so a page kept after the farmer gains xp still shows the old ones; build it again to
// refresh it.
HelpPage helpLevelEn(const XpProgress& xp) {
  // The upper limit comes from kMaxFarmerLevel instead of being typed into the text, so this row
  // follows a change of the constant.
  HelpPage page = {
      {"── farmer level ──", LogKind::system},
      {"you are lv " + std::to_string(xp.level) + " / " + std::to_string(kMaxFarmerLevel),
       LogKind::success},
  };
  // At the top level this row replaces the progress row, and `into` and `need` are not read at
  // all.
  if (xp.maxed) {
    page.push_back({"max level — you have seen every shop unlock.", LogKind::dim});
  } else {
    // An `into` of 40 and a `need` of 120 print as "progress this level: 40/120 xp". The slash is
    // plain text and nothing is divided, so a `need` of zero is harmless here.
    page.push_back(
        {"progress this level: " + std::to_string(xp.into) + "/" + std::to_string(xp.need) + " xp",
         LogKind::dim});
  }
  // clang-format off
  page.insert(page.end(), {
      {"", LogKind::dim},
      {"harvests grant a little xp. serving dishes at the counter is the real climb.", LogKind::dim},
      {"leveling unlocks new plants in the shop — that is the long game.", LogKind::dim},
      {"extra burners and a bigger counter come with farmer level. watch for ★.", LogKind::dim},
      {"bumper harvests (harvestskill) and extra crops (yieldskill) are paid upgrades, not free with level.", LogKind::dim},
  });
  // clang-format on
  return page;
}

HelpPage helpUpgradesEn(const XpProgress&) {
  // clang-format off
  return {
      {"── upgrades ──", LogKind::system},
      {"permanent farm gear — buy once, then upgrade tiers.", LogKind::dim},
      {"tab: tools → upgrades", LogKind::success},
      {"", LogKind::dim},
      {"📅 weathercal  T1 lv7 · T2 lv16 · T3 lv25", LogKind::dim},
      {"   shows upcoming weather icons in the log", LogKind::dim},
      {"💳 loyalcard   lv10 · 3640$ · tools −10% (min −1$)", LogKind::dim},
      {"👩\u200d🍳 cookskill  T1–9 · cook success 60→100% (base 50%; 90% at T4)", LogKind::dim},
      {"   T1–4 lv 3 / 4 / 6 / 8 · then 92–100% at 13 / 18 / 23 / 28 / 33", LogKind::dim},
      {"🌾 harvestskill  T1–6 · bumper harvest 2→7% (base 1%)", LogKind::dim},
      {"   lv 1 / 5 / 11 / 15 / 21 / 30 · pricey", LogKind::dim},
      {"🧺 yieldskill   T1 lv19 · T2 lv32 · +1 / +2 crops every harvest", LogKind::dim},
      {"📐 fieldrow    lv14 · 6380$ · 4×8 plots (junked)", LogKind::dim},
      {"🐝 hive        T1–4 · lv 17 / 27 / 30 / 34 · 8 neighbors −10→20% grow / −45→60% pests", LogKind::dim},
      {"   placed boxes update when you upgrade · then tools buy hive · 970$ each", LogKind::dim},
      {"   hive <slot>  place on an empty plot · blast destroys it for good", LogKind::dim},
      {"", LogKind::dim},
      {"commands:", LogKind::warning},
      {"  tools upgrades              open the upgrades desk", LogKind::dim},
      {"  tools upgrade weathercal    unlock / upgrade calendar", LogKind::dim},
      {"  tools upgrade loyalcard     unlock regulars card", LogKind::dim},
      {"  tools upgrade cookskill     unlock / upgrade cook skill", LogKind::dim},
      {"  tools upgrade harvestskill  unlock / upgrade harvest skill", LogKind::dim},
      {"  tools upgrade yieldskill    unlock / upgrade yield skill", LogKind::dim},
      {"  tools upgrade hive          unlock / upgrade hive", LogKind::dim},
      {"  tools buy weathercal|loyalcard|cookskill|harvestskill|yieldskill   same (alias)", LogKind::dim},
      {"  forecast                    show now + next weather icons", LogKind::dim},
      {"  weathercal                  alias for forecast", LogKind::dim},
      {"", LogKind::dim},
      {"more upgrades later (field size, greenhouse…). see IDEAS.md", LogKind::dim},
  };
  // clang-format on
}

// The aliases shown belong to the stats command, not to the help topic. The topic's own aliases
// are in the table: "help status" opens this page, but "help ls" gets the unknown-topic answer.
// The last two rows are one sentence and have to stay together.
HelpPage helpStatsEn(const XpProgress&) {
  // clang-format off
  return {
      {"── stats ──", LogKind::system},
      {"cmd: stats  (aliases: status · ls · ps)", LogKind::success},
      {"shows farmer level, weather, quest, field snapshot,", LogKind::dim},
      {"and kitchen: served · left hungry · cooked · burned · reputation.", LogKind::dim},
  };
  // clang-format on
}

// Each arrow leads from what is on a plot to what a click does there. ×2 means that the first
// click asks and the second confirms, the "click again" of the garden page. An infested plant is
// sprayed if there is pesticide and shooed otherwise.
HelpPage helpClicksEn(const XpProgress&) {
  // clang-format off
  return {
      {"── mouse & UI ──", LogKind::system},
      {"empty plot + crop locked → plant (−1 stock)", LogKind::dim},
      {"empty plot + hive locked → place hive", LogKind::dim},
      {"growing → water · ready ✓ → harvest · 🐛 → spray (or shoo if no 🧪) · rock → dig×2", LogKind::dim},
      {"hive on a plot → blast×2 (hive is lost)", LogKind::dim},
      {"drag titlebar · zoom 125|150|175 · Ctrl+Shift+E / G", LogKind::dim},
  };
  // clang-format on
}

// Opened by the key "cmds" or its alias "commands". The slot ranges depend on the field size: the
// larger one, 1–32, matches the 4×8 plots that the upgrades page gives for fieldrow, so a new
// field size has to be entered on both pages.
HelpPage helpCommandsEn(const XpProgress&) {
  // clang-format off
  return {
      {"── command list ──", LogKind::system},
      {"garden:  plant hive water fert spray shoo harvest dig soil confirm cancel", LogKind::dim},
      {"shop:    shop · shop buy <id> · sell <plant> [n|all] · sell all", LogKind::dim},
      {"tools:   tools · tools buy <id> · sell watercan|…", LogKind::dim},
      {"kitchen: kitchen · cook <recipe> · claim · serve [n]", LogKind::dim},
      {"info:    inv stats weather forecast soil quest garden", LogKind::dim},
      {"upgrades: tools upgrades · tools upgrade <id> · forecast", LogKind::dim},
      {"system:  zoom 100|125|150|175 · author · clear · reset yes · help [topic]", LogKind::dim},
      {"lang:    lang en|pl · switches log & UI language", LogKind::dim},
      {"Tab autocompletes commands. slots are 1–24, or 1–32 with Extra row.", LogKind::dim},
  };
  // clang-format on
}

// Key names are padded to 21 characters so that the explanations line up. Aliases are not split by
// language: "help czytnik" opens this English page while the game runs in English, just as "help
// orca" does.
HelpPage helpReaderEn(const XpProgress&) {
  // clang-format off
  return {
      {"── screen reader ──", LogKind::system},
      {"the window tells screen readers (Orca, AT-SPI) its tabs, rows, plots and log.", LogKind::dim},
      {"answers and news are spoken while the keys stay in the command field.", LogKind::dim},
      {"F6                   read the log: arrows line by line, Home · End · PgUp · PgDn", LogKind::dim},
      {"Esc or F6            back to the command field, with what was typed", LogKind::dim},
      {"F7                   walk the tab's rows: arrows · Enter clicks · Esc or F7 back", LogKind::dim},
      {"Insert+KP_Enter ×2   the title bar's summary (Orca's status bar)", LogKind::dim},
      {"hedgeloom-tty        the same game as plain lines in a terminal", LogKind::dim},
  };
  // clang-format on
}

// Explanations start after 21 characters, and rows that open with 21 spaces continue the one
// above. "stealth anykey on|off" fills those 21 by itself, so its text begins two further on. Both
// the stealth and the notify command are described here because "notify" is an alias of this
// topic. Whether the topic is listed is decided in the table, not in this text.
HelpPage helpStealthEn(const XpProgress&) {
  // clang-format off
  return {
      {"── stealth ──", LogKind::system},
      {"Ctrl+Shift+G         hide the game behind a process monitor; again to come back", LogKind::dim},
      {"                     on X11 also while another window has focus", LogKind::dim},
      {"Ctrl+G               the same in the terminal version; any key comes back", LogKind::dim},
      {"the game keeps running while hidden; you come back to where you were.", LogKind::dim},
      {"stealth              show the settings", LogKind::success},
      {"stealth idle 5m|off  hide after that long without input (10s–24h)", LogKind::dim},
      {"stealth blur on|off  hide while the window is not focused", LogKind::dim},
      {"stealth anykey on|off  any key brings the game back", LogKind::dim},
      {"stealth disguise on|off  from the next start both programs go by proc-monitor:", LogKind::dim},
      {"                     window title and class, icon, process name (ps, top, tmux)", LogKind::dim},
      {"notify on|off        quiet notifications while the window is not focused", LogKind::dim},
      {"                     worded as a job monitor's, at most one a minute", LogKind::dim},
      {"settings are saved with the language.", LogKind::dim},
  };
  // clang-format on
}

}  // namespace hedgeloom
