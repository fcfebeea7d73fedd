// SPDX-License-Identifier: GPL-3.0-or-later
// The tooltip window: its box and shadow, where it goes, when it shows and what hides it.
#include "ui/theme/theme_tip.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <cmath>
#include <memory>

#include "ui/theme/stealth_theme.h"

namespace hedgeloom {
namespace {

// Shows tips for a small owner window and checks their size, position, pixels and the events that
// hide them. The tip is reached through static calls, so it could outlast a test; the fixture
// hides it afterwards. The window is larger than the visible box because it also holds the shadow.
// boxRect() is therefore relative to the window and is moved by pos() before it is compared with
// screen positions. The last test does without the fixture and goes through an ordinary widget
// tooltip instead of calling showText().
class ThemeTipTest : public ::testing::Test {
 protected:
  ThemeTipTest() {
    owner->resize(120, 40);
    owner->move(300, 300);
    owner->show();
  }
  // Runs before the members are destroyed, so the tip goes while its owner still exists, unless
  // the test has already destroyed it.
  ~ThemeTipTest() override { ThemeTip::hideText(); }

  // The middle of the screen, away from its edges.
  static QPoint middle() { return QGuiApplication::primaryScreen()->availableGeometry().center(); }

  // Held by pointer so that a test can destroy the owner while its tip is up.
  std::unique_ptr<QWidget> owner = std::make_unique<QWidget>();
};

TEST_F(ThemeTipTest, BoxFitsTheLinesWithItsPaddingAndLineHeight) {
  ThemeTip::showText(middle(), "plot #5\nwater: 2/3", owner.get());
  ThemeTip* tip = ThemeTip::shown();
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->text(), "plot #5\nwater: 2/3");

  const QFontMetricsF metrics(monoStyle({.size = 10}).font());
  const QRect box = tip->boxRect();
  // The longer line sets the width, with 8 pixels of padding on either side.
  EXPECT_EQ(box.width(),
            2 * 8 + static_cast<int>(std::ceil(metrics.horizontalAdvance("water: 2/3"))));
  // Two lines of 10 * 1.45 make 29, and 6 pixels of padding above and below bring the box to 41.
  EXPECT_EQ(box.height(), 2 * 6 + static_cast<int>(std::ceil(2 * 10 * 1.45)));
  // Room for the shadow: its blur on every side, four pixels more below than above.
  EXPECT_EQ(box.left(), 14);
  EXPECT_EQ(box.top(), 10);
  // QRect::right() is the last column inside the box, hence the extra one: a box 76 wide at 14 has
  // right() 89, and a window 104 wide leaves 14.
  EXPECT_EQ(tip->width() - box.right() - 1, 14);
  EXPECT_EQ(tip->height() - box.bottom() - 1, 18);
  EXPECT_TRUE(tip->testAttribute(Qt::WA_TranslucentBackground));
  EXPECT_TRUE(tip->windowFlags().testFlag(Qt::ToolTip));
}

TEST_F(ThemeTipTest, AJoinedEmojiTakesTheRoomOfOne) {
  ThemeTip::showText(middle(), QString::fromUcs4(U"\U0001F469 cook skill"), owner.get());
  ASSERT_NE(ThemeTip::shown(), nullptr);
  const int single = ThemeTip::shown()->boxRect().width();
  ThemeTip::showText(middle(), QString::fromUcs4(U"\U0001F469\u200D\U0001F373 cook skill"),
                     owner.get());
  EXPECT_EQ(ThemeTip::shown()->boxRect().width(), single);
}

TEST_F(ThemeTipTest, PlacementsPutTheBoxBesideTheAnchor) {
  const QPoint anchor = middle();
  ThemeTip::showText(anchor, "below", owner.get());
  ThemeTip* tip = ThemeTip::shown();
  ASSERT_NE(tip, nullptr);
  // The box, not the window, sits 2 right of and 16 below the anchor. With the shadow margins of
  // 14 and 10, the window itself is at (-12, +6) from it.
  EXPECT_EQ(tip->boxRect().translated(tip->pos()).topLeft(), anchor + QPoint(2, 16));

  ThemeTip::showText(anchor, "above and centred", owner.get(), {},
                     ThemeTip::Placement::aboveCentred);
  // The pointer from the first call is used again, so this relies on the second showText() keeping
  // the same window.
  const QRect box = tip->boxRect().translated(tip->pos());
  // An even width has no middle pixel, so the centre may be one off.
  EXPECT_LE(std::abs(box.center().x() - anchor.x()), 1);
  EXPECT_EQ(box.bottom() + 1, anchor.y());
}

TEST_F(ThemeTipTest, StaysOnTheScreenNearItsEdges) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  // The usual place below and to the right of this anchor is off the screen, so the box has to be
  // moved. Only the box must fit, not its shadow.
  ThemeTip::showText(screen.bottomRight(), "a tip at the bottom right corner", owner.get());
  ThemeTip* tip = ThemeTip::shown();
  ASSERT_NE(tip, nullptr);
  EXPECT_TRUE(screen.contains(tip->boxRect().translated(tip->pos())));
}

