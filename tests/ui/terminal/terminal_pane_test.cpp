// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal pane: following the newest line, keeping the reader's place, and linked lines.
#include "ui/terminal/terminal_pane.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hedgeloom {
namespace {

// Fills a log, shows a pane over it and checks where the view stands after the log or the scroll
// position changes. The pane reads the shared log, but a change counts only once refresh() is
// called, so tests add lines first, refresh next and compare offsets last. Following means that
// the view moves with the end of the log; otherwise it keeps its offset. The log belongs to the
// fixture and outlives the panes, which are locals of the tests.
class TerminalPaneTest : public ::testing::Test {
 protected:
  void addLines(int count) {
    // The number keeps growing over calls and cleared logs, so no two lines of a test read the
    // same.
    for (int i = 0; i < count; ++i) log.log("line " + std::to_string(added++), LogKind::dim);
  }

  // A shown pane, as the window creates it when expanded.
  std::unique_ptr<TerminalPane> openPane() {
    // The fixed size gives tests known numbers: rows are at least 16 pixels high, so 60 lines need
    // 960 pixels or more against a view of 220.
    auto pane = std::make_unique<TerminalPane>(log);
    pane->resize(504, 220);
    pane->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(pane.get()));
    return pane;
  }

  TerminalLog log;
  int added = 0;
};

TEST_F(TerminalPaneTest, AnEmptyLogShowsNothingToScroll) {
  auto pane = openPane();
  pane->refresh();
  EXPECT_EQ(pane->scrollOffset(), 0);
  EXPECT_EQ(pane->maxScrollOffset(), 0);
  EXPECT_TRUE(pane->isFollowing());
  // An index past the last line gives a null rectangle.
  EXPECT_TRUE(pane->rowRect(0).isNull());
}

TEST_F(TerminalPaneTest, OpensAtTheEndAndFollowsNewLines) {
  addLines(60);
  auto pane = openPane();
  ASSERT_GT(pane->maxScrollOffset(), 0);
  EXPECT_EQ(pane->scrollOffset(), pane->maxScrollOffset());

  // Kept to show that the range really grew; otherwise the offset could equal an end that never
  // moved.
  const int before = pane->maxScrollOffset();
  addLines(3);
  pane->refresh();
  EXPECT_GT(pane->maxScrollOffset(), before);
  EXPECT_EQ(pane->scrollOffset(), pane->maxScrollOffset());
  EXPECT_TRUE(pane->isFollowing());
}

TEST_F(TerminalPaneTest, FollowsOnlyWithin48PixelsOfTheEnd) {
  struct Case {
    const char* label;
    int distanceFromEnd;
    bool follows;
  };
  // The margin is inclusive: 48 pixels from the end still follows, 49 does not.
  const Case cases[] = {
      {"at the end", 0, true},
      {"just inside the margin", 48, true},
      {"just outside the margin", 49, false},
      {"far up", 400, false},
  };
  for (const Case& c : cases) {
    TerminalLog fresh;
    // Empties the log in place, so each case starts from its own 80 lines.
    log = fresh;
    addLines(80);
    auto pane = openPane();
    // 80 rows of at least 16 pixels leave about 1060 to scroll, so even 400 from the end is not
    // cut off at the top.
    pane->scrollTo(pane->maxScrollOffset() - c.distanceFromEnd);
    const int offset = pane->scrollOffset();
    EXPECT_EQ(pane->isFollowing(), c.follows) << c.label;

    addLines(2);
    pane->refresh();
    pane->refresh();  // the once-a-second rebuilds change nothing more
    if (c.follows) {
      // Two more lines move the end by at least 32 pixels, so a view that failed to follow would
      // be noticed.
      EXPECT_EQ(pane->scrollOffset(), pane->maxScrollOffset()) << c.label;
    } else {
      EXPECT_EQ(pane->scrollOffset(), offset) << c.label << ": the view stays put";
    }
  }
}

