// SPDX-License-Identifier: GPL-3.0-or-later
// Display names and blurbs of plants, recipes, tools, upgrades, soils, moods, obstacles and
// weather.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "core/l10n/app_lang.h"
#include "core/l10n/messages.h"

namespace hedgeloom {

using TextTable = std::unordered_map<std::string_view, std::string_view>;

// One language's names and blurbs, keyed by content id.
struct EntityCatalog {
  TextTable plantNames;
  TextTable recipeNames;
  TextTable itemNames;
  TextTable upgradeNames;
  TextTable soilNames;
  TextTable moodNames;
  TextTable obstacleNames;
  TextTable weatherNames;
  TextTable weatherBlurbs;
  TextTable soilBlurbs;
  TextTable moodBlurbs;
  TextTable itemBlurbs;
  TextTable upgradeBlurbs;
  TextTable recipeFlavorBlurbs;

  static const EntityCatalog& forLang(AppLang lang);
};

// The catalog data of each language (defined with the content tables).
const EntityCatalog& englishEntityCatalog();
const EntityCatalog& polishEntityCatalog();

// Names in the language of `msg`; the id itself when the catalog has none.
std::string plantName(const GameMessages& msg, std::string_view id);
std::string recipeName(const GameMessages& msg, std::string_view id);
std::string itemName(const GameMessages& msg, std::string_view id);
std::string upgradeName(const GameMessages& msg, std::string_view id);
std::string soilName(const GameMessages& msg, std::string_view id);
std::string moodName(const GameMessages& msg, std::string_view id);
std::string obstacleName(const GameMessages& msg, std::string_view id);
std::string weatherName(const GameMessages& msg, std::string_view id);

// Blurbs in the language of `msg`; empty when the catalog has none.
std::string weatherBlurb(const GameMessages& msg, std::string_view id);
std::string soilBlurb(const GameMessages& msg, std::string_view id);
std::string moodBlurb(const GameMessages& msg, std::string_view id);
std::string itemBlurb(const GameMessages& msg, std::string_view id);
std::string upgradeBlurb(const GameMessages& msg, std::string_view id);
std::string recipeFlavorBlurb(const GameMessages& msg, std::string_view id);

}  // namespace hedgeloom
