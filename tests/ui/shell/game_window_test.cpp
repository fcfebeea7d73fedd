// SPDX-License-Identifier: GPL-3.0-or-later
// The game window: window requests, the canvas stretched over the client area, and input that
// reaches the controls through the stretch.
#include "ui/shell/game_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "ui/shell/game_canvas.h"
#include "ui/shell/shell_fixture.h"
#include "ui/shell/title_bar.h"
#include "ui/terminal/command_field.h"
#include "ui/terminal/terminal_pane.h"
#include "ui/views/plot_grid.h"

namespace hedgeloom {
namespace {

class GameWindowTest : public ::testing::Test, public ShellFixture {
 protected:
  GameWindowTest() {
    window = std::make_unique<GameWindow>(*controller);
    window->setQuitHandler([this] { ++quits; });
    window->show();
    QApplication::setActiveWindow(window.get());
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }

  // Where a point of the canvas lands in the window.
  QPoint onWindow(QPointF canvasPoint) const { return window->mapFromCanvas(canvasPoint); }
  // A point of a control of the canvas, in the window.
  QPoint onWindow(const QWidget& control, QPoint inside) const {
    return onWindow(QPointF(control.mapTo(window->canvas(), inside)));
  }
  // A click at a point of a control, delivered to the window as the window system would.
  void click(const QWidget& control, QPoint inside) const {
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, onWindow(control, inside));
  }
  // Resizes the window as the channel asks and lets the canvas settle.
  void resizeTo(QSize size) {
    window->setSize(size.width(), size.height());
    QApplication::processEvents();
  }
  // Typing at the window: the keys go wherever the keyboard focus is.
  static void type(const char* text) { QTest::keyClicks(nullptr, text); }

  std::unique_ptr<GameWindow> window;
  int quits = 0;
};

TEST_F(GameWindowTest, AnswersTheWindowChannel) {
  EXPECT_TRUE(windowRequests.hasHost());
  EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(window->windowFlags().testFlag(Qt::FramelessWindowHint));

  windowRequests.setAlwaysOnTop(true);
  EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(window->isVisible());
  windowRequests.setAlwaysOnTop(false);
  EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

  windowRequests.startDrag();  // nothing to move off screen; must not disturb anything
  windowRequests.quit();
  EXPECT_EQ(quits, 1);

  window.reset();
  EXPECT_FALSE(windowRequests.hasHost());
}

TEST_F(GameWindowTest, TheCanvasFillsTheClientAreaWhateverItsShape) {
  struct Case {
    const char* label;
    bool expanded;
    QSize window;
    bool stretched;  // shown through the scaling view rather than as a plain child
  };
  const Case cases[] = {
      {"expanded at 100 %", true, {520, 540}, false},
      {"expanded at 150 %", true, {780, 810}, true},
      {"collapsed at 175 %", false, {910, 81}, true},
      {"collapsed at 100 %", false, {520, 46}, false},
      {"resized by hand, wide and flat", true, {900, 300}, true},
      {"resized by hand, narrow and tall", true, {300, 900}, true},
      {"expanded at 100 % again", true, {520, 540}, false},
  };
  for (const Case& c : cases) {
    if (controller->expanded() != c.expanded) controller->toggleExpanded();
    resizeTo(c.window);
    const double canvasHeight =
        c.expanded ? GameCanvas::kExpandedHeight : GameCanvas::kCollapsedHeight;
    EXPECT_EQ(window->size(), c.window) << c.label;
    EXPECT_EQ(window->stretched(), c.stretched) << c.label;
    EXPECT_EQ(window->canvas()->isVisible(), true) << c.label;
    EXPECT_EQ(onWindow(QPointF(0, 0)), QPoint(0, 0)) << c.label;
    EXPECT_EQ(onWindow(QPointF(GameCanvas::kWidth, canvasHeight)),
              QPoint(c.window.width(), c.window.height()))
        << c.label;
  }
}

TEST_F(GameWindowTest, TheGreenDotWorksThroughTheStretchedWindow) {
  controller->edit([](CommandContext& ctx) { ctx.uiScale = 150; });
  resizeTo({780, 810});
  auto* green = part(*window->canvas(), "traffic:green");
  ASSERT_NE(green, nullptr);

  click(*green, {5, 9});
  EXPECT_FALSE(controller->expanded());
  EXPECT_EQ(window->size(), QSize(780, 69));

  QApplication::processEvents();
  click(*green, {5, 9});
  EXPECT_TRUE(controller->expanded());
  EXPECT_EQ(window->size(), QSize(780, 810));
}

TEST_F(GameWindowTest, ClicksAndKeysReachTheCanvasAtEitherSize) {
  struct Case {
    QSize size;
    const char* command;
  };
  for (const Case& c : {Case{{520, 540}, "clear"}, Case{{650, 675}, "cls"}}) {
    SCOPED_TRACE(c.command);
    const QSize size = c.size;
    resizeTo(size);
    auto* field = promptOf(*window->canvas());
    ASSERT_NE(field, nullptr);
    click(*part(*window->canvas(), "tab:shop"), {10, 10});
    EXPECT_EQ(controller->ctx().view, "shop");
    click(*part(*window->canvas(), "tab:garden"), {10, 10});
    EXPECT_EQ(controller->ctx().view, "garden");

    type(c.command);
    EXPECT_EQ(field->input()->text(), c.command);
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Return);
    EXPECT_EQ(field->input()->text(), "");
    ASSERT_FALSE(controller->history().entries().empty());
    EXPECT_EQ(controller->history().entries().back(), c.command);
  }
  EXPECT_EQ(controller->history().entries().size(), 2u);
}

