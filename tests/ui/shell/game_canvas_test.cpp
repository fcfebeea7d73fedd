// SPDX-License-Identifier: GPL-3.0-or-later
// The shell: tabs, the dots and the expand button, collapsing at each zoom, dragging, and the
// shares of the two panes.
#include "ui/shell/game_canvas.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <string>
#include <vector>

#include "core/garden/field.h"
#include "core/garden/garden_fixture.h"
#include "present/tabs.h"
#include "ui/shell/shell_fixture.h"
#include "ui/shell/title_bar.h"
#include "ui/terminal/command_field.h"
#include "ui/views/plot_grid.h"

namespace hedgeloom {
namespace {

using Request = RecordingWindowHost::Request;

// Tests start from the controller and the recording host that ShellFixture provides. Canvases are
// locals of the test body, so they are destroyed before the controller they refer to.
class GameCanvasTest : public ::testing::Test, public ShellFixture {
 protected:
  // A shown canvas, as the window shows it.
  std::unique_ptr<GameCanvas> openShell() {
    auto canvas = std::make_unique<GameCanvas>(*controller);
    canvas->show();
    // EXPECT, because ASSERT returns without a value and would not compile in a function that
    // returns the canvas. A canvas that is never exposed is reported and the test goes on.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(canvas.get()));
    return canvas;
  }

  // A name that matches no button clicks nothing and reports nothing, so the caller has to check
  // the effect of the click.
  void click(const GameCanvas& canvas, const std::string& name) {
    if (QAbstractButton* button = part(canvas, name.c_str())) {
      QTest::mouseClick(button, Qt::LeftButton);
    }
  }

  // A collapsed canvas has no view body; "none" turns that into a failed comparison instead of a
  // null dereference.
  static std::string shownBody(const GameCanvas& canvas) {
    return canvas.viewBody() ? canvas.viewBody()->objectName().toStdString() : "none";
  }

