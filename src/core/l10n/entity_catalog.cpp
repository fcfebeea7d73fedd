// SPDX-License-Identifier: GPL-3.0-or-later
// Entity name and blurb lookups in a given language.
#include "core/l10n/entity_catalog.h"

namespace hedgeloom {

// Only Polish is tested for, so any other AppLang value gets the English catalog; a language added
// to the enum would show English until it has a branch here.
const EntityCatalog& EntityCatalog::forLang(AppLang lang) {
  return lang == AppLang::pl ? polishEntityCatalog() : englishEntityCatalog();
}

namespace {

const EntityCatalog& catalogOf(const GameMessages& msg) {
  // The language is read from the messages object on each lookup, so names and blurbs follow
  // whatever language it reports at that moment.
  return EntityCatalog::forLang(msg.lang());
}

// An id missing from the table is returned as its own name, so a gap shows up as the raw id, not
// as blank text.
std::string nameOr(const TextTable& table, std::string_view id) {
  auto it = table.find(id);
  return std::string(it != table.end() ? it->second : id);
}

// Unlike a name, a missing blurb comes back as an empty string, so a caller cannot tell an absent
// entry from an empty one.
std::string blurbOr(const TextTable& table, std::string_view id) {
  auto it = table.find(id);
  return it != table.end() ? std::string(it->second) : std::string();
}

}  // namespace

std::string plantName(const GameMessages& msg, std::string_view id) {
  return nameOr(catalogOf(msg).plantNames, id);
}
std::string recipeName(const GameMessages& msg, std::string_view id) {
  return nameOr(catalogOf(msg).recipeNames, id);
}
std::string itemName(const GameMessages& msg, std::string_view id) {
  return nameOr(catalogOf(msg).itemNames, id);
}
std::string upgradeName(const GameMessages& msg, std::string_view id) {
  return nameOr(catalogOf(msg).upgradeNames, id);
}
std::string soilName(const GameMessages& msg, std::string_view id) {
  return nameOr(catalogOf(msg).soilNames, id);
}
std::string moodName(const GameMessages& msg, std::string_view id) {
  return nameOr(catalogOf(msg).moodNames, id);
}
std::string obstacleName(const GameMessages& msg, std::string_view id) {
  return nameOr(catalogOf(msg).obstacleNames, id);
}
std::string weatherName(const GameMessages& msg, std::string_view id) {
  return nameOr(catalogOf(msg).weatherNames, id);
}

std::string weatherBlurb(const GameMessages& msg, std::string_view id) {
  return blurbOr(catalogOf(msg).weatherBlurbs, id);
}
std::string soilBlurb(const GameMessages& msg, std::string_view id) {
  return blurbOr(catalogOf(msg).soilBlurbs, id);
}
std::string moodBlurb(const GameMessages& msg, std::string_view id) {
  return blurbOr(catalogOf(msg).moodBlurbs, id);
}
std::string itemBlurb(const GameMessages& msg, std::string_view id) {
  return blurbOr(catalogOf(msg).itemBlurbs, id);
}
std::string upgradeBlurb(const GameMessages& msg, std::string_view id) {
  return blurbOr(catalogOf(msg).upgradeBlurbs, id);
}
// Catalog text only; the kitchen view's line with ingredients and pay comes from recipeBlurb in
// cooking.h.
std::string recipeFlavorBlurb(const GameMessages& msg, std::string_view id) {
  return blurbOr(catalogOf(msg).recipeFlavorBlurbs, id);
}

}  // namespace hedgeloom