TEST_F(GameWindowTest, ThePromptKeepsTheKeyboardWhenTheZoomChanges) {
  auto* field = promptOf(*window->canvas());
  ASSERT_NE(field, nullptr);
  field->input()->setFocus();
  type("ab");
  for (const QSize size : {QSize(780, 810), QSize(520, 540), QSize(910, 945), QSize(520, 540)}) {
    resizeTo(size);
    type("c");
  }
  EXPECT_EQ(field->input()->text(), "abcccc");
}

TEST_F(GameWindowTest, AtItsOwnSizeTheCanvasRepaintsOnlyTheChangedRectangles) {
  // Two far corners of the field change; the tiles between them keep their pixels.
  auto* grid = window->canvas()->findChild<PlotGrid*>();
  ASSERT_NE(grid, nullptr);
  ASSERT_TRUE(grid->isVisible());
  QApplication::processEvents();

  struct PaintRecorder : QObject {
    QRegion painted;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
      return false;
    }
  } recorder;
  grid->installEventFilter(&recorder);
  const QRect first(0, 0, 10, 10);
  const QRect last(grid->width() - 10, grid->height() - 10, 10, 10);
  grid->update(first);
  grid->update(last);
  QApplication::processEvents();
  grid->removeEventFilter(&recorder);

  EXPECT_FALSE(window->stretched());
  EXPECT_EQ(recorder.painted, QRegion(first) + QRegion(last));
}

TEST_F(GameWindowTest, PageKeysFromThePromptScrollTheLog) {
  auto* pane = window->canvas()->findChild<TerminalPane*>("terminalPane");
  ASSERT_NE(pane, nullptr);
  for (int i = 0; i < 4; ++i) {
    type("help");
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Return);
  }
  pane->refresh();
  ASSERT_GT(pane->maxScrollOffset(), 3 * pane->height()) << "the log must be several pages long";
  ASSERT_TRUE(pane->isFollowing());
  const int end = pane->scrollOffset();
  ASSERT_EQ(end, pane->maxScrollOffset());

  struct Step {
    const char* label;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int pagesFromEnd;  // where the view is afterwards, in pages back from the end
  };
  const Step steps[] = {
      {"PageUp", Qt::Key_PageUp, Qt::NoModifier, 1},
      {"Shift+PageUp", Qt::Key_PageUp, Qt::ShiftModifier, 2},
      {"PageDown", Qt::Key_PageDown, Qt::NoModifier, 1},
      {"Shift+PageDown", Qt::Key_PageDown, Qt::ShiftModifier, 0},
  };
  int page = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.label);
    QTest::keyClick(static_cast<QWidget*>(nullptr), step.key, step.modifiers);
    if (step.pagesFromEnd == 1 && page == 0) page = end - pane->scrollOffset();
    ASSERT_GT(page, 0);
    EXPECT_EQ(pane->scrollOffset(), end - step.pagesFromEnd * page);
    // A page keeps one line of the screen before it in view.
    EXPECT_LT(page, pane->rowsViewport()->height());
    EXPECT_EQ(pane->isFollowing(), step.pagesFromEnd == 0);
  }
  // The prompt kept the keyboard and its text.
  type("x");
  EXPECT_EQ(promptOf(*window->canvas())->input()->text(), "x");
}

// A terminal jumps to the bottom when the player types: after reading back, the next command's
// answer is in view.
TEST_F(GameWindowTest, ACommandAfterPageUpBringsTheLogBackToItsEnd) {
  auto* pane = window->canvas()->findChild<TerminalPane*>("terminalPane");
  ASSERT_NE(pane, nullptr);
  for (int i = 0; i < 3; ++i) {
    type("help");
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Return);
  }
  pane->refresh();
  QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_PageUp);
  ASSERT_FALSE(pane->isFollowing());
  type("quest");
  QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Return);
  pane->refresh();
  EXPECT_TRUE(pane->isFollowing());
  EXPECT_EQ(pane->scrollOffset(), pane->maxScrollOffset());
}

TEST_F(GameWindowTest, CtrlQAndTheWindowManagersCloseQuitOnce) {
  QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Q, Qt::ControlModifier);
  EXPECT_EQ(quits, 1);
  EXPECT_EQ(promptOf(*window->canvas())->input()->text(), "") << "Ctrl+Q is not typed";
  // What the window manager's close button delivers.
  window->close();
  EXPECT_EQ(quits, 2);
}

TEST_F(GameWindowTest, ComingForwardShowsTheWholeWindowAgain) {
  controller->toggleExpanded();
  window->showMinimized();
  ASSERT_FALSE(controller->expanded());

  window->comeForward("");
  EXPECT_TRUE(controller->expanded());
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(window->isMinimized());
  EXPECT_EQ(window->size(), QSize(520, 540));
}

}  // namespace
}  // namespace hedgeloom
