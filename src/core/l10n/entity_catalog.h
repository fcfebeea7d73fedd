// SPDX-License-Identifier: GPL-3.0-or-later
// Display names and blurbs of plants, recipes, tools, upgrades, soils, moods, obstacles and
// weather.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "core/l10n/app_lang.h"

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

// Names in the current language; the id itself when the catalog has none.
std::string plantName(std::string_view id);
std::string recipeName(std::string_view id);
std::string itemName(std::string_view id);
std::string upgradeName(std::string_view id);
std::string soilName(std::string_view id);
std::string moodName(std::string_view id);
std::string obstacleName(std::string_view id);
std::string weatherName(std::string_view id);

// Blurbs in the current language; empty when the catalog has none.
std::string weatherBlurb(std::string_view id);
std::string soilBlurb(std::string_view id);
std::string moodBlurb(std::string_view id);
std::string itemBlurb(std::string_view id);
std::string upgradeBlurb(std::string_view id);
std::string recipeFlavorBlurb(std::string_view id);

}  // namespace hedgeloom
