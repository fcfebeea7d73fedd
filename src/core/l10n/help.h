// SPDX-License-Identifier: GPL-3.0-or-later
// The `help` pages in both languages: topic aliases, page choice and one builder per page.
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

// The fifteen topic keys in the order of the overview and of completion. The "stealth" page
// ("help stealth", also "help notify") is left out of both on purpose: a glance at the help
// should not show that the game can hide.
std::span<const std::string_view> helpTopicKeys();

// The topic a typed word names (trimmed, lowercased): a topic key, "overview", or the cleaned
// word itself when no topic has it.
std::string resolveHelpTopic(std::string_view text);

// The page for `topic` in `lang`; the level page is built from `xp`. An unknown topic gives the
// "help_unknown_topic" error line followed by the "help_try" hint.
HelpPage helpTopic(AppLang lang, std::string_view topic, const XpProgress& xp);
// The same in the current language.
HelpPage helpTopic(std::string_view topic, const XpProgress& xp);

HelpPage helpOverviewEn();
HelpPage helpBasicsEn();
HelpPage helpGardenEn();
HelpPage helpEconomyEn();
HelpPage helpToolsEn();
HelpPage helpKitchenEn();
HelpPage helpWeatherEn();
HelpPage helpSoilEn();
HelpPage helpPestsEn();
HelpPage helpCompanionsEn();
HelpPage helpQuestsEn();
HelpPage helpLevelEn(const XpProgress& xp);
HelpPage helpUpgradesEn();
HelpPage helpStatsEn();
HelpPage helpClicksEn();
HelpPage helpCommandsEn();
HelpPage helpStealthEn();

HelpPage helpOverviewPl();
HelpPage helpBasicsPl();
HelpPage helpGardenPl();
HelpPage helpEconomyPl();
HelpPage helpToolsPl();
HelpPage helpKitchenPl();
HelpPage helpWeatherPl();
HelpPage helpSoilPl();
HelpPage helpPestsPl();
HelpPage helpCompanionsPl();
HelpPage helpQuestsPl();
HelpPage helpLevelPl(const XpProgress& xp);
HelpPage helpUpgradesPl();
HelpPage helpStatsPl();
HelpPage helpClicksPl();
HelpPage helpCommandsPl();
HelpPage helpStealthPl();

}  // namespace hedgeloom