TEST_F(TerminalPaneTest, ScrollingBackDownResumesFollowing) {
  addLines(80);
  auto pane = openPane();
  pane->scrollTo(0);
  addLines(2);
  pane->refresh();
  EXPECT_EQ(pane->scrollOffset(), 0);
  // 30 pixels from the end is inside the margin, so following resumes without reaching the very
  // end.
  pane->scrollTo(pane->maxScrollOffset() - 30);
  addLines(2);
  pane->refresh();
  EXPECT_EQ(pane->scrollOffset(), pane->maxScrollOffset());
  EXPECT_TRUE(pane->isFollowing());
}

// Collapsing the window hides the pane; expanding shows it again where the reader left it.
TEST_F(TerminalPaneTest, AHiddenPaneResumesWhereItStopped) {
  addLines(80);
  auto pane = openPane();
  pane->scrollTo(100);
  const int savedOffset = pane->scrollOffset();
  pane->hide();
  addLines(5);  // lines keep arriving while collapsed
  // Refreshing while hidden must take in the new lines without losing the reader's offset.
  pane->refresh();
  pane->show();
  EXPECT_EQ(pane->scrollOffset(), savedOffset);
  EXPECT_FALSE(pane->isFollowing());

  // A following pane comes back at the (new) end.
  pane->scrollTo(pane->maxScrollOffset());
  pane->hide();
  addLines(5);
  pane->refresh();
  pane->show();
  EXPECT_EQ(pane->scrollOffset(), pane->maxScrollOffset());
  EXPECT_TRUE(pane->isFollowing());
}

TEST_F(TerminalPaneTest, ARestoredOffsetIsClampedToAShorterLog) {
  addLines(80);
  auto pane = openPane();
  // More than 48 pixels from the end, so the pane is not following when it is hidden.
  pane->scrollTo(pane->maxScrollOffset() - 200);
  pane->hide();
  log.clear();
  // Fifteen short lines end far above the saved offset, so it cannot be restored as it was.
  addLines(15);
  pane->refresh();
  pane->show();
  EXPECT_EQ(pane->scrollOffset(), pane->maxScrollOffset());
  EXPECT_TRUE(pane->isFollowing()) << "clamped to the end, so it follows again";
  addLines(10);
  pane->refresh();
  EXPECT_EQ(pane->scrollOffset(), pane->maxScrollOffset());
}

TEST_F(TerminalPaneTest, ClearingTheLogLeavesAFollowingViewAtTheTop) {
  addLines(80);
  auto pane = openPane();
  log.clear();
  pane->refresh();
  EXPECT_EQ(pane->scrollOffset(), 0);
  EXPECT_EQ(pane->maxScrollOffset(), 0);
  EXPECT_TRUE(pane->isFollowing());
  // The view kept following while the log was empty, so it lands at the new end rather than
  // staying at 0.
  addLines(80);
  pane->refresh();
  EXPECT_EQ(pane->scrollOffset(), pane->maxScrollOffset());
}

// A pane following a log through many changes (lines added, the oldest dropping off a full log,
// a clear, lines of several rows) shows what a pane made afresh on the same log shows, and lays
// out only the rows of new lines: a line added to a full log costs one row, as on an empty log.
TEST_F(TerminalPaneTest, FollowingALogLaysOutOnlyNewLinesAndShowsWhatAFreshPaneShows) {
  auto pane = openPane();
  const auto logged = [&](int count, const std::string& text) {
    for (int i = 0; i < count; ++i) log.log(text + " " + std::to_string(added++), LogKind::dim);
  };
  const std::pair<const char*, std::function<void()>> steps[] = {
      {"a few lines", [&] { logged(5, "🥕 planted"); }},
      {"up to a full log", [&] { logged(195, "line"); }},
      {"one more on a full log", [&] { logged(1, "🐛 pests on"); }},
      {"a wrapped line on a full log", [&] { logged(1, std::string(300, 'x')); }},
      {"many at once", [&] { logged(250, "tick"); }},
      {"a clear", [&] { log.clear(); }},
      {"after the clear", [&] { logged(3, "🧺 sold"); }},
  };
  for (const auto& [label, step] : steps) {
    SCOPED_TRACE(label);
    const int before = pane->rowsLaidOut();
    const uint64_t goneBefore = log.gone();
    const size_t linesBefore = log.lines().size();
    step();
    pane->refresh();
    // Rows are laid out for the lines that are new and still kept, none for the others.
    const uint64_t newLines = std::min<uint64_t>(
        log.gone() + log.lines().size() - goneBefore - linesBefore, log.lines().size());
    EXPECT_EQ(pane->rowsLaidOut() - before, static_cast<int>(newLines));
    auto fresh = openPane();
    fresh->scrollTo(pane->scrollOffset());
    EXPECT_EQ(fresh->maxScrollOffset(), pane->maxScrollOffset());
    EXPECT_EQ(pane->grab().toImage(), fresh->grab().toImage());
  }
}

