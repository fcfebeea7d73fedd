// SPDX-License-Identifier: GPL-3.0-or-later
// Help topic aliases and the choice of page in each language.
#include "core/l10n/help.h"

#include <utility>

#include "core/l10n/l10n.h"
#include "core/util/text.h"

namespace hedgeloom {

namespace {

// clang-format off
constexpr std::string_view kTopicKeys[] = {
    "basics", "garden", "economy", "tools", "kitchen", "weather", "soil", "pests",
    "companions", "quests", "level", "upgrades", "stats", "clicks", "cmds",
};

// Maps one word the player may type to the topic it opens. The typed side is compared with
// trimmed, lowercased text, so it has to be written in lower case to match.
struct TopicAlias {
  std::string_view typed;
  std::string_view topic;
};

// Each topic also appears as its own alias, so resolving an already resolved topic changes
// nothing. The empty word leads to the overview, which is what a bare help shows. The first match
// wins, so a repeated typed word further down would have no effect.
constexpr TopicAlias kAliases[] = {
    {"",           "overview"},   {"help",       "overview"},   {"topics",     "overview"},
    {"overview",   "overview"},
    {"basics",     "basics"},
    {"garden",     "garden"},     {"field",      "garden"},
    {"economy",    "economy"},    {"shop",       "economy"},
    {"tools",      "tools"},      {"items",      "tools"},
    {"kitchen",    "kitchen"},    {"cook",       "kitchen"},    {"recipes",    "kitchen"},
    {"pantry",     "kitchen"},
    {"weather",    "weather"},
    {"upgrades",   "upgrades"},   {"upgrade",    "upgrades"},   {"calendar",   "upgrades"},
    {"forecast",   "upgrades"},
    {"stats",      "stats"},      {"statistics", "stats"},      {"status",     "stats"},
    {"pests",      "pests"},      {"pest",       "pests"},
    {"soil",       "soil"},       {"soils",      "soil"},
    {"companions", "companions"}, {"companion",  "companions"},
    {"quests",     "quests"},     {"quest",      "quests"},
    {"level",      "level"},      {"levels",     "level"},      {"leveling",   "level"},
    {"farmer",     "level"},
    {"clicks",     "clicks"},     {"mouse",      "clicks"},
    {"cmds",       "cmds"},       {"commands",   "cmds"},
    {"stealth",    "stealth"},    {"notify",     "stealth"},
};

// One language's pages; the level page takes the farmer's progress.
struct HelpSet {
  HelpPage (*overview)();
  HelpPage (*level)(const XpProgress&);
  HelpPage (*stealth)();
  // Fourteen pages, because "level" is the fifteenth topic key and its builder has another
  // signature. The entries are found by name, so their order doesn't matter.
  std::pair<std::string_view, HelpPage (*)()> pages[14];
};

// The first three builders are positional and must follow the field order of HelpSet. A new topic
// needs an entry here and in kPolishHelp, an alias, and a larger array.
const HelpSet kEnglishHelp = {
    helpOverviewEn, helpLevelEn, helpStealthEn,
    {
        {"basics",     helpBasicsEn},
        {"garden",     helpGardenEn},
        {"economy",    helpEconomyEn},
        {"tools",      helpToolsEn},
        {"kitchen",    helpKitchenEn},
        {"weather",    helpWeatherEn},
        {"soil",       helpSoilEn},
        {"pests",      helpPestsEn},
        {"companions", helpCompanionsEn},
        {"quests",     helpQuestsEn},
        {"upgrades",   helpUpgradesEn},
        {"stats",      helpStatsEn},
        {"clicks",     helpClicksEn},
        {"cmds",       helpCommandsEn},
    },
};

const HelpSet kPolishHelp = {
    helpOverviewPl, helpLevelPl, helpStealthPl,
    {
        {"basics",     helpBasicsPl},
        {"garden",     helpGardenPl},
        {"economy",    helpEconomyPl},
        {"tools",      helpToolsPl},
        {"kitchen",    helpKitchenPl},
        {"weather",    helpWeatherPl},
        {"soil",       helpSoilPl},
        {"pests",      helpPestsPl},
        {"companions", helpCompanionsPl},
        {"quests",     helpQuestsPl},
        {"upgrades",   helpUpgradesPl},
        {"stats",      helpStatsPl},
        {"clicks",     helpClicksPl},
        {"cmds",       helpCommandsPl},
    },
};
// clang-format on

}  // namespace

// The span points at a constant array with static storage, so callers may keep it.
std::span<const std::string_view> helpTopicKeys() {
  return kTopicKeys;
}

std::string resolveHelpTopic(std::string_view text) {
  const std::string t = toLower(trim(text));
  for (const TopicAlias& alias : kAliases) {
    if (alias.typed == t) return std::string(alias.topic);
  }
  // An unmatched word is handed back rather than reported: "Shop " becomes "economy", while
  // "Rockets" comes back as "rockets" and ends in the unknown-topic lines of helpTopic.
  return t;
}

// Resolves the topic itself, so callers can pass the raw typed word. The three pages held outside
// the table are tested first, then the table is searched.
HelpPage helpTopic(AppLang lang, std::string_view topic, const XpProgress& xp) {
  const HelpSet& set = lang == AppLang::pl ? kPolishHelp : kEnglishHelp;
  const std::string key = resolveHelpTopic(topic);
  if (key == "overview") return set.overview();
  if (key == "level") return set.level(xp);
  if (key == "stealth") return set.stealth();
  for (const auto& [name, build] : set.pages) {
    if (name == key) return build();
  }
  // The messages follow the lang argument, not the current language, so the error matches the
  // pages the caller asked for. It quotes the topic as typed, not the cleaned key.
  const GameMessages& m = GameMessages::forLang(lang);
  return {
      {m.call("help_unknown_topic", {{"topic", std::string(topic)}}), "error"},
      {m.call("help_try"), "dim"},
  };
}

HelpPage helpTopic(std::string_view topic, const XpProgress& xp) {
  return helpTopic(L10n::lang(), topic, xp);
}

}  // namespace hedgeloom
