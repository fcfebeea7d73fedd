// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing the window's places in the settings map.
#include "core/save/window_place_record.h"

namespace hedgeloom {

namespace {
// The settings key and its fields; part of the save format. Versions that do not know the key
// leave it alone. {"screen": last screen, "byScreen": {screen: {"x": …, "y": …}}}
constexpr const char* kPlaceKey = "windowPlace";
constexpr const char* kScreenField = "screen";
constexpr const char* kByScreenField = "byScreen";
// Offsets beyond this are no screen's; a hand-edited value there means no kept place.
constexpr int64_t kLargestOffset = 1 << 20;

std::optional<int> offset(const Json& place, const char* field) {
  const auto it = place.find(field);
  if (it == place.end() || !it->is_number_integer()) return std::nullopt;
  const auto value = it->get<int64_t>();
  if (value < -kLargestOffset || value > kLargestOffset) return std::nullopt;
  return static_cast<int>(value);
}

std::optional<WindowPlace> placeOn(const Json& byScreen, const std::string& screen) {
  const auto it = byScreen.find(screen);
  if (it == byScreen.end() || !it->is_object()) return std::nullopt;
  const std::optional<int> x = offset(*it, "x");
  const std::optional<int> y = offset(*it, "y");
  if (!x || !y) return std::nullopt;
  return WindowPlace{screen, *x, *y};
}

}  // namespace

std::optional<WindowPlace> windowPlaceFromMeta(const Json& meta,
                                               std::span<const std::string> screens) {
  if (!meta.is_object()) return std::nullopt;
  const auto kept = meta.find(kPlaceKey);
  if (kept == meta.end() || !kept->is_object()) return std::nullopt;
  const auto byScreen = kept->find(kByScreenField);
  if (byScreen == kept->end() || !byScreen->is_object()) return std::nullopt;
  if (const auto last = kept->find(kScreenField); last != kept->end() && last->is_string()) {
    for (const std::string& screen : screens) {
      if (screen != last->get<std::string>()) continue;
      if (std::optional<WindowPlace> place = placeOn(*byScreen, screen)) return place;
    }
  }
  for (const std::string& screen : screens) {
    if (std::optional<WindowPlace> place = placeOn(*byScreen, screen)) return place;
  }
  return std::nullopt;
}

void putWindowPlaceInMeta(Json& meta, const WindowPlace& place) {
  if (!meta.is_object()) meta = Json::object();
  Json& kept = meta[kPlaceKey];
  if (!kept.is_object()) kept = Json::object();
  kept[kScreenField] = place.screen;
  Json& byScreen = kept[kByScreenField];
  if (!byScreen.is_object()) byScreen = Json::object();
  byScreen[place.screen] = Json{{"x", place.x}, {"y", place.y}};
}

}  // namespace hedgeloom
