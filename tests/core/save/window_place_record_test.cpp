// SPDX-License-Identifier: GPL-3.0-or-later
// The window's kept places in the settings map: one per screen, the last screen first, and what a
// hand-edited or older map gives.
#include "core/save/window_place_record.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace hedgeloom {
namespace {

TEST(WindowPlaceRecordTest, ThePlaceOnTheLastScreenComesFirstThenAnyConnectedOne) {
  Json meta = Json::object();
  meta["locale"] = "pl";
  putWindowPlaceInMeta(meta, {"HDMI-1", 1500, 40});
  putWindowPlaceInMeta(meta, {"eDP-1", 10, 20});
  EXPECT_EQ(meta["locale"], "pl") << "other keys stay";

  struct Case {
    const char* label;
    std::vector<std::string> screens;
    std::optional<WindowPlace> expected;
  };
  const std::vector<Case> cases = {
      {"the last screen is connected", {"HDMI-1", "eDP-1"}, WindowPlace{"eDP-1", 10, 20}},
      {"only the other one is", {"HDMI-1"}, WindowPlace{"HDMI-1", 1500, 40}},
      {"a screen never seen", {"DP-2"}, std::nullopt},
      {"no screens", {}, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(windowPlaceFromMeta(meta, c.screens), c.expected) << c.label;
  }
  // Moving on a screen replaces its place only.
  putWindowPlaceInMeta(meta, {"HDMI-1", 0, 0});
  EXPECT_EQ(windowPlaceFromMeta(meta, std::vector<std::string>{"eDP-1", "HDMI-1"}),
            (WindowPlace{"HDMI-1", 0, 0}));
  EXPECT_EQ(windowPlaceFromMeta(meta, std::vector<std::string>{"eDP-1"}),
            (WindowPlace{"eDP-1", 10, 20}));
}

TEST(WindowPlaceRecordTest, AMissingOrUnusableKeyKeepsNoPlace) {
  const std::vector<std::string> screens = {"screen"};
  const char* maps[] = {
      R"({})",
      R"({"windowPlace": 3})",
      R"({"windowPlace": {"screen": "screen"}})",
      R"({"windowPlace": {"screen": "screen", "byScreen": {"screen": {"x": "a", "y": 1}}}})",
      R"({"windowPlace": {"screen": "screen", "byScreen": {"screen": {"x": 1}}}})",
      R"({"windowPlace": {"screen": "screen", "byScreen": {"screen": {"x": 99999999, "y": 1}}}})",
  };
  for (const char* text : maps) {
    EXPECT_EQ(windowPlaceFromMeta(Json::parse(text), screens), std::nullopt) << text;
  }
  // A broken entry is replaced by the next move.
  Json meta = Json::parse(maps[1]);
  putWindowPlaceInMeta(meta, {"screen", 5, 6});
  EXPECT_EQ(windowPlaceFromMeta(meta, screens), (WindowPlace{"screen", 5, 6}));
}

}  // namespace
}  // namespace hedgeloom
