// SPDX-License-Identifier: GPL-3.0-or-later
// Names and blurbs of the content in both languages.
#include <gtest/gtest.h>

#include "core/content/items.h"
#include "core/content/plants.h"
#include "core/content/recipes.h"
#include "core/content/soils.h"
#include "core/content/upgrades.h"
#include "core/content/weather.h"
#include "core/l10n/catalogs.h"
#include "core/l10n/entity_catalog.h"

namespace hedgeloom {
namespace {

// The fixture holds no state. It only groups the tests under one suite name, and each test reads
// the content tables and the catalogs afresh.
class EntityCatalogTest : public ::testing::Test {};

// Works on tables whose entries unpack into an id and a definition. The ids come out in the
// table's own order, which does not matter to the callers: they use only the count and look up
// each id.
template <typename Table>
std::vector<std::string> idsOf(const Table& table) {
  std::vector<std::string> ids;
  for (const auto& [id, def] : table) ids.push_back(id);
  return ids;
}

TEST_F(EntityCatalogTest, EveryContentIdHasANameInBothLanguages) {
  struct Group {
    const char* label;
    std::vector<std::string> ids;
    // A pointer to member names the table without tying it to a catalog, so one row serves both
    // languages.
    TextTable EntityCatalog::*names;
  };
  const Group groups[] = {
      {"plants", plantIds(), &EntityCatalog::plantNames},
      {"recipes", recipeIds(), &EntityCatalog::recipeNames},
      {"tools", itemIds(), &EntityCatalog::itemNames},
      {"upgrades", idsOf(upgrades()), &EntityCatalog::upgradeNames},
      {"soils", idsOf(soilDefs()), &EntityCatalog::soilNames},
      {"moods", idsOf(soilMoods()), &EntityCatalog::moodNames},
      {"obstacles", idsOf(obstacles()), &EntityCatalog::obstacleNames},
      {"weather", weatherIds(), &EntityCatalog::weatherNames},
  };
  for (AppLang lang : {AppLang::en, AppLang::pl}) {
    const EntityCatalog& catalog = EntityCatalog::forLang(lang);
    for (const Group& g : groups) {
      // The loop below finds content ids without a name. Comparing sizes also finds the opposite,
      // a name left behind for an id that the content no longer has.
      EXPECT_EQ((catalog.*g.names).size(), g.ids.size()) << g.label << " " << langCode(lang);
      for (const std::string& id : g.ids) {
        auto it = (catalog.*g.names).find(id);
        // This must stop the test, because the next line reads through the iterator and the end
        // iterator may not be dereferenced.
        ASSERT_NE(it, (catalog.*g.names).end()) << g.label << " " << id << " " << langCode(lang);
        EXPECT_FALSE(it->second.empty()) << id;
      }
    }
  }
}

// Plants and obstacles have no row here, since only the kinds listed below are expected to carry
// blurbs.
TEST_F(EntityCatalogTest, EveryBlurbedKindHasABlurbInBothLanguages) {
  struct Group {
    const char* label;
    std::vector<std::string> ids;
    TextTable EntityCatalog::*blurbs;
  };
  const Group groups[] = {
      {"recipes", recipeIds(), &EntityCatalog::recipeFlavorBlurbs},
      {"tools", itemIds(), &EntityCatalog::itemBlurbs},
      {"upgrades", idsOf(upgrades()), &EntityCatalog::upgradeBlurbs},
      {"soils", idsOf(soilDefs()), &EntityCatalog::soilBlurbs},
      {"moods", idsOf(soilMoods()), &EntityCatalog::moodBlurbs},
      {"weather", weatherIds(), &EntityCatalog::weatherBlurbs},
  };
  for (AppLang lang : {AppLang::en, AppLang::pl}) {
    const EntityCatalog& catalog = EntityCatalog::forLang(lang);
    for (const Group& g : groups) {
      EXPECT_EQ((catalog.*g.blurbs).size(), g.ids.size()) << g.label << " " << langCode(lang);
      for (const std::string& id : g.ids) {
        // Only presence is checked, so an empty blurb would pass here, unlike an empty name in the
        // test above.
        EXPECT_TRUE((catalog.*g.blurbs).contains(id)) << g.label << " " << id;
      }
    }
  }
}

TEST_F(EntityCatalogTest, SpotTextsInEachLanguage) {
  struct Case {
    const char* label;
    // The name and blurb lookups share this signature, so a plain function pointer lets one table
    // cover both sorts. Each row uses the same id for English and Polish.
    std::string (*lookup)(const GameMessages&, std::string_view);
    const char* id;
    const char* en;
    const char* pl;
  };
  const Case cases[] = {
      {"plant", plantName, "eggplant", "Eggplant", "Bakłażan"},
      {"recipe", recipeName, "cucumber_salad", "Cucumber salad", "Mizeria"},
      {"tool", itemName, "watercan", "Water charge", "Ładunek wody"},
      {"upgrade", upgradeName, "loyalcard", "Regulars card", "Karta stałego klienta"},
      {"soil", soilName, "rich", "Rich earth", "Żyzna ziemia"},
      {"mood", moodName, "exhausted", "Exhausted", "Wyjałowiona"},
      {"obstacle", obstacleName, "beehive", "Hive", "Ul"},
      {"weather", weatherName, "drought", "Drought", "Susza"},
      {"weather blurb", weatherBlurb, "storm", "a storm is coming · keep an eye on the garden",
       "burza nadciąga · lepiej miej ogród na oku"},
      {"tool blurb", itemBlurb, "pesticide", "Clear pests 🐛 from a plant.",
       "Usuń szkodniki 🐛 z rośliny."},
      {"upgrade blurb", upgradeBlurb, "fieldrow",
       "Opens a fourth row of plots (4×8), buried in junk.",
       "Otwiera czwarty rząd poletek (4×8), zarzucony śmieciami."},
      {"soil blurb", soilBlurb, "sand", "light soil with a mind of its own",
       "lekka ziemia o własnym charakterze"},
      {"mood blurb", moodBlurb, "tired", "needs rest — rotate plots",
       "potrzebuje odpoczynku — zmieniaj poletka"},
      {"recipe blurb", recipeFlavorBlurb, "potato_mash", "Homemade mash, thick and simple.",
       "Domowe purée, gęste i proste."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.lookup(english, c.id), c.en) << c.label;
    EXPECT_EQ(c.lookup(polish, c.id), c.pl) << c.label;
  }
}

// An unknown id comes back unchanged as its own name, so "kale" still shows as "kale", but an
// unknown blurb is empty.
TEST_F(EntityCatalogTest, UnknownIdsFallBack) {
  EXPECT_EQ(plantName(english, "kale"), "kale");
  EXPECT_EQ(weatherName(english, "fog"), "fog");
  EXPECT_EQ(weatherBlurb(english, "fog"), "");
  // "watercan" is a real tool id that itemName words as "Water charge". Getting the bare id back
  // here shows that a lookup stays within its own table.
  EXPECT_EQ(plantName(english, "watercan"), "watercan") << "tool names are not plant names";
}

}  // namespace
}  // namespace hedgeloom
