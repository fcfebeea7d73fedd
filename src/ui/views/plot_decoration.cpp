// SPDX-License-Identifier: GPL-3.0-or-later
// The background of a plot tile: border, fill gradient and the glow of a blessed or worn-out soil.
#include "ui/views/plot_decoration.h"

#include "ui/theme/stealth_theme.h"

namespace hedgeloom {

namespace {

struct SoilColors {
  std::string_view soilId;
  QColor border;
  QColor top;
  QColor bottom;
};

// clang-format off
constexpr SoilColors kSoilColors[] = {
    {"sand", {0xD2, 0xB4, 0x5A, 87},  {0x1C, 0x19, 0x10}, {0x14, 0x11, 0x0C}},
    {"clay", {0xAA, 0x73, 0x5F, 97},  {0x1A, 0x14, 0x18}, {0x12, 0x0E, 0x12}},
    {"rich", {0x6E, 0xC8, 0x82, 107}, {0x10, 0x1A, 0x14}, {0x0C, 0x14, 0x10}},
};
constexpr SoilColors kLoamColors{"loam", {0x6E, 0x78, 0x82, 56}, {0x14, 0x18, 0x1E}, {0x10, 0x14, 0x1A}};
// clang-format on

constexpr QColor kObstacleBorder{0xA3, 0x71, 0x3F};
constexpr QColor kObstacleLight{0x2A, 0x1F, 0x14};
constexpr QColor kObstacleDark{0x1A, 0x14, 0x0E};
constexpr QColor kPestFill{0x1A, 0x12, 0x10};

// Unknown soil ids, as well as loam itself, fall through to the loam colours. The result refers to
// static data, so the caller may keep the reference.
const SoilColors& soilColors(std::string_view soilId) {
  for (const SoilColors& row : kSoilColors) {
    if (row.soilId == soilId) return row;
  }
  return kLoamColors;
}

}  // namespace

// An obstacle hides soil, readiness and pests. Otherwise the soil gives the base, a ready plot
// changes only the border, and pests come last, so they win: a ready clay plot with pests gets the
// red border and the flat pest fill, without pests the green border over the clay gradient.
SlotDecoration slotDecoration(std::string_view moodId, bool pests, bool ready,
                              std::string_view soilId, bool obstacle) {
  SlotDecoration decoration;
  if (obstacle) {
    decoration.obstacleBands = true;
    decoration.border = kObstacleBorder;
    decoration.top = kObstacleLight;
    decoration.bottom = kObstacleDark;
  } else {
    const SoilColors& soil = soilColors(soilId);
    decoration.border = soil.border;
    decoration.top = soil.top;
    decoration.bottom = soil.bottom;
    if (ready) decoration.border = withOpacity(palette::green, 0.65);
    if (pests) {
      decoration.border = withOpacity(palette::red, 0.70);
      decoration.top = kPestFill;
      decoration.bottom = kPestFill;
    }
  }
  // Tested outside the branches, so an obstacle can glow too. Any other mood leaves the glow at
  // its default.
  if (moodId == "blessed") decoration.glow = PlotGlow::blessed;
  if (moodId == "exhausted") decoration.glow = PlotGlow::exhausted;
  return decoration;
}

}  // namespace hedgeloom
