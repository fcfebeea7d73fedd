// SPDX-License-Identifier: GPL-3.0-or-later
// The panel building blocks: row opacity and tooltips, sub-tab colours and clicks, the Shift test
// at click time, and lists that refresh rows in place.
#include "ui/views/panel_controls.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "ui/views/panel_fixture.h"
#include "ui/views/panel_list.h"

namespace hedgeloom {
namespace {

using paneltest::gameAt;
using paneltest::ViewGame;

// Checks the panel widgets at two depths: rules such as row opacity and the choice of action are
// asked of the models directly, while clicks go through shown widgets with simulated mouse events.
// The click tests for a row and for the tab strip collect callback results in a local vector and
// compare it whole, so an extra, lost or misordered call fails. The list tests turn entries into
// items with panelItemsFor and a ViewGame controller; the widgets then lead clicks back into that
// controller, whose history, log and context show the outcome.
TEST(PanelRowTest, LockedWinsOverFaded) {
  struct Case {
    const char* label;
    bool locked;
    bool faded;
    double opacity;
  };
  // The last case decides the precedence: with both flags set the result must be 0.62, not 0.45
  // and not the product of the two, 0.279.
  const Case cases[] = {
      {"plain", false, false, 1.0},
      {"faded", false, true, 0.45},
      {"locked", true, false, 0.62},
      {"locked and faded", true, true, 0.62},
  };
  for (const Case& c : cases) {
    PanelRowModel row{.locked = c.locked, .faded = c.faded};
    EXPECT_DOUBLE_EQ(row.opacity(), c.opacity) << c.label;
  }
}

TEST(PanelRowTest, TooltipIsShownOnlyWhenNotEmpty) {
  struct Case {
    const char* label;
    std::optional<std::string> tooltip;
    QString shown;
  };
  const Case cases[] = {
      {"none", std::nullopt, ""},
      {"empty text", std::string(), ""},
      {"text", std::string("click: sell 1"), "click: sell 1"},
  };
  for (const Case& c : cases) {
    PanelRow row;
    // The first model leaves a tooltip behind so that the second has something to clear. On a
    // fresh row the two empty cases could pass even if setModel never removed an old tooltip.
    row.setModel(PanelRowModel{.title = "seed", .tooltip = "something else"});
    row.setModel(PanelRowModel{.title = "seed", .tooltip = c.tooltip});
    EXPECT_EQ(row.toolTip(), c.shown) << c.label;
  }
}

TEST(PanelRowTest, ClicksOnTheBoxOnlyAndChoosesTheShiftVariantWhenClicked) {
  PanelRow row;
  // The height takes in the gap under the box, so the last click below lands inside the widget but
  // outside its box.
  row.resize(300, PanelRow::kHeight + PanelRow::kGap);
  row.setModel(PanelRowModel{.title = "carrot",
                             .tap = {.command = "sell carrot 1"},
                             .shiftTap = RowAction{.command = "sell carrot all"}});
  std::vector<std::string> runs;
  // Shift is read inside the callback, so actionFor gets the keyboard state of this very click.
  // The dereference needs the chosen action to have a command, which both actions of this row do.
  row.setOnTap([&](const PanelRowModel& tapped) {
    runs.push_back(*tapped.actionFor(panelShiftHeld()).command);
  });
  row.show();
  // The row was drawn without Shift; the Shift state counts at the click.
  paneltest::clickWidget(&row, true);
  paneltest::clickWidget(&row, false);
  paneltest::clickWidget(&row, false, QPoint(150, PanelRow::kHeight + 2));  // the gap below
  EXPECT_EQ(runs, (std::vector<std::string>{"sell carrot all", "sell carrot 1"}));
}

TEST(PanelRowTest, PlainTapStandsInWhenThereIsNoShiftVariant) {
  const PanelRowModel row{.tap = {.view = "tools"}};
  // With shiftTap left out, actionFor falls back on tap, so a caller can pass the Shift state
  // without first asking whether a variant exists.
  EXPECT_EQ(row.actionFor(true), row.tap);
  EXPECT_EQ(row.actionFor(false), row.tap);
}

TEST(PanelShiftTest, FollowsTheKeyboardNow) {
  QWidget target;
  target.show();
  QTest::keyPress(&target, Qt::Key_Shift, Qt::ShiftModifier);
  EXPECT_TRUE(panelShiftHeld());
  // Keyboard state belongs to the whole application, so the release also keeps a held Shift from
  // reaching later tests in the same process.
  QTest::keyRelease(&target, Qt::Key_Shift, Qt::NoModifier);
  EXPECT_FALSE(panelShiftHeld());
}

TEST(PanelSubtabsTest, SelectedTabIsGreenFirstAndYellowLater) {
  struct Case {
    const char* label;
    PanelSubtabs::Tabs tabs;
    std::string current;
    std::vector<QColor> borders;
  };
  // Hue and opacity both differ between the two colours, so mixing up either one fails. A lone tab
  // counts as the first and is green; an id that matches no tab leaves each border in the rule
  // colour.
  const QColor green = withOpacity(palette::green, 0.35);
  const QColor yellow = withOpacity(palette::yellow, 0.45);
  const PanelSubtabs::Tabs three = {{"buy", "buy"}, {"sell", "sell"}, {"upgrades", "upgrades"}};
  const Case cases[] = {
      {"single tab", {{"cook", "cook"}}, "cook", {green}},
      {"first of three", three, "buy", {green, palette::rule, palette::rule}},
      {"second of three", three, "sell", {palette::rule, yellow, palette::rule}},
      {"last of three", three, "upgrades", {palette::rule, palette::rule, yellow}},
      {"unknown id", three, "garden", {palette::rule, palette::rule, palette::rule}},
  };
  for (const Case& c : cases) {
    PanelSubtabs strip(nullptr);
    strip.setTabs(c.tabs, c.current);
    // The loop runs over the expected colours, so a case must list one for each of its tabs; a tab
    // beyond the list would go unchecked.
    for (size_t i = 0; i < c.borders.size(); ++i) {
      EXPECT_EQ(strip.borderColor(static_cast<int>(i)), c.borders[i]) << c.label << " #" << i;
    }
  }
}

TEST(PanelSubtabsTest, ClickSelectsByIdAlsoWhenAlreadySelected) {
  std::vector<std::string> picks;
  PanelSubtabs strip([&](const std::string& id) { picks.push_back(id); });
  strip.resize(304, 24);
  strip.setTabs({{"buy", "buy"}, {"sell", "sell"}, {"upgrades", "upgrades"}}, "buy");
  strip.show();
  // The first button covers x = 0 to 98. QRect::right() gives the last pixel inside, so 303 means
  // that the buttons fill the 304 px strip to its edge.
  EXPECT_EQ(strip.buttonRect(0), QRect(0, 0, 99, 24));
  EXPECT_EQ(strip.buttonRect(2).right(), 303);
  // Button 0 is the tab that setTabs made current, and its click must be reported like the others.
  // The order differs from the layout, so the ids in picks have to come from the clicked buttons.
  for (int i : {2, 0, 1})
    QTest::mouseClick(&strip, Qt::LeftButton, {}, strip.buttonRect(i).center());
  QTest::mouseClick(&strip, Qt::LeftButton, {}, QPoint(101, 12));  // the gap between buttons
  EXPECT_EQ(picks, (std::vector<std::string>{"upgrades", "buy", "sell"}));
}

TEST(PanelSectionTest, ShowsItsTitleInUpperCase) {
  PanelSection section;
  section.setModel({"plants — plant or sell"});
  EXPECT_EQ(section.shownText(), QString("PLANTS — PLANT OR SELL"));
  // The letter ś takes two bytes in UTF-8, so the title must be decoded before its case is
  // changed; upper-casing byte by byte in the C locale would leave it as it is.
  section.setModel({"rośliny"});
  EXPECT_EQ(section.shownText(), QString("ROŚLINY"));
}

TEST(PanelListTest, RefreshesWidgetsInPlaceAndReplacesOnlyChangedKinds) {
  ViewGame game(gameAt(1));
  PanelList list;
  list.resize(400, 300);
  const std::vector<PanelEntry> first = {PanelSectionModel{"plants"},
                                         PanelRowModel{.title = "carrot", .tooltip = "tip"},
                                         PanelRowModel{.title = "potato"}};
  list.setItems(panelItemsFor(first, *game.controller));
  ASSERT_EQ(list.itemWidgets().size(), 3u);
  // The pointers serve as the identity of the widgets: equal pointers after the next setItems mean
  // that the list updated its widgets instead of building new ones.
  const std::vector<QWidget*> before = list.itemWidgets();
  EXPECT_EQ(list.createdCount(), 3);

  // Same kinds, new content: the same widgets show it.
  const std::vector<PanelEntry> second = {PanelSectionModel{"tools"},
                                          PanelRowModel{.title = "carrot", .tooltip = "new tip"},
                                          PanelRowModel{.title = "onion"}};
  list.setItems(panelItemsFor(second, *game.controller));
  EXPECT_EQ(list.itemWidgets(), before);
  // The count backs up the pointer comparison, since a newly built widget could happen to get the
  // address of a deleted one.
  EXPECT_EQ(list.createdCount(), 3);
  EXPECT_EQ(before[1]->toolTip(), QString("new tip"));

  // A note where a row was, and one entry fewer.
  const std::vector<PanelEntry> third = {PanelSectionModel{"tools"}, PanelEmptyModel{"nothing"}};
  list.setItems(panelItemsFor(third, *game.controller));
  ASSERT_EQ(list.itemWidgets().size(), 2u);
  EXPECT_EQ(list.itemWidgets()[0], before[0]);
  EXPECT_NE(dynamic_cast<PanelEmpty*>(list.itemWidgets()[1]), nullptr);
  // Position 0 keeps its kind and its widget, position 1 turns from a row into a note, and
  // position 2 goes away. That creates one widget, 3 + 1 = 4, and the removal does not lower the
  // count.
  EXPECT_EQ(list.createdCount(), 4);
}

TEST(PanelListTest, RowClickRunsItsActionThroughTheController) {
  ViewGame game(gameAt(1));
  PanelList list;
  list.resize(400, 300);
  const std::vector<PanelEntry> entries = {
      PanelRowModel{.title = "locked",
                    .locked = true,
                    .tap = {.log = std::pair{std::string("🥕 locked"), std::string("warning")}}},
      PanelRowModel{.title = "buy", .tap = {.command = "shop buy carrot"}},
      PanelRowModel{.title = "open", .tap = {.toolsMode = "sell", .view = "tools"}},
  };
  list.setItems(panelItemsFor(entries, *game.controller));
  list.show();

  // The locked row is clicked first, while the history is still empty, which shows that its tap
  // writes a log line and runs no command. If the title were not found, clickWidget would report
  // the null widget as a failure.
  paneltest::clickWidget(paneltest::rowWidget(list, "locked"));
  EXPECT_TRUE(game.history().empty());
  EXPECT_EQ(game.lastLog(), (LogLine{"🥕 locked", "warning", std::nullopt}));

  paneltest::clickWidget(paneltest::rowWidget(list, "buy"));
  EXPECT_EQ(game.history(), (std::vector<std::string>{"shop buy carrot"}));

  paneltest::clickWidget(paneltest::rowWidget(list, "open"));
  EXPECT_EQ(game.ctx().view, "tools");
  EXPECT_EQ(game.ctx().toolsMode, "sell");
  paneltest::saveShot(list, "panel_list");
}

}  // namespace
}  // namespace hedgeloom
