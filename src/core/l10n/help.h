// SPDX-License-Identifier: GPL-3.0-or-later
// The `help` pages in both languages: the topic table, page choice and one builder per page.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/l10n/app_lang.h"
#include "core/models/game_state.h"

namespace hedgeloom {

// A help page: lines of (text, log kind); a blank line is empty text of kind "dim".
using HelpPage = std::vector<GameLogLine>;

// Builds one help page; the level page reads the farmer's progress, the others ignore it.
using HelpPageBuilder = HelpPage (*)(const XpProgress& xp);

// One row of the help-topic table. A new topic is one row here plus its page in each language.
struct HelpTopicDef {
  std::string_view key;                   // "help <key>" shows the page
  std::vector<std::string_view> aliases;  // other lowercased words that show it
  HelpPageBuilder en;
  HelpPageBuilder pl;
  // The overview lists the key and Tab completes it after "help". The "stealth" page ("help
  // stealth", also "help notify") is left out on purpose: a glance at the help should not show
  // that the game can hide. The screen reader's keys ("help reader") have a page of their own
  // beside the listed ones, which stay as they are.
  bool listed;
};

// Every topic: the overview first, then the listed topics in the overview's order.
std::span<const HelpTopicDef> helpTopics();

// The keys of the listed topics, in the order of the overview and of completion.
std::span<const std::string_view> helpTopicKeys();

// `page` followed by the lines that list the listed topics, as the overview ends.
HelpPage withTopicList(HelpPage page);

// The topic a typed word names (trimmed, lowercased): a topic key, "overview", or the cleaned
// word itself when no topic has it.
std::string resolveHelpTopic(std::string_view text);

// The page for `topic` in `lang`; the level page is built from `xp`. An unknown topic gives the
// "help_unknown_topic" error line followed by the "help_try" hint.
HelpPage helpTopic(AppLang lang, std::string_view topic, const XpProgress& xp);
// The same in the current language.
HelpPage helpTopic(std::string_view topic, const XpProgress& xp);

// The pages, one builder per topic and language.

HelpPage helpOverviewEn(const XpProgress&);
HelpPage helpBasicsEn(const XpProgress&);
HelpPage helpGardenEn(const XpProgress&);
HelpPage helpEconomyEn(const XpProgress&);
HelpPage helpToolsEn(const XpProgress&);
HelpPage helpKitchenEn(const XpProgress&);
HelpPage helpWeatherEn(const XpProgress&);
HelpPage helpSoilEn(const XpProgress&);
HelpPage helpPestsEn(const XpProgress&);
HelpPage helpCompanionsEn(const XpProgress&);
HelpPage helpQuestsEn(const XpProgress&);
HelpPage helpLevelEn(const XpProgress& xp);
HelpPage helpUpgradesEn(const XpProgress&);
HelpPage helpStatsEn(const XpProgress&);
HelpPage helpClicksEn(const XpProgress&);
HelpPage helpCommandsEn(const XpProgress&);
HelpPage helpReaderEn(const XpProgress&);
HelpPage helpStealthEn(const XpProgress&);

HelpPage helpOverviewPl(const XpProgress&);
HelpPage helpBasicsPl(const XpProgress&);
HelpPage helpGardenPl(const XpProgress&);
HelpPage helpEconomyPl(const XpProgress&);
HelpPage helpToolsPl(const XpProgress&);
HelpPage helpKitchenPl(const XpProgress&);
HelpPage helpWeatherPl(const XpProgress&);
HelpPage helpSoilPl(const XpProgress&);
HelpPage helpPestsPl(const XpProgress&);
HelpPage helpCompanionsPl(const XpProgress&);
HelpPage helpQuestsPl(const XpProgress&);
HelpPage helpLevelPl(const XpProgress& xp);
HelpPage helpUpgradesPl(const XpProgress&);
HelpPage helpStatsPl(const XpProgress&);
HelpPage helpClicksPl(const XpProgress&);
HelpPage helpCommandsPl(const XpProgress&);
HelpPage helpReaderPl(const XpProgress&);
HelpPage helpStealthPl(const XpProgress&);

}  // namespace hedgeloom