TEST_F(ThemeTipTest, PaintsTheBoxOverASoftShadowBelowIt) {
  ThemeTip::showText(middle(), "shadow", owner.get());
  ThemeTip* tip = ThemeTip::shown();
  ASSERT_NE(tip, nullptr);
  const QImage image = tip->grab().toImage().convertToFormat(QImage::Format_ARGB32);
  const QRect box = tip->boxRect();

  // Three pixels in is past the frame but still within the 8 pixels of padding, so no letter can
  // touch the sample.
  const QColor fill = image.pixelColor(box.left() + 3, box.center().y());
  EXPECT_NEAR(fill.red(), 0x0C, 3);
  EXPECT_NEAR(fill.blue(), 0x14, 3);
  EXPECT_GE(fill.alpha(), 240);
  const QColor border = image.pixelColor(box.center().x(), box.top());
  EXPECT_GT(border.red(), fill.red()) << "the 1 px frame is lighter than the fill";

  const QColor below = image.pixelColor(box.center().x(), box.bottom() + 4);
  EXPECT_GT(below.alpha(), 40) << "the shadow shows under the box";
  EXPECT_LT(below.alpha(), 116);
  EXPECT_LT(below.red() + below.green() + below.blue(), 30) << "a black shadow";
  const QColor above = image.pixelColor(box.center().x(), box.top() - 4);
  EXPECT_LT(above.alpha(), below.alpha()) << "it falls downwards";
  EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0) << "the corners stay see-through";
}

TEST_F(ThemeTipTest, StaysSixSecondsUnlessSomethingHidesIt) {
  struct Case {
    const char* label;
    std::function<void(QWidget&)> act;
  };
  const Case cases[] = {
      {"pointer leaves the owner",
       [](QWidget& owner) {
         QEvent leave(QEvent::Leave);
         QApplication::sendEvent(&owner, &leave);
       }},
      {"a click",
       [](QWidget& owner) { QTest::mouseClick(&owner, Qt::LeftButton, {}, QPoint(5, 5)); }},
      {"a key", [](QWidget& owner) { QTest::keyClick(&owner, Qt::Key_A); }},
      {"the owner hides", [](QWidget& owner) { owner.hide(); }},
      {"the pointer leaves the area",
       [](QWidget& owner) { QTest::mouseMove(&owner, QPoint(100, 30)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The case in which the owner hides leaves it hidden for the next one.
    owner->show();
    // The area covers only the left 40 pixels of the 120 wide owner. The click at (5, 5) is inside
    // it, so the click itself must hide the tip, while (100, 30) is outside the area yet still
    // over the owner.
    ThemeTip::showText(middle(), "tip", owner.get(), QRect(0, 0, 40, 40));
    ThemeTip* tip = ThemeTip::shown();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->hideTimer().isActive());
    // Checks the running timer's interval instead of waiting out the whole time.
    EXPECT_EQ(tip->hideTimer().interval(), kTooltipShowMs);
    c.act(*owner);
    EXPECT_EQ(ThemeTip::shown(), nullptr);
  }

  ThemeTip::showText(middle(), "tip", owner.get());
  owner.reset();
  QApplication::processEvents();
  EXPECT_EQ(ThemeTip::shown(), nullptr) << "the owner was destroyed";
}

TEST(ThemeTipDelayTest, AWidgetTooltipShowsInTheThemeTipAfterThePointerRests) {
  QWidget widget;
  widget.setToolTip("rests here");
  widget.resize(100, 40);
  widget.show();
  // Qt shows tips only in the active window.
  QApplication::setActiveWindow(&widget);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&widget));
  // Moving the pointer onto the widget starts the rest delay; processing events once must not be
  // enough to show the tip.
  QTest::mouseMove(&widget, QPoint(20, 20));
  QApplication::processEvents();
  EXPECT_EQ(ThemeTip::shown(), nullptr) << "not before the rest delay";
  ASSERT_TRUE(QTest::qWaitFor([] { return ThemeTip::shown() != nullptr; }, 3000));
  EXPECT_EQ(ThemeTip::shown()->text(), "rests here");
  // There is no fixture here to hide the tip after the test.
  ThemeTip::hideText();
}

}  // namespace
}  // namespace hedgeloom
