// SPDX-License-Identifier: GPL-3.0-or-later
// Window requests: the sizes asked for at each zoom, their order, and silence without a host.
#include "app/platform/desktop_shell.h"

#include <gtest/gtest.h>

#include "app/platform/failing_window_host.h"

namespace hedgeloom {
namespace {

// Checks the shell that turns overlay and window actions into calls on an attached WindowHost. The
// size table fixes the arithmetic: the canvas is scaled by the zoom percent with halves rounded
// up, and the height alone is held between 46 and 4000. The other tests attach a recording or a
// throwing host and look at what came through.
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

TEST(DesktopShellTest, SendsEachRequestToTheHostInOrder) {
  RecordingWindowHost host;
  DesktopShell shell;
  // The shell uses this pointer for later requests, so the host is declared first and outlives it.
  shell.attachHost(&host);
  shell.setOverlaySize(true, 100);
  shell.setAlwaysOnTop(false);
  shell.setOverlaySize(false, 125);
  shell.setOverlaySize(true, 125);
  shell.startDrag();
  shell.quit();
  using R = RecordingWindowHost::Request;
  // The recorder stores booleans as integers, hence 0 for false. Collapsed at 125 is 46 * 1.25 =
  // 57.5, sent as 58.
  const std::vector<R> expected = {
      {"setSize", {520, 540}}, {"setAlwaysOnTop", {0}}, {"setSize", {650, 58}},
      {"setSize", {650, 675}}, {"startDrag", {}},       {"quit", {}},
  };
  EXPECT_EQ(host.requests, expected);
}

TEST(DesktopShellTest, WithoutAHostEveryRequestIsDropped) {
  DesktopShell shell;
  EXPECT_FALSE(shell.hasHost());
  shell.setOverlaySize(false, 150);
  shell.setAlwaysOnTop(true);
  shell.startDrag();
  shell.quit();
  RecordingWindowHost host;
  shell.attachHost(&host);
  // Null detaches the host again. The list stays empty, so attaching must not replay the four
  // requests dropped earlier.
  shell.attachHost(nullptr);
  shell.quit();
  EXPECT_TRUE(host.requests.empty());
}

TEST(DesktopShellTest, SwallowsHostFailures) {
  FailingHost host;
  DesktopShell shell;
  shell.attachHost(&host);
  EXPECT_NO_THROW(shell.setOverlaySize(true, 100));
  EXPECT_NO_THROW(shell.setAlwaysOnTop(false));
  EXPECT_NO_THROW(shell.startDrag());
  EXPECT_NO_THROW(shell.quit());
}

}  // namespace
}  // namespace hedgeloom
