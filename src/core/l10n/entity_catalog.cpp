// SPDX-License-Identifier: GPL-3.0-or-later
// Entity name and blurb lookups in the current language.
#include "core/l10n/entity_catalog.h"

#include "core/l10n/l10n.h"

namespace hedgeloom {

// Looks up a content id in one table of the current language's catalog and returns the text as an
// owned string. The public functions pick the table and leave the rest to nameOr or blurbOr, which
// differ in what a missing id gives. The language is read again on every call, so a lookup after a
// language switch uses the other catalog, while strings obtained earlier stay as they were.
const EntityCatalog& EntityCatalog::forLang(AppLang lang) {
  return lang == AppLang::pl ? polishEntityCatalog() : englishEntityCatalog();
}

namespace {

const EntityCatalog& current() {
  return EntityCatalog::forLang(L10n::lang());
}

std::string nameOr(const TextTable& table, std::string_view id) {
  // The table is const, so find is used: operator[] would insert an empty entry for an unknown id.
  auto it = table.find(id);
  // Both branches are views; the copy frees the result from the lifetime of id.
  return std::string(it != table.end() ? it->second : id);
}

std::string blurbOr(const TextTable& table, std::string_view id) {
  auto it = table.find(id);
  return it != table.end() ? std::string(it->second) : std::string();
}

}  // namespace

std::string plantName(std::string_view id) {
  return nameOr(current().plantNames, id);
}
std::string recipeName(std::string_view id) {
  return nameOr(current().recipeNames, id);
}
std::string itemName(std::string_view id) {
  return nameOr(current().itemNames, id);
}
std::string upgradeName(std::string_view id) {
  return nameOr(current().upgradeNames, id);
}
std::string soilName(std::string_view id) {
  return nameOr(current().soilNames, id);
}
std::string moodName(std::string_view id) {
  return nameOr(current().moodNames, id);
}
std::string obstacleName(std::string_view id) {
  return nameOr(current().obstacleNames, id);
}
std::string weatherName(std::string_view id) {
  return nameOr(current().weatherNames, id);
}

std::string weatherBlurb(std::string_view id) {
  return blurbOr(current().weatherBlurbs, id);
}
std::string soilBlurb(std::string_view id) {
  return blurbOr(current().soilBlurbs, id);
}
std::string moodBlurb(std::string_view id) {
  return blurbOr(current().moodBlurbs, id);
}
std::string itemBlurb(std::string_view id) {
  return blurbOr(current().itemBlurbs, id);
}
std::string upgradeBlurb(std::string_view id) {
  return blurbOr(current().upgradeBlurbs, id);
}
std::string recipeFlavorBlurb(std::string_view id) {
  return blurbOr(current().recipeFlavorBlurbs, id);
}

}  // namespace hedgeloom
