// The game window: window requests, the canvas stretched over the client area, and input that
// reaches the controls through the stretch.
#include "ui/shell/hedgeloom_app.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "ui/shell/app_shell.h"
#include "ui/shell/shell_fixture.h"
#include "ui/shell/title_bar.h"
#include "ui/terminal/command_field.h"

namespace hedgeloom {
namespace {

// Puts a real window over the fixture's controller and drives it from outside: clicks and keys go
// to the window's viewport, and results are read from the controller, the controls and the
// window's size. onWindow turns a canvas point into the viewport point it is stretched to, so a
// click finds its control at whatever size the window has. The window works on the fixture's
// controller and, as a member of the derived class, is destroyed before it.
class HedgeloomAppTest : public ::testing::Test, public ShellFixture {
 protected:
  HedgeloomAppTest() {
    window = std::make_unique<HedgeloomApp>(*controller);
    window->setQuitHandler([this] { ++quits; });
    window->show();
    QApplication::setActiveWindow(window.get());
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }

  // Where a point of the canvas lands in the window.
  QPoint onWindow(QPointF canvasPoint) const { return window->mapFromScene(canvasPoint); }
  // A point of a control of the canvas, in the window's viewport.
  QPoint onWindow(const QWidget& control, QPoint inside) const {
    // mapTo needs the shell to be an ancestor of the control; its result is in canvas units, which
    // the other overload then stretches.
    return onWindow(QPointF(control.mapTo(window->shell(), inside)));
  }

  std::unique_ptr<HedgeloomApp> window;
  int quits = 0;
};

TEST_F(HedgeloomAppTest, AnswersTheWindowChannel) {
  EXPECT_TRUE(shell.hasHost());
  EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(window->windowFlags().testFlag(Qt::FramelessWindowHint));

  // Qt hides a widget whose window flags change, so the window has to show itself again; the
  // visibility check below catches a missing show.
  shell.setAlwaysOnTop(true);
  EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(window->isVisible());
  shell.setAlwaysOnTop(false);
  EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

  shell.startDrag();  // nothing to move off screen; must not disturb anything
  shell.quit();
  EXPECT_EQ(quits, 1);

  window.reset();
  EXPECT_FALSE(shell.hasHost());
}

TEST_F(HedgeloomAppTest, TheCanvasFillsTheClientAreaWhateverItsShape) {
  struct Case {
    const char* label;
    bool expanded;
    QSize window;
  };
  const Case cases[] = {
      {"expanded at 100 %", true, {520, 540}},
      {"expanded at 150 %", true, {780, 810}},
      {"collapsed at 175 %", false, {910, 81}},
      {"resized by hand, wide and flat", true, {900, 300}},
      {"resized by hand, narrow and tall", true, {300, 900}},
  };
  for (const Case& c : cases) {
    // The cases share one window, so the state left by the case before decides whether a toggle is
    // needed.
    if (controller->expanded() != c.expanded) controller->toggleExpanded();
    window->setSize(c.window.width(), c.window.height());
    QApplication::processEvents();
    const double canvasHeight = c.expanded ? AppShell::kExpandedHeight : AppShell::kCollapsedHeight;
    EXPECT_EQ(window->size(), c.window) << c.label;
    EXPECT_EQ(window->viewport()->size(), c.window) << c.label;
    EXPECT_EQ(onWindow(QPointF(0, 0)), QPoint(0, 0)) << c.label;
    // Two opposite corners pin both axes separately: at 900 x 300 the canvas is stretched by about
    // 1.73 across and 0.56 down.
    EXPECT_EQ(onWindow(QPointF(AppShell::kWidth, canvasHeight)),
              QPoint(c.window.width(), c.window.height()))
        << c.label;
  }
}

TEST_F(HedgeloomAppTest, TheGreenDotWorksThroughTheStretchedWindow) {
  controller->ctx().uiScale = 150;
  window->setSize(780, 810);
  auto* green = part(*window->shell(), "traffic:green");
  ASSERT_NE(green, nullptr);

  QTest::mouseClick(window->viewport(), Qt::LeftButton, {}, onWindow(*green, {5, 9}));
  EXPECT_FALSE(controller->expanded());
  // The width stays and the height follows the scale: 46 x 1.5 = 69, as 540 x 1.5 = 810 when
  // expanded.
  EXPECT_EQ(window->size(), QSize(780, 69));

  // The point is worked out again because the collapse changed the mapping; the button itself must
  // have survived it.
  QTest::mouseClick(window->viewport(), Qt::LeftButton, {}, onWindow(*green, {5, 9}));
  EXPECT_TRUE(controller->expanded());
  EXPECT_EQ(window->size(), QSize(780, 810));
}

TEST_F(HedgeloomAppTest, TypedCommandsReachThePromptThroughTheStretch) {
  window->setSize(650, 675);
  auto* field = promptOf(*window->shell());
  ASSERT_NE(field, nullptr);
  auto* tab = part(*window->shell(), "tab:shop");
  QTest::mouseClick(window->viewport(), Qt::LeftButton, {}, onWindow(*tab, {10, 10}));
  EXPECT_EQ(controller->ctx().view, "shop");

  // Keys go to the viewport, not to the line edit, so they arrive only if the prompt has the focus
  // after the click on the tab.
  QTest::keyClicks(window->viewport(), "clear");
  EXPECT_EQ(field->input()->text(), "clear");
  QTest::keyClick(window->viewport(), Qt::Key_Return);
  EXPECT_EQ(field->input()->text(), "");
  ASSERT_EQ(controller->history().entries().size(), 1u);
}

}  // namespace
}  // namespace hedgeloom
