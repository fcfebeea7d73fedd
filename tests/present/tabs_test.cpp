// SPDX-License-Identifier: GPL-3.0-or-later
// The tab table: what every row must hold for the window, the terminal and the screen reader, and
// which tab and sub-tab a context shows.
#include <gtest/gtest.h>

#include <set>

#include "core/l10n/messages.h"
#include "present/tab_fixture.h"
#include "present/tabs.h"

namespace hedgeloom {
namespace {

using presenttest::contextOver;
using presenttest::gameAt;

bool onePageKind(const TabPage& page) {
  return (page.entries != nullptr) != (page.textRows != nullptr);
}

TEST(TabTableTest, EveryRowIsComplete) {
  std::set<std::string_view> ids;
  for (const TabDef& tab : tabs()) {
    SCOPED_TRACE(std::string(tab.id));
    EXPECT_TRUE(ids.insert(tab.id).second) << "the id is used twice";
    for (AppLang lang : {AppLang::en, AppLang::pl}) {
      EXPECT_TRUE(GameMessages::forLang(lang).has(tab.labelKey)) << tab.labelKey;
      for (const SubtabDef& subtab : tab.subtabs) {
        EXPECT_TRUE(GameMessages::forLang(lang).has(subtab.labelKey)) << subtab.labelKey;
      }
    }
    // A tab either has sub-tabs and a mode field to keep the chosen one, or a page of its own.
    if (tab.subtabs.empty()) {
      EXPECT_EQ(tab.mode, nullptr);
      EXPECT_TRUE(onePageKind(tab.page)) << "its page must give entries or text rows";
    } else {
      EXPECT_NE(tab.mode, nullptr);
      EXPECT_FALSE(tab.page.entries || tab.page.textRows) << "its sub-tabs show the rows";
      std::set<std::string_view> subtabIds;
      for (const SubtabDef& subtab : tab.subtabs) {
        EXPECT_TRUE(subtabIds.insert(subtab.id).second) << subtab.id << " is used twice";
        EXPECT_TRUE(onePageKind(subtab.page)) << subtab.id;
      }
    }
  }
  EXPECT_EQ(tabs().front().id, "garden") << "the first tab is the one an unknown view shows";
}

TEST(TabTableTest, ChoosesTheShownTabAndSubtab) {
  const struct {
    const char* label;
    const char* view;
    const char* mode;
    const char* tab;
    const char* subtab;  // nullptr for none
  } cases[] = {
      {"a known tab", "tools", "upgrades", "tools", "upgrades"},
      {"an unknown view shows the garden", "attic", "", "garden", nullptr},
      {"an unknown mode shows the first sub-tab", "shop", "rent", "shop", "buy"},
      {"the kitchen's second sub-tab", "kitchen", "counter", "kitchen", "counter"},
      {"a tab without sub-tabs", "inv", "", "inv", nullptr},
  };
  for (const auto& c : cases) {
    const CommandContext ctx = contextOver(gameAt(1), c.view, c.mode);
    const TabDef& tab = shownTab(ctx.view);
    EXPECT_EQ(tab.id, c.tab) << c.label;
    const SubtabDef* subtab = shownSubtab(tab, ctx);
    if (c.subtab) {
      ASSERT_NE(subtab, nullptr) << c.label;
      EXPECT_EQ(subtab->id, c.subtab) << c.label;
      EXPECT_EQ(&shownPage(tab, ctx), &subtab->page) << c.label;
    } else {
      EXPECT_EQ(subtab, nullptr) << c.label;
      EXPECT_EQ(&shownPage(tab, ctx), &tab.page) << c.label;
    }
  }
}

}  // namespace
}  // namespace hedgeloom
