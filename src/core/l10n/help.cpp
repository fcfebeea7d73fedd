// SPDX-License-Identifier: GPL-3.0-or-later
// The help-topic table: each topic's key, aliases and pages in both languages.
#include "core/l10n/help.h"

#include <utility>
#include <vector>

#include "core/l10n/l10n.h"
#include "core/util/text.h"

namespace hedgeloom {

namespace {

// clang-format off
const std::vector<HelpTopicDef> kTopics = {
    {"overview",   {"", "help", "topics"},                    helpOverviewEn,   helpOverviewPl,   false},
    {"basics",     {},                                        helpBasicsEn,     helpBasicsPl,     true},
    {"garden",     {"field"},                                 helpGardenEn,     helpGardenPl,     true},
    {"economy",    {"shop"},                                  helpEconomyEn,    helpEconomyPl,    true},
    {"tools",      {"items"},                                 helpToolsEn,      helpToolsPl,      true},
    {"kitchen",    {"cook", "recipes", "pantry"},             helpKitchenEn,    helpKitchenPl,    true},
    {"weather",    {},                                        helpWeatherEn,    helpWeatherPl,    true},
    {"soil",       {"soils"},                                 helpSoilEn,       helpSoilPl,       true},
    {"pests",      {"pest"},                                  helpPestsEn,      helpPestsPl,      true},
    {"companions", {"companion"},                             helpCompanionsEn, helpCompanionsPl, true},
    {"quests",     {"quest"},                                 helpQuestsEn,     helpQuestsPl,     true},
    {"level",      {"levels", "leveling", "farmer"},          helpLevelEn,      helpLevelPl,      true},
    {"upgrades",   {"upgrade", "calendar", "forecast"},       helpUpgradesEn,   helpUpgradesPl,   true},
    {"stats",      {"statistics", "status"},                  helpStatsEn,      helpStatsPl,      true},
    {"clicks",     {"mouse"},                                 helpClicksEn,     helpClicksPl,     true},
    {"cmds",       {"commands"},                              helpCommandsEn,   helpCommandsPl,   true},
    {"stealth",    {"notify"},                                helpStealthEn,    helpStealthPl,    false},
    {"reader",     {"screenreader", "orca", "a11y", "accessibility", "czytnik"},
                                                              helpReaderEn,     helpReaderPl,     false},
};
// clang-format on

// The overview's topic lines stay as narrow as its other lines, so a narrow log shows them whole.
constexpr size_t kTopicListWidth = 64;

// Compares keys exactly and ignores aliases, so the word has to go through resolveHelpTopic first.
// The pointer refers to a row of the constant table, not to `key`; null means that no row has the
// key.
const HelpTopicDef* findTopic(std::string_view key) {
  for (const HelpTopicDef& topic : kTopics) {
    if (topic.key == key) return &topic;
  }
  return nullptr;
}

}  // namespace

std::span<const HelpTopicDef> helpTopics() {
  return kTopics;
}

std::span<const std::string_view> helpTopicKeys() {
  // Built once, on the first call. Being static, it keeps alive the storage that the returned span
  // points to.
  static const std::vector<std::string_view> keys = [] {
    std::vector<std::string_view> out;
    for (const HelpTopicDef& topic : kTopics) {
      if (topic.listed) out.push_back(topic.key);
    }
    return out;
  }();
  return keys;
}

// Fills lines greedily, two spaces before each key. The 15 listed keys make two lines: "basics" to
// "pests" takes 63 characters, "companions" would make it 75 and so opens the second line, which
// ends at 58. Lengths are bytes, which equal columns for these ASCII keys.
HelpPage withTopicList(HelpPage page) {
  std::string line;
  for (std::string_view key : helpTopicKeys()) {
    std::string next = line + "  " + std::string(key);
    // The empty check keeps a key wider than the limit from pushing an empty line before it.
    if (!line.empty() && next.size() > kTopicListWidth) {
      page.push_back({line, LogKind::dim});
      next = "  " + std::string(key);
    }
    line = std::move(next);
  }
  // The loop pushes a line only when the next key overflows it, so the last line is still pending
  // here.
  if (!line.empty()) page.push_back({line, LogKind::dim});
  return page;
}

// Tries rows in table order, the key before its aliases, and the first match wins: " Shop "
// becomes "economy". Input is lowercased but the table is not, so its words must be lowercase to
// match.
std::string resolveHelpTopic(std::string_view text) {
  const std::string t = toLower(trim(text));
  for (const HelpTopicDef& topic : kTopics) {
    if (topic.key == t) return t;
    for (std::string_view alias : topic.aliases) {
      if (alias == t) return std::string(topic.key);
    }
  }
  return t;
}

HelpPage helpTopic(AppLang lang, std::string_view topic, const XpProgress& xp) {
  // The resolved string is a temporary; `def` stays valid after it because it points into the
  // table.
  if (const HelpTopicDef* def = findTopic(resolveHelpTopic(topic))) {
    return lang == AppLang::pl ? def->pl(xp) : def->en(xp);
  }
  // The error quotes `topic` as it was passed in, not the trimmed, lowercased word that was looked
  // up.
  const GameMessages& m = GameMessages::forLang(lang);
  return {
      {m.call("help_unknown_topic", {{"topic", std::string(topic)}}), LogKind::error},
      {m.call("help_try"), LogKind::dim},
  };
}

// Reads the language on each call, so a page requested after a switch comes in the new language.
HelpPage helpTopic(std::string_view topic, const XpProgress& xp) {
  return helpTopic(L10n::lang(), topic, xp);
}

}  // namespace hedgeloom