TEST_F(TerminalPaneTest, EveryLineTakesAtLeastOneRowAndLongLinesWrap) {
  log.log("", LogKind::dim);
  log.log("short", LogKind::success);
  log.log(std::string(300, 'x'), LogKind::error);
  auto pane = openPane();
  const QRect empty = pane->rowRect(0);
  const QRect one = pane->rowRect(1);
  EXPECT_GE(empty.height(), 16);
  EXPECT_EQ(empty.height(), one.height());
  // QRect's bottom() is the last row of pixels inside it, so adding 1 means the lines touch
  // without a gap.
  EXPECT_EQ(one.top(), empty.bottom() + 1);
  EXPECT_GE(pane->rowRect(2).height(), 3 * one.height() - 2) << "300 characters need 3+ lines";
}

TEST_F(TerminalPaneTest, JoinedEmojiWrapAsOneEmojiEach) {
  // Thirty customers fit one row; drawn as their parts (person, joiner, sign) they would not.
  std::string joined;
  std::string single;
  for (int i = 0; i < 30; ++i) {
    // Four code points that form one emoji, against a single code point in the other line.
    // Comparing the two heights avoids assuming how many rows thirty emoji take.
    joined += "\U0001F9D4\u200D\u2642\uFE0F";
    single += "\U0001F9D4";
  }
  log.log(single, LogKind::dim);
  log.log(joined, LogKind::dim);
  auto pane = openPane();
  EXPECT_EQ(pane->rowRect(1).height(), pane->rowRect(0).height());
}

TEST_F(TerminalPaneTest, ClickingALinkedLineOpensItsLink) {
  log.log("proc-monitor online", LogKind::system);
  log.log("update 1.2.0 · https://example.org", LogKind::system, "https://example.org");
  auto pane = openPane();
  std::vector<std::string> opened;
  pane->setLinkOpener([&](const std::string& link) { opened.push_back(link); });

  QWidget* rows = pane->rowsViewport();
  // Row rectangles are in the coordinates of this viewport, so their centres can be clicked
  // directly.
  QTest::mouseClick(rows, Qt::LeftButton, {}, pane->rowRect(0).center());
  EXPECT_TRUE(opened.empty()) << "a line without a link does nothing";
  QTest::mouseClick(rows, Qt::LeftButton, {}, pane->rowRect(1).center());
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.org"});
  QTest::mouseClick(rows, Qt::RightButton, {}, pane->rowRect(1).center());
  EXPECT_EQ(opened.size(), 1u) << "only the primary button opens";
}

TEST_F(TerminalPaneTest, TheHandPointerShowsOnlyOverLinkedLines) {
  log.log("plain", LogKind::dim);
  log.log("linked", LogKind::system, "https://example.org");
  auto pane = openPane();
  QWidget* rows = pane->rowsViewport();
  QTest::mouseMove(rows, pane->rowRect(1).center());
  EXPECT_EQ(rows->cursor().shape(), Qt::PointingHandCursor);
  // Moving from the linked line to the plain one also checks that the hand is taken back.
  QTest::mouseMove(rows, pane->rowRect(0).center());
  EXPECT_EQ(rows->cursor().shape(), Qt::ArrowCursor);
}

}  // namespace
}  // namespace hedgeloom