  // The ids of the tabs drawn as selected.
  static std::vector<std::string> selectedTabs(const GameCanvas& canvas) {
    std::vector<std::string> selected;
    // The ids come back in the order of tabs(). A tab without a button counts as not selected, so
    // a missing button shows up as a missing id.
    for (const TabDef& def : tabs()) {
      const std::string id(def.id);
      auto* tab = canvas.findChild<QAbstractButton*>(QString::fromStdString("tab:" + id));
      if (tab && tab->isChecked()) selected.push_back(id);
    }
    return selected;
  }
};

TEST_F(GameCanvasTest, ATabClickShowsItsViewAndSelectsOnlyItsTab) {
  auto canvas = openShell();
  EXPECT_EQ(shownBody(*canvas), "view:garden");
  EXPECT_EQ(selectedTabs(*canvas), std::vector<std::string>{"garden"});
  // "inv" comes twice in a row: a second click on the selected tab must leave it checked rather
  // than toggle it off. The elements become std::string so that "tab:" + id concatenates.
  for (const std::string id : {"shop", "tools", "kitchen", "inv", "inv", "garden"}) {
    click(*canvas, "tab:" + id);
    EXPECT_EQ(controller->ctx().view, id);
    EXPECT_EQ(shownBody(*canvas), "view:" + id);
    EXPECT_EQ(selectedTabs(*canvas), std::vector<std::string>{id}) << "after clicking " << id;
  }
}

TEST_F(GameCanvasTest, AViewThatIsNoTabShowsTheGardenWithNoTabSelected) {
  auto canvas = openShell();
  // The canvas opens on the garden, so going to the shop first proves that "barn" really switches
  // back to it.
  controller->setView("shop");
  controller->setView("barn");
  EXPECT_EQ(shownBody(*canvas), "view:garden");
  EXPECT_TRUE(selectedTabs(*canvas).empty());
}

TEST_F(GameCanvasTest, TheViewIsKeptAcrossNotificationsAndSwappedWhenItChanges) {
  auto canvas = openShell();
  // Kept for comparing addresses; it is not dereferenced, since the widget may be gone after the
  // swap.
  const QWidget* garden = canvas->viewBody();
  // A tick, a command and a change of view name that still resolves to the garden: none of them
  // may replace the widget.
  controller->tickOnce();
  controller->runCommand("help");
  controller->setView("garden-but-not-quite");  // still shows the garden
  EXPECT_EQ(canvas->viewBody(), garden);
  controller->setView("kitchen");
  EXPECT_NE(canvas->viewBody(), garden);
}

TEST_F(GameCanvasTest, DotsAndTheButtonQuitOrToggle) {
  struct Case {
    const char* label;
    const char* control;
    std::vector<Request> requests;
    bool expandedAfter;
  };
  const Case cases[] = {
      {"red quits", "traffic:red", {{"quit", {}}}, true},
      {"yellow quits like red", "traffic:yellow", {{"quit", {}}}, true},
      {"green collapses", "traffic:green", {{"setSize", {520, 46}}}, false},
      {"the button collapses", "chrome", {{"setSize", {520, 46}}}, false},
  };
  for (const Case& c : cases) {
    // A fixture for each row, since the green dot leaves the game collapsed and the host
    // accumulates requests. Declared before the canvas, it outlives it.
    ShellFixture fresh;
    GameCanvas canvas(*fresh.controller);
    canvas.show();
    QAbstractButton* control = part(canvas, c.control);
    ASSERT_NE(control, nullptr) << c.label;
    QTest::mouseClick(control, Qt::LeftButton);
    // Compares the whole list, so a second request from the same click fails too.
    EXPECT_EQ(fresh.host.requests, c.requests) << c.label;
    EXPECT_EQ(fresh.controller->expanded(), c.expandedAfter) << c.label;
  }
}

TEST_F(GameCanvasTest, CollapsingAndExpandingAtEachZoom) {
  struct Case {
    int zoom;
    Request collapsed;
    Request expanded;
  };
  // The requested size is 520 by 46 or 540 times the zoom, with halves rounded up: at 125, 46
  // gives 57.5 and so 58; at 175 it gives 80.5 and so 81.
  const Case cases[] = {
      {100, {"setSize", {520, 46}}, {"setSize", {520, 540}}},
      {125, {"setSize", {650, 58}}, {"setSize", {650, 675}}},
      {150, {"setSize", {780, 69}}, {"setSize", {780, 810}}},
      {175, {"setSize", {910, 81}}, {"setSize", {910, 945}}},
  };
  auto canvas = openShell();
  for (const Case& c : cases) {
    controller->edit([&](CommandContext& ctx) { ctx.uiScale = c.zoom; });
    // Cleared after the zoom edit, so that the list compared below holds just the two requests of
    // this round's clicks.
    host.requests.clear();
    click(*canvas, "traffic:green");
    // The canvas keeps its unscaled size at each zoom; the scaled numbers appear in the requests
    // to the host. Each round ends expanded, ready for the next one to collapse.
    EXPECT_EQ(canvas->size(), QSize(520, 46)) << c.zoom;
    EXPECT_EQ(canvas->viewBody(), nullptr) << c.zoom;
    EXPECT_FALSE(promptOf(*canvas)->isVisible()) << c.zoom;
    EXPECT_EQ(canvas->titleBar()->height(), TitleBar::kCollapsedHeight);

    click(*canvas, "chrome");
    EXPECT_EQ(canvas->size(), QSize(520, 540)) << c.zoom;
    EXPECT_EQ(shownBody(*canvas), "view:garden") << c.zoom;
    EXPECT_TRUE(promptOf(*canvas)->isVisible()) << c.zoom;
    EXPECT_EQ(host.requests, (std::vector<Request>{c.collapsed, c.expanded})) << c.zoom;
  }
}

TEST_F(GameCanvasTest, ExpandingAgainKeepsTheTabAndFocusesThePrompt) {
  auto canvas = openShell();
  // hasFocus() is true only in the active window, so the canvas is activated before the prompt's
  // focus is checked.
  QApplication::setActiveWindow(canvas.get());
  controller->setView("tools");
  controller->toggleExpanded();
  controller->toggleExpanded();
  EXPECT_EQ(shownBody(*canvas), "view:tools");
  auto* field = promptOf(*canvas);
  ASSERT_NE(field, nullptr);
  EXPECT_TRUE(field->input()->hasFocus());
}

// The move is handed to the window system at the press, where the pointer grabbed the bar, so
// the grabbed spot stays under the pointer; the pointer's moves start nothing more.
TEST_F(GameCanvasTest, APressOnTheTitleBarHandsOneMoveOverAtOnce) {
  auto canvas = openShell();
  TitleBar* bar = canvas->titleBar();
  const QPoint onStatus = bar->statusRect().center();
  const QPoint onTitle(70, 20);

  for (const QPoint start : {onStatus, onTitle}) {
    host.requests.clear();
    QTest::mousePress(bar, Qt::LeftButton, {}, start);
    EXPECT_EQ(host.requests, (std::vector<Request>{{"startDrag", {}}}));
    for (int step = 1; step <= 4; ++step) {
      // A move event names no button of its own; the held left button goes in the buttons
      // argument. The four steps end at (32, 8), where the release follows.
      QMouseEvent move(QEvent::MouseMove, start + QPoint(8 * step, 2 * step),
                       bar->mapToGlobal(start + QPoint(8 * step, 2 * step)), Qt::NoButton,
                       Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(bar, &move);
    }
    QTest::mouseRelease(bar, Qt::LeftButton, {}, start + QPoint(32, 8));
    EXPECT_EQ(host.requests, (std::vector<Request>{{"startDrag", {}}}));
  }
  host.requests.clear();
  QTest::mouseClick(bar, Qt::RightButton, {}, onTitle);
  EXPECT_TRUE(host.requests.empty()) << "only the left button moves the window";
}

TEST_F(GameCanvasTest, TheTitleBarFollowsEveryNotificationAndTheLanguage) {
  auto canvas = openShell();
  TitleBar* bar = canvas->titleBar();
  auto* chrome = part(*canvas, "chrome");
  EXPECT_EQ(chrome->toolTip().toStdString(), "Expand/Collapse (Ctrl+Shift+E)");

  // The text is searched for rather than compared whole, so other text around it in the status
  // does not matter.
  controller->edit([](CommandContext& ctx) { ctx.state.credits = 98765; });
  EXPECT_NE(statusChipText(bar->statusSpans()).find("98765$ · lv1 · none"), std::string::npos)
      << statusChipText(bar->statusSpans());

  L10n::setInitial(AppLang::pl);
  // The tick gives the bar a notification after the language has changed.
  controller->tickOnce();
  EXPECT_NE(statusChipText(bar->statusSpans()).find("98765$ · lv1 · brak"), std::string::npos)
      << statusChipText(bar->statusSpans());
  EXPECT_EQ(chrome->toolTip().toStdString(), "Rozwiń/Zwiń (Ctrl+Shift+E)");
  // The language is shared by the whole process, so it must go back to English for later tests.
  // The checks above are EXPECTs, so a failure there still reaches this line.
  L10n::setInitial(AppLang::en);
}

// A collapsed window does no work for the views it hides; expanded again, each tab shows the game
// as a window made afresh shows it.
TEST_F(GameCanvasTest, ExpandedAgainEveryTabShowsTheGameAsItIsNow) {
  auto canvas = openShell();
  for (const char* tab : {"garden", "shop", "inv"}) {
    SCOPED_TRACE(tab);
    controller->setView(tab);
    click(*canvas, "traffic:green");
    // If the canvas were still expanded, the edit below would reach a visible view and the test
    // would prove nothing.
    ASSERT_FALSE(controller->expanded());
    controller->edit([](CommandContext& ctx) {
      // Credits and stock grow again on each pass, so a view left over from an earlier pass would
      // be out of date.
      ctx.state.credits += 1000;
      ctx.state.inventory.stock["carrot"] += 3;
      ctx.state.slots[0] = testing::planted("carrot", kStart);
    });
    click(*canvas, "chrome");
    GameCanvas fresh(*controller);
    fresh.show();
    ASSERT_TRUE(canvas->viewBody() && fresh.viewBody());
    // Compares pixels, which catches any stale drawing without naming the widgets of each view.
    EXPECT_EQ(canvas->viewBody()->grab().toImage(), fresh.viewBody()->grab().toImage());
  }
}

TEST_F(GameCanvasTest, PlayAndLogPanesShareTheHeight) {
  struct Case {
    const char* label;
    bool fourthRow;
    double playPerLog;
  };
  const Case cases[] = {
      {"three rows: halves", false, 1.0},
      {"four rows: seven to six", true, 7.0 / 6.0},
  };
  for (const Case& c : cases) {
    ShellFixture fresh;
    if (c.fourthRow) {
      fresh.controller->edit([](CommandContext& ctx) {
        SystemRandom random;
        expandExtraRow(ctx.state, kStart, random);
      });
    }
    // Checks the setup both ways: a new game has three rows, and the edit really added the fourth.
    ASSERT_EQ(extraRowOwned(fresh.controller->state()), c.fourthRow);
    GameCanvas canvas(*fresh.controller);
    canvas.show();
    auto* play = part<QWidget>(canvas, "playPane");
    auto* log = part<QWidget>(canvas, "terminalPane");
    ASSERT_TRUE(play && log);
    // The cast keeps the fraction; in whole numbers 7 / 6 would be 1 and both rows would look
    // alike. The tolerance absorbs heights rounded to whole pixels.
    EXPECT_NEAR(double(play->height()) / log->height(), c.playPerLog, 0.02) << c.label;
    // A ratio alone would also hold for two tiny panes.
    EXPECT_GT(log->height(), 150) << c.label;
  }
}

TEST_F(GameCanvasTest, TheFourthRowWidensThePlayPaneWithoutARebuild) {
  auto canvas = openShell();
  // The same pointer is read before and after the edit, so the pane has to be resized in place.
  auto* play = part<QWidget>(*canvas, "playPane");
  const int before = play->height();
  controller->edit([](CommandContext& ctx) {
    SystemRandom random;
    expandExtraRow(ctx.state, kStart, random);
  });
  // Lets pending layout events run before the new height is read.
  QApplication::processEvents();
  EXPECT_GT(play->height(), before);
}

TEST_F(GameCanvasTest, TheFieldShowsThePaneUnderItWithoutASeam) {
  // The field paints its own ground; between its tiles it must match the pane around it.
  auto canvas = openShell();
  auto* grid = canvas->findChild<PlotGrid*>();
  ASSERT_NE(grid, nullptr);
  const QImage shown = canvas->grab().toImage();
  // The picture covers the whole canvas, so the grid's corner is translated into canvas
  // coordinates before sampling.
  const QPoint origin = grid->mapTo(canvas.get(), QPoint(0, 0));
  // Three samples: just right of the first tile at half its height, three pixels left of the grid,
  // and three pixels below it. The first is painted by the grid, the other two lie outside it.
  const QColor gap = shown.pixelColor(origin + QPoint(PlotGrid::kTile + 1, PlotGrid::kTile / 2));
  const QColor aside = shown.pixelColor(origin + QPoint(-3, PlotGrid::kTile / 2));
  const QColor below = shown.pixelColor(origin + QPoint(PlotGrid::kTile / 2, grid->height() + 3));
  EXPECT_EQ(gap, aside);
  EXPECT_EQ(gap, below);
}

}  // namespace
}  // namespace hedgeloom
