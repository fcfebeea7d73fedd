// SPDX-License-Identifier: GPL-3.0-or-later
// Window requests: the sizes asked for at each zoom, their order, silence without a host, and a
// failing host told once.
#include "app/platform/window_requests.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <vector>

#include "app/platform/failing_window_host.h"
#include "app/platform/recording_window_host.h"

namespace hedgeloom {
namespace {

// Checks how WindowRequests sizes the overlay and passes requests to an attached WindowHost. Sizes
// are the 520-wide canvas times the zoom percent, with the height held between 46 and 4000: at
// zoom 10 the height 4.6 becomes 46, at 1000 the height 5400 becomes 4000. Requests reach a
// recording host in call order and vanish without one. When a host throws, the exception stops
// inside WindowRequests and one line goes to the problems stream given to its constructor.
TEST(OverlaySizeTest, ScalesTheCanvasAndBoundsOnlyTheHeight) {
  struct Case {
    const char* label;
    bool expanded;
    int zoom;
    WindowSize size;
  };
  const Case cases[] = {
      {"expanded 100", true, 100, {520, 540}},
      {"collapsed 100", false, 100, {520, 46}},
      {"expanded 125", true, 125, {650, 675}},
      {"collapsed 125 rounds 57.5 up", false, 125, {650, 58}},
      {"expanded 150", true, 150, {780, 810}},
      {"collapsed 150", false, 150, {780, 69}},
      {"expanded 175", true, 175, {910, 945}},
      {"collapsed 175 rounds 80.5 up", false, 175, {910, 81}},
      {"tiny zoom keeps the title bar height", false, 10, {52, 46}},
      {"huge zoom caps the height, not the width", true, 1000, {5200, 4000}},
  };
  for (const Case& c : cases) {
    const WindowSize size = overlaySize(c.expanded, c.zoom);
    EXPECT_EQ(size.width, c.size.width) << c.label;
    EXPECT_EQ(size.height, c.size.height) << c.label;
  }
}

TEST(WindowRequestsTest, SendsEachRequestToTheHostInOrder) {
  RecordingWindowHost host;
  WindowRequests windowRequests;
  windowRequests.attachHost(&host);
  windowRequests.setOverlaySize(true, 100);
  windowRequests.setAlwaysOnTop(false);
  windowRequests.setOverlaySize(false, 125);
  windowRequests.setOverlaySize(true, 125);
  windowRequests.startDrag();
  windowRequests.quit();
  using R = RecordingWindowHost::Request;
  // Both sizes at 125 are expected, so a resize is passed on each time and not merged with the one
  // before it.
  const std::vector<R> expected = {
      {"setSize", {520, 540}}, {"setAlwaysOnTop", {0}}, {"setSize", {650, 58}},
      {"setSize", {650, 675}}, {"startDrag", {}},       {"quit", {}},
  };
  EXPECT_EQ(host.requests, expected);
}

TEST(WindowRequestsTest, WithoutAHostEveryRequestIsDropped) {
  WindowRequests windowRequests;
  EXPECT_FALSE(windowRequests.hasHost());
  windowRequests.setOverlaySize(false, 150);
  windowRequests.setAlwaysOnTop(true);
  windowRequests.startDrag();
  windowRequests.quit();
  RecordingWindowHost host;
  windowRequests.attachHost(&host);
  // Detaching must take effect at once: the quit that follows may not reach the host that was
  // attached a moment ago.
  windowRequests.attachHost(nullptr);
  windowRequests.quit();
  EXPECT_TRUE(host.requests.empty());
}

TEST(WindowRequestsTest, AFailingHostIsToldOnceAndNeverDisturbsTheGame) {
  struct Case {
    const char* label;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*first)(WindowRequests&);
    const char* told;
  };
  const Case cases[] = {
      {"resize first", [](WindowRequests& r) { r.setOverlaySize(true, 100); },
       "hedgeloom: the window could not resize (no window); the game goes on without it\n"},
      {"always-on-top first", [](WindowRequests& r) { r.setAlwaysOnTop(true); },
       "hedgeloom: the window could not change always-on-top (no window); the game goes on "
       "without it\n"},
      {"move first", [](WindowRequests& r) { r.startDrag(); },
       "hedgeloom: the window could not start a move (no window); the game goes on without it\n"},
      {"quit first", [](WindowRequests& r) { r.quit(); },
       "hedgeloom: the window could not quit (no window); the game goes on without it\n"},
  };
  for (const Case& c : cases) {
    FailingHost host;
    // A fresh stream and a fresh WindowRequests for each case, since the one report is spent after
    // the first failure.
    std::ostringstream problems;
    WindowRequests windowRequests(problems);
    windowRequests.attachHost(&host);
    EXPECT_NO_THROW(c.first(windowRequests)) << c.label;
    // All four kinds fail after the first request, including the kind that was already reported,
    // so a report per kind would show up as extra lines.
    EXPECT_NO_THROW(windowRequests.setOverlaySize(false, 150)) << c.label;
    EXPECT_NO_THROW(windowRequests.setAlwaysOnTop(false)) << c.label;
    EXPECT_NO_THROW(windowRequests.startDrag()) << c.label;
    EXPECT_NO_THROW(windowRequests.quit()) << c.label;
    // Comparing the whole text, not searching in it, is what proves that nothing was added after
    // the first line.
    EXPECT_EQ(problems.str(), c.told) << c.label;
  }
}

TEST(WindowRequestsTest, AHostThatRecoversGetsTheNextRequests) {
  class FlakyHost : public RecordingWindowHost {
   public:
    void setSize(int width, int height) override {
      if (failNext) {
        // Cleared before the throw, so exactly one resize fails.
        failNext = false;
        throw std::runtime_error("busy");
      }
      RecordingWindowHost::setSize(width, height);
    }
    bool failNext = true;
  };
  FlakyHost host;
  std::ostringstream problems;
  WindowRequests windowRequests(problems);
  windowRequests.attachHost(&host);
  windowRequests.setOverlaySize(true, 100);
  windowRequests.setOverlaySize(false, 100);
  // Only the collapsed size arrives: the failed 520 by 540 is not sent again, and one failure does
  // not detach the host.
  EXPECT_EQ(host.requests, (std::vector<RecordingWindowHost::Request>{{"setSize", {520, 46}}}));
  EXPECT_EQ(problems.str(),
            "hedgeloom: the window could not resize (busy); the game goes on without it\n");
}

}  // namespace
}  // namespace hedgeloom
