// SPDX-License-Identifier: GPL-3.0-or-later
// The tabs as terminal text: crafted games and the rows each tab and sub-tab prints, in English
// and Polish, at 80 and 40 columns.
#include "present/tab_text.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <limits>

#include "core/util/display_width.h"
#include "present/tab_fixture.h"

namespace hedgeloom::presenttest {
namespace {

using testing::obstacle;
using testing::planted;

// A field with one plot in each state: ripe, growing (watered, fertilized, beside a companion),
// pests, pests being shooed, a stone, a placed hive, and a young crop on tired sand; carrots
// selected in the stock.
GameState fieldGame() {
  // Slot indexes start at 0 but the printed plot numbers start at 1, so slots[9] below is plot 10
  // in the expected rows.
  GameState state = gameAt(3);
  state.inventory.stock["carrot"] = 4;
  state.inventory.stock["grass"] = 2;
  state.inventory.items["beehive"] = 1;
  // About 2 h 47 min old, which is long past ripe, so the time row shows READY, or a tick on the
  // narrow Polish screen.
  state.slots[0] = planted("carrot", kNow - 10'000'000);
  state.slots[1] = planted("carrot", kNow - 10'000);
  // Two waters and the fertilizer give the markers 💧2✦. The 🤝 after them comes from the onion in
  // the next plot, which gets the same marker in return.
  state.slots[1].waters = 2;
  state.slots[1].fert = true;
  state.slots[2] = planted("onion", kNow - 10'000);
  // With shooUntil left alone, the pest plot asks for a spray instead of showing a growing time.
  state.slots[2].pest = true;
  state.slots[3] = planted("onion", kNow - 10'000);
  state.slots[3].pest = true;
  // Ten minutes ahead of kNow, so this plot prints 10m and ✋ where the plot before it prints
  // spray.
  state.slots[3].shooUntil = kNow + 600'000;
  state.slots[4] = obstacle("stone");
  state.slots[5] = obstacle("beehive");
  // The only plot that is not fresh loam. It is what brings Sand and Tired into the soil legend,
  // which lists just the soils and conditions found on the field; a new game's legend has Loam and
  // Fresh alone.
  state.slots[9] = planted("grass", kNow - 10'000, "sand", "tired");
  return state;
}

// Some money, crops, tools, a regulars card and a dish, at level 3.
GameState stockedGame() {
  GameState state = gameAt(3);
  state.credits = 120;
  state.inventory.stock["carrot"] = 4;
  // Two grass is one short of the three that field fodder takes, so the cook tab shows 2/3, while
  // four carrots cover carrot juice at 4/3.
  state.inventory.stock["grass"] = 2;
  state.inventory.items["watercan"] = 3;
  state.inventory.items["beehive"] = 1;
  // One tier of the card takes 10% off tool prices, rounded down: 3$ becomes 2$ (2.7), 14$ becomes
  // 12$ (12.6) and 65$ becomes 58$ (58.5). The full prices appear in the Polish case, whose new
  // game has no card.
  state.upgrades["loyalcard"] = 1;
  state.inventory.pantry["carrot_juice"] = 1;
  return state;
}

// Carrot juice cooking on burner 1 and ready on burner 2, four carrots in stock.
GameState cookingGame() {
  GameState state = stockedGame();
  // Started 10 s ago with 50 s to go, so the row counts down from 50s. The false and the empty
  // last value belong to a dish whose outcome is still open.
  state.kitchen.burners[0] = BurnerJob{"carrot_juice", kNow - 10'000, kNow + 50'000, false, {}};
  // Ready one second ago. With true in both last places the burner shows READY and the claim
  // command; burnedGame differs in the last value, false, and shows the dish as burned.
  state.kitchen.burners[1] = BurnerJob{"carrot_juice", kNow - 100'000, kNow - 1'000, true, true};
  return state;
}

// Burner 1 idle, a burned dish on burner 2.
GameState burnedGame() {
  GameState state = gameAt(3);
  // Only the second burner is filled, so the same screen also covers the idle row. No crops are
  // set, which makes every unlocked recipe show 0 of what it needs.
  state.kitchen.burners[1] = BurnerJob{"onion_soup", kNow - 100'000, kNow - 1'000, true, false};
  return state;
}

// Two customers: one wants two carrot juices (one in the pantry), one a single juice that the
// pantry covers… once the first is served; the second is nearly out of patience.
GameState counterGame() {
  GameState state = stockedGame();
  // Two juices are wanted and the pantry from stockedGame holds one, hence stock 1/2. The last
  // time is when the guest leaves: 200'000 ms ahead prints 3m20s.
  state.kitchen.counter.customers.push_back(Customer{
      "c1", "🧑‍🌾", "Anna Kowalska", "carrot_juice", 2, 30, kNow - 1'000, kNow + 200'000});
  state.kitchen.counter.customers.push_back(
      Customer{"c2", "👵", "Ola", "carrot_juice", 1, 18, kNow - 100'000, kNow + 5'000});
  return state;
}

GameState newGame() {
  // Wrapping gameAt in a function without arguments lets it stand in the case tables beside the
  // other games. With nothing owned, it brings out the hints that replace empty lists.
  return gameAt(1);
}

// One screen to render and the text expected from it. The game is a function, so its state is
// built when the case runs. An empty mode leaves the context's own sub-tab settings alone. Cases
// with long listings set whole to false and give only the leading rows.
struct Case {
  const char* label;
  AppLang lang;
  std::function<GameState()> game;
  const char* view;
  const char* mode;
  int columns;
  std::vector<std::string> rows;  // the first rows printed, or all of them when `whole`
  bool whole = true;
};

void check(const Case& c) {
  // The language of the printed text comes from this scope: contextOver is called without one, so
  // ctx.lang stays English even in the Polish cases.
  LangScope scope(c.lang);
  CommandContext ctx = contextOver(c.game(), c.view, c.mode);
  // Selected for every case, but of the expected screens only the garden's stock list marks it,
  // with ▸.
  ctx.selectedSeed = "carrot";
  const std::vector<std::string> rows = tabTextRows(ctx, c.columns);
  // These two rules are checked on all rows printed, including those past the expected prefix.
  // Width is counted in terminal cells rather than bytes, since an emoji takes several bytes and
  // usually two cells. No row may contain an escape character, because the output is plain text.
  for (const std::string& row : rows) {
    EXPECT_LE(displayWidth(row), c.columns) << c.label << ": " << row;
    EXPECT_EQ(row.find('\x1b'), std::string::npos) << c.label << ": " << row;
  }
  if (c.whole) {
    EXPECT_EQ(rows, c.rows) << c.label;
  } else {
    // Must come before the prefix is copied: with fewer rows than expected, rows.begin() +
    // std::ssize(c.rows) would point past the end. A failure here returns from check alone, so the
    // remaining cases still run.
    ASSERT_GE(rows.size(), c.rows.size()) << c.label;
    EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + std::ssize(c.rows)), c.rows)
        << c.label;
  }
}

}  // namespace

// The field prints eight plots to a line, so a plot gets 10 cells at 80 columns and 5 at 40; there
// spray is cut to spr… and 💧2✦🤝 to 💧2…. Time and marker lines are left out when no plot in that
// line has any: plots 9 to 16 have a time but no markers, plots 17 to 24 neither. At 40 columns
// the shop, tools and recipe rows drop their command column, upgrade effects move to a line of
// their own and a customer takes two lines.
TEST(TabTextTest, EveryTabAndSubTabInBothLanguages) {
  // Each row as the terminal shows it, spaces included.
  // clang-format off
  const Case cases[] = {
      {"garden: every plot state, the stock with the selection, the legends",
       AppLang::en, fieldGame, "garden", "", 80,
       {
           "── garden ──",
           "STOCK",
           " 🌱 Grass   ×2",
           "▸🥕 Carrot  ×4",
           " 🐝 Hive    ×1",
           "",
           " 1🥕       2🥕       3🐛       4🐛       5🪨       6🐝       7·        8·",
           "READY     41s       spray     10m       28$       💣",
           "          💧2✦🤝    🤝        ✋",
           "🟫🟢      🟫🟢      🟫🟢      🟫🟢      🟫🟢      🟫🟢      🟫🟢      🟫🟢",
           " 9·       10🌱      11·       12·       13·       14·       15·       16·",
           "          35s",
           "🟫🟢      🟨🟡      🟫🟢      🟫🟢      🟫🟢      🟫🟢      🟫🟢      🟫🟢",
           "17·       18·       19·       20·       21·       22·       23·       24·",
           "🟫🟢      🟫🟢      🟫🟢      🟫🟢      🟫🟢      🟫🟢      🟫🟢      🟫🟢",
           "",
           "🟫 Loam · 🟨 Sand · 🟢 Fresh · 🟡 Tired",
           "🐛 pests · ✋ shooing · 💧 water · ✦ fertilizer · 🤝 companion · 🐝 bees",
           "plant <plant> <slot> · water · harvest · spray · dig <slot>",
       }},
      {"garden at 40 columns in Polish: READY becomes a tick, markers are cut",
       AppLang::pl, fieldGame, "garden", "", 40,
       {
           "── ogród ──",
           "STAN",
           " 🌱 Trawa    ×2",
           "▸🥕 Marchew  ×4",
           " 🐝 Ul       ×1",
           "",
           " 1🥕  2🥕  3🐛  4🐛  5🪨  6🐝  7·   8·",
           "✓    41s  spr… 10m  28$  💣",
           "     💧2… 🤝   ✋",
           "🟫🟢 🟫🟢 🟫🟢 🟫🟢 🟫🟢 🟫🟢 🟫🟢 🟫🟢",
           " 9·  10🌱 11·  12·  13·  14·  15·  16·",
           "     35s",
           "🟫🟢 🟨🟡 🟫🟢 🟫🟢 🟫🟢 🟫🟢 🟫🟢 🟫🟢",
           "17·  18·  19·  20·  21·  22·  23·  24·",
           "🟫🟢 🟫🟢 🟫🟢 🟫🟢 🟫🟢 🟫🟢 🟫🟢 🟫🟢",
           "",
           "🟫 Ziemia ogrodowa · 🟨 Piasek",
           "🟢 Świeża · 🟡 Zmęczona",
           "🐛 szkodniki · ✋ odganianie · 💧 woda",
           "✦ nawóz · 🤝 sąsiedztwo · 🐝 pszczoły",
           "plant <roślina> <slot> · water · harvest",
           "spray · dig <slot>",
       }},
      {"garden of a new game: nothing in stock",
       AppLang::en, newGame, "garden", "", 40,
       {
           "── garden ──",
           "STOCK",
           "buy plants in shop",
           "",
           " 1·   2·   3·   4·   5·   6·   7·   8·",
           "🟫🟢 🟫🟢 🟫🟢 🟫🟢 🟫🟢 🟫🟢 🟫🟢 🟫🟢",
           " 9·  10·  11·  12·  13·  14·  15·  16·",
           "🟫🟢 🟫🟢 🟫🟢 🟫🟢 🟫🟢 🟫🟢 🟫🟢 🟫🟢",
           "17·  18·  19·  20·  21·  22·  23·  24·",
           "🟫🟢 🟫🟢 🟫🟢 🟫🟢 🟫🟢 🟫🟢 🟫🟢 🟫🟢",
           "",
           "🟫 Loam · 🟢 Fresh",
           "🐛 pests · ✋ shooing · 💧 water",
           "✦ fertilizer · 🤝 companion · 🐝 bees",
           "plant <plant> <slot> · water · harvest",
           "spray · dig <slot>",
       }},
      {"shop buy: unlocked rows with price, count and command; locked rows with the level",
       AppLang::en, stockedGame, "shop", "buy", 80,
       {
           "── shop ── [buy] · sell",
           "🌱 Grass       (×2)      3$  › shop buy grass",
           "☘️ Clover      (×0)      5$  › shop buy clover",
           "🥕 Carrot      (×4)      8$  › shop buy carrot",
           "🧅 Onion       (×0)      9$  › shop buy onion",
           "🥬 Lettuce     (×0)     12$  › shop buy lettuce",
           "🥔 Potato      🔒 lv4     —",
           "🥒 Cucumber    🔒 lv5     —",
       },
       false},
      {"shop buy in Polish at 40 columns: no command column",
       AppLang::pl, stockedGame, "shop", "buy", 40,
       {
           "── sklep ── [kup] · sprzedaj",
           "🌱 Trawa        (×2)      3$",
           "☘️ Koniczyna    (×0)      5$",
           "🥕 Marchew      (×4)      8$",
           "🧅 Cebula       (×0)      9$",
           "🥬 Sałata       (×0)     12$",
           "🥔 Ziemniak     🔒 lv4     —",
           "🥒 Ogórek       🔒 lv5     —",
       },
       false},
      {"shop sell: crops in stock with their sell price",
       AppLang::en, stockedGame, "shop", "sell", 80,
       {
           "── shop ── buy · [sell]",
           "🌱 Grass   ×2  1$  › sell grass 1",
           "🥕 Carrot  ×4  2$  › sell carrot 1",
       }},
      {"shop sell with nothing in stock",
       AppLang::pl, newGame, "shop", "sell", 40,
       {
           "── sklep ── kup · [sprzedaj]",
           "brak zapasu roślin — najpierw zbierz",
           "albo kup",
       }},
      {"tools buy: regulars-card prices, the hive locked by its upgrade",
       AppLang::en, stockedGame, "tools", "buy", 80,
       {
           "── tools ── [buy] · sell · upgrades",
           "💧 Water charge  (×3)      2$  › tools buy watercan",
           "🧴 Fertilizer    (×0)     12$  › tools buy fertilizer",
           "🧪 Pesticide     (×0)      8$  › tools buy pesticide",
           "💣 Blast charge  (×0)     58$  › tools buy dynamite",
           "🐝 Hive          🔒 Hive    —",
       }},
      {"tools buy in Polish at 40 columns: the short heading",
       AppLang::pl, newGame, "tools", "buy", 40,
       {
           "narzędzia: [kup] · sprzedaj · ulepszenia",
           "💧 Ładunek wody       (×0)    3$",
           "🧴 Nawóz              (×0)   14$",
           "🧪 Pestycyd           (×0)    9$",
           "💣 Ładunek wybuchowy  (×0)   65$",
           "🐝 Ul                 🔒 Ul    —",
       }},
      {"tools sell: the scrap warning, then the tools owned",
       AppLang::en, stockedGame, "tools", "sell", 40,
       {
           "── tools ── buy · [sell] · upgrades",
           "scrap sell — terrible rates, last resort",
           "💧 Water charge  ×3    1$",
           "🐝 Hive          ×1  110$",
       }},
      {"tools sell with no tools",
       AppLang::pl, newGame, "tools", "sell", 80,
       {
           "── narzędzia ── kup · [sprzedaj] · ulepszenia",
           "brak zbędnych narzędzi — kup albo znajdź przy kopaniu",
       }},
      {"upgrades at 40 columns: tier, next price; effects on lines of their own; the hint wraps",
       AppLang::en, stockedGame, "tools", "upgrades", 40,
       {
           "── tools ── buy · sell · [upgrades]",
           "permanent unlocks — buy once, upgrade",
           "later",
           "🌾 Harvest skill   unlock T1        310$",
           "   bumper 2%",
           "👩‍🍳 Cooking skill   unlock T1         85$",
           "   cook 60%",
           "📅 Weather calen…  🔒 lv7              —",
           "   often wrong",
           "💳 Regulars card   max T1     tools −10%",
           "📐 Extra row       🔒 lv14             —",
           "   4×8 plots",
           "🐝 Hive            🔒 lv17             —",
           "   −10% grow · −45% pests",
           "🧺 Yield skill     🔒 lv19             —",
           "   +1 crop",
       }},
      {"upgrades in Polish",
       AppLang::pl, stockedGame, "tools", "upgrades", 80,
       {
           "── narzędzia ── kup · sprzedaj · [ulepszenia]",
           "stałe odblokowania — kup raz, potem ulepszaj",
           "🌾 Wprawa zbieracza         odblokuj T1  obfity 2%                          310$",
           "👩‍🍳 Umiejętności kucharskie  odblokuj T1  gotuj 60%                           85$",
           "📅 Kalendarz pogody         🔒 lv7       często się myli                       —",
           "💳 Karta stałego klienta    maks T1                                   tools −10%",
           "📐 Dodatkowy rząd           🔒 lv14      pole 4×8                              —",
           "🐝 Ul                       🔒 lv17      −10% wzrostu · −45% robaków           —",
           "🧺 Dorodny plon             🔒 lv19      +1 plon                               —",
       }},
      {"kitchen cook: a cooking burner, a ready one, recipes with what they need",
       AppLang::en, cookingGame, "kitchen", "cook", 80,
       {
           "── kitchen ── [cook] · counter",
           "BURNERS · 2 · COOK 50%",
           "🔥1 🧃 Carrot juice  50s",
           "🔥2 🧃 Carrot juice  READY · claim 2",
           "more burners unlock as you level · dishes can burn without cook skill",
           "RECIPES",
           "🥣 Field fodder     🌱2/3        +~10$  › cook fodder",
           "🍵 Clover tea       ☘️0/2        +~12$  › cook clover_tea",
           "🧃 Carrot juice     🥕4/3        +~18$  › cook carrot_juice",
           "🍜 Onion soup       🧅0/3        +~20$  › cook onion_soup",
           "🥗 Garden salad     🥬0/2 🧅0/1  +~22$  › cook green_salad",
           "🥔 Mashed potatoes  🔒 lv4           —",
       },
       false},
      {"kitchen cook in Polish at 40 columns: an idle burner and a burned dish",
       AppLang::pl, burnedGame, "kitchen", "cook", 40,
       {
           "── kuchnia ── [gotuj] · lada",
           "PALNIKI · 2 · GOTUJ 50%",
           "🔥1            wolny",
           "🔥2 🍜 Zupa…   SPALONE · claim 2 wyrzuca",
           "kolejne palniki odblokowują poziomy",
           "bez umiejętności można spalić danie",
           "PRZEPISY",
           "🥣 Polna karma        🌱0/3        +~10$",
           "🍵 Herbata z konicz…  ☘️0/2        +~12$",
           "🧃 Sok z marchwi      🥕0/3        +~18$",
           "🍜 Zupa cebulowa      🧅0/3        +~20$",
           "🥗 Sałatka ogrodowa   🥬0/2 🧅0/1  +~22$",
           "🥔 Purée z ziemniak…  🔒 lv4           —",
       },
       false},
      {"kitchen counter: two customers, one of them ready to serve",
       AppLang::en, counterGame, "kitchen", "counter", 80,
       {
           "── kitchen ── cook · [counter]",
           "1 🧑‍🌾 Anna Kowalska  🧃 Carrot juice ×2  +30$  stock 1/2 · 3m20s",
           "2 👵 Ola            🧃 Carrot juice     +18$  ready · serve 2 · 5s",
           "counter 2/2 · rep 0 · cook what they want · tips for fast service",
           "READY DISHES",
           "🧃 ×1",
       }},
      {"kitchen counter at 40 columns: two lines per customer",
       AppLang::en, counterGame, "kitchen", "counter", 40,
       {
           "── kitchen ── cook · [counter]",
           "1 🧑‍🌾 Anna Kowalska  +30$",
           "  🧃 Carrot juice ×2  stock 1/2 · 3m20s",
           "2 👵 Ola            +18$",
           "  🧃 Carrot juice  ready · serve 2 · 5s",
           "counter 2/2 · rep 0",
           "cook what they want",
           "tips for fast service",
           "READY DISHES",
           "🧃 ×1",
       }},
      {"kitchen counter in Polish",
       AppLang::pl, counterGame, "kitchen", "counter", 80,
       {
           "── kuchnia ── gotuj · [lada]",
           "1 🧑‍🌾 Anna Kowalska  🧃 Sok z marchwi ×2  +30$  zapas 1/2 · 3m20s",
           "2 👵 Ola            🧃 Sok z marchwi     +18$  gotowe · serve 2 · 5s",
           "lada 2/2 · rep 0 · gotuj to, czego chcą · szybka obsługa daje napiwki",
           "GOTOWE DANIA",
           "🧃 ×1",
       }},
      {"kitchen counter in Polish with nobody waiting and an empty pantry",
       AppLang::pl, newGame, "kitchen", "counter", 40,
       {
           "── kuchnia ── gotuj · [lada]",
           "dzwonek milczy · zaraz ktoś zajrzy…",
           "lada 0/2 · rep 0 · gotuj to, czego chcą",
           "szybka obsługa daje napiwki",
           "GOTOWE DANIA",
           "brak gotowych dań — odbierz z palników w",
           "zakładce cook",
       }},
      {"inventory: balance, quest wait, plants, tools, upgrades, dishes",
       AppLang::en, stockedGame, "inv", "", 80,
       {
           "── inv ──",
           "💰 balance · lv 3        120$",
           "📜 next quest      1h0m",
           "PLANTS — PLANT OR SELL",
           "🌱 Grass   stock  ×2",
           "🥕 Carrot  stock  ×4",
           "TOOLS — USE OR SCRAP IN TOOLS TAB",
           "🐝 Hive          ×1  110$ scrap",
           "💧 Water charge  ×3    1$ scrap",
           "UPGRADES — PERMANENT · OPEN TOOLS → UPGRADES",
           "💳 Regulars card  T1  tools −10%",
           "DISHES — SERVE AT KITCHEN COUNTER",
           "🧃 Carrot juice  ×1  +~18$",
       }},
      {"inventory of a new game in Polish",
       AppLang::pl, newGame, "inv", "", 40,
       {
           "── ekwipunek ──",
           "💰 saldo · lv 1            0$",
           "📜 następne zadanie  1h0m",
           "pusto — shop · tools · kitchen",
       }},
  };
  // clang-format on
  for (const Case& c : cases) check(c);
}

TEST(TabTextTest, NoRowIsWiderThanTheTerminal) {
  // Functions rather than finished states, so that each rendering below gets a game of its own.
  const std::function<GameState()> games[] = {fieldGame,  stockedGame, cookingGame,
                                              burnedGame, counterGame, newGame};
  // View and sub-tab pairs; garden and inv have no sub-tab and pass an empty one. A new sub-tab
  // has to be added here to be covered.
  const std::pair<const char*, const char*> tabs[] = {
      {"garden", ""},      {"shop", "buy"},        {"shop", "sell"},
      {"tools", "buy"},    {"tools", "sell"},      {"tools", "upgrades"},
      {"kitchen", "cook"}, {"kitchen", "counter"}, {"inv", ""}};
  // 2 languages, 6 games, 9 tabs and 8 widths make 864 screens. Both languages matter because
  // Polish labels are often longer and wrap or get cut at other widths.
  for (AppLang lang : {AppLang::en, AppLang::pl}) {
    LangScope scope(lang);
    for (const auto& game : games) {
      for (const auto& [view, mode] : tabs) {
        // From one column, where a two-cell emoji cannot fit at all, through odd sizes between the
        // layouts tested above, up to a terminal wider than any expected screen.
        for (int columns : {1, 12, 20, 33, 40, 57, 80, 132}) {
          CommandContext ctx = contextOver(game(), view, mode);
          const std::vector<std::string> rows = tabTextRows(ctx, columns);
          // An empty result would pass the width loop without a single check, so it has to fail
          // first.
          ASSERT_FALSE(rows.empty()) << view << " " << mode;
          for (const std::string& row : rows) {
            EXPECT_LE(displayWidth(row), columns) << view << " " << mode << " " << columns;
          }
        }
      }
    }
  }
}

// Customer text is stored in the game state and printed on the counter tab, so control characters
// in it must not reach the terminal as they are.
TEST(TabTextTest, ACustomerFromTheSaveCannotDriveTheTerminal) {
  GameState state = gameAt(3);
  // The icon holds the sequence that clears the screen, the name one that sets the clipboard,
  // ended by a bell character, and the recipe id one that switches to red text. Each goes through
  // a different column of the customer's row.
  state.kitchen.counter.customers.push_back(Customer{"c1", "\x1b[2J", "Eve\x1b]52;c;aGk=\x07",
                                                     "\x1b[31mstew", 1, 5, kNow, kNow + 60'000});
  CommandContext ctx = contextOver(state, "kitchen", "counter");
  const std::vector<std::string> rows = tabTextRows(ctx, 40);
  // Heading plus two customer lines; the indexed checks below need all three to exist.
  ASSERT_GE(rows.size(), 3u);
  // On 40 columns the escapes make the row too wide, so the customer takes two lines.
  EXPECT_EQ(rows[1], "1 \uFFFD… Eve\uFFFD]52;c;aGk=\uFFFD  +5$");
  // The recipe id matches no recipe, so a question mark stands for its icon and the id itself for
  // its name. Only the escape character is replaced, by U+FFFD; the printable [31m after it stays.
  // A single portion prints no ×1, and 60'000 ms shows as 1m.
  EXPECT_EQ(rows[2], "  ? \uFFFD[31mstew  stock 0/1 · 1m");
  // Goes over every row, not just the two compared above, for both control characters used in the
  // customer.
  for (const std::string& row : rows) {
    EXPECT_EQ(row.find_first_of("\x1b\x07"), std::string::npos) << row;
    EXPECT_LE(displayWidth(row), 40) << row;
  }
}

// Puts the largest and smallest possible times into each saved time that a tab turns into a
// countdown. Plain arithmetic would leave the range of TimeMs here: kNow - kMin and kMax plus any
// growing time are both too large for it.
TEST(TabTextTest, ExtremeSavedTimesPrintWithoutWrappingAround) {
  // Static, so the lambdas below can use both limits without capturing them, even where a function
  // takes its argument by reference.
  static constexpr TimeMs kMax = std::numeric_limits<TimeMs>::max();
  static constexpr TimeMs kMin = std::numeric_limits<TimeMs>::min();
  struct Case {
    const char* label;
    // Called without a check for null, so each case must supply one.
    std::function<void(GameState&)> edit;
  };
  const std::vector<Case> cases = {
      {"planted at the earliest time",
       [](GameState& s) { s.slots[0] = testing::planted("carrot", kMin); }},
      {"planted at the latest time",
       [](GameState& s) { s.slots[0] = testing::planted("carrot", kMax); }},
      {"shooed until the end of time",
       [](GameState& s) {
         s.slots[0] = testing::planted("onion", kNow);
         // The shooing time only matters on a plot with pests; without this line the extreme value
         // would not be shown.
         s.slots[0].pest = true;
         s.slots[0].shooUntil = kMax;
       }},
      {"shooed until the earliest time",
       [](GameState& s) {
         s.slots[0] = testing::planted("onion", kNow);
         s.slots[0].pest = true;
         // Shooing that ended at the earliest time is long over, so the plot is back to having an
         // ordinary pest.
         s.slots[0].shooUntil = kMin;
       }},
      {"a dish ready at the earliest time",
       [](GameState& s) {
         // Start and end are both at the lower limit, so the dish is overdue by more milliseconds
         // than TimeMs can hold.
         s.kitchen.burners[0] = BurnerJob{"carrot_juice", kMin, kMin, false, {}};
       }},
      {"a dish ready at the latest time",
       [](GameState& s) {
         // Here even the cooking time, end minus start, spans the whole range and does not fit in
         // TimeMs.
         s.kitchen.burners[0] = BurnerJob{"carrot_juice", kMin, kMax, false, {}};
       }},
      {"a guest who leaves at the earliest time",
       [](GameState& s) {
         // This guest's patience ran out at the lower limit, yet the guest is still in the list
         // when the tab is printed.
         s.kitchen.counter.customers.push_back(
             Customer{"c1", "👵", "Ola", "carrot_juice", 1, 18, kMin, kMin});
       }},
      {"a guest who never leaves",
       [](GameState& s) {
         // The opposite end: the time left is close to the upper limit, and the whole stay from
         // kMin to kMax is larger than TimeMs can express.
         s.kitchen.counter.customers.push_back(
             Customer{"c1", "👵", "Ola", "carrot_juice", 1, 18, kMin, kMax});
       }},
      {"a quest due at the earliest time", [](GameState& s) { s.questReadyAt = kMin; }},
      {"a quest due at the latest time", [](GameState& s) { s.questReadyAt = kMax; }},
  };
  // The tabs that print times: growing and shooing in the garden, burners in cook, patience at the
  // counter and the quest wait in inv. The shop and tools tabs show none.
  const std::pair<const char*, const char*> tabs[] = {
      {"garden", ""}, {"kitchen", "cook"}, {"kitchen", "counter"}, {"inv", ""}};
  for (const Case& c : cases) {
    for (const auto& [view, mode] : tabs) {
      // The check below prints only the row, so this adds the case and tab to any failure message.
      SCOPED_TRACE(std::string(c.label) + " · " + view + " " + mode);
      // Built anew for each tab, so every screen starts from the same game with a single extreme
      // value in it.
      GameState state = gameAt(3);
      c.edit(state);
      CommandContext ctx = contextOver(state, view, mode);
      // Overflowing arithmetic stops the sanitized build; a wrapped time shows a minus sign.
      for (const std::string& row : tabTextRows(ctx, 80)) {
        // Visits each hyphen in the row, since a harmless one may come before a negative number.
        // The longer minus sign used in texts such as −10% is a different character and does not
        // match.
        for (std::size_t at = row.find('-'); at != std::string::npos; at = row.find('-', at + 1)) {
          // A hyphen directly before a digit is taken as a negative time. The length test covers a
          // hyphen that ends the row, and the cast is needed because std::isdigit is undefined for
          // negative values, which the bytes of emoji and Polish letters are where char is signed.
          EXPECT_FALSE(at + 1 < row.size() && std::isdigit(static_cast<unsigned char>(row[at + 1])))
              << row;
        }
      }
    }
  }
}

// Both contexts hold the same new game and the same fixed clock, so the rows can only differ
// through the view name. Comparing all of them includes the heading, which must read garden and
// not attic.
TEST(TabTextTest, AnUnknownViewShowsTheGarden) {
  CommandContext unknown = contextOver(newGame(), "attic");
  CommandContext garden = contextOver(newGame(), "garden");
  EXPECT_EQ(tabTextRows(unknown, 60), tabTextRows(garden, 60));
}

// A listing taller than the terminal leads with what can be used now: its locked rows are one
// line at the end, and what still does not fit is counted in the last line.
TEST(TabTextTest, AListingTallerThanTheTerminalLeadsWithWhatCanBeUsed) {
  // fitTextRows writes summary lines of its own, and their words follow the current language.
  LangScope scope(AppLang::en);
  // A heading, two rows that can be used and two locked ones: five in all, the smallest height at
  // which nothing has to change.
  const std::vector<std::string> rows = {
      "── shop ── [buy] · sell",     "🌱 Grass   (×6)  3$",          "🥕 Carrot  (×1)  8$",
      "🧅 Onion   🔒 lv2   —", "🥬 Lettuce 🔒 lv3   —",
  };
  struct Case {
    const char* label;
    int height;
    std::vector<std::string> fitted;
  };
  // A height of 0 means unknown and leaves the rows alone. At 4, the heading, both usable rows and
  // one line for the two locked ones fit exactly; that line names the first locked row and its
  // level. At 3, the shortened list of four rows is still too tall: two are kept, and the last
  // line counts the other two, Carrot and the locked summary, not the three original rows that are
  // hidden.
  const Case cases[] = {
      {"fits", 5, rows},
      {"no height known", 0, rows},
      {"locked rows summed up",
       4,
       {"── shop ── [buy] · sell", "🌱 Grass   (×6)  3$", "🥕 Carrot  (×1)  8$",
        "+2 locked · next: 🧅 Onion 🔒 lv2"}},
      {"the rest counted",
       3,
       {"── shop ── [buy] · sell", "🌱 Grass   (×6)  3$",
        "… 2 more rows — a taller terminal shows them"}},
  };
  for (const Case& c : cases) EXPECT_EQ(fitTextRows(rows, c.height, 80), c.fitted) << c.label;
  // The summary line obeys the width as well: +2 locked · takes 11 cells, and the ellipsis fills
  // the twelfth.
  EXPECT_EQ(fitTextRows(rows, 4, 12).back(), "+2 locked ·…");
}

}  // namespace hedgeloom::presenttest
