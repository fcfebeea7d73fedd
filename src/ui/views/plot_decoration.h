// SPDX-License-Identifier: GPL-3.0-or-later
// The background of a plot tile: border, fill gradient and the glow of a blessed or worn-out soil.
#pragma once

#include <QColor>
#include <string_view>

namespace hedgeloom {

enum class PlotGlow { none, blessed, exhausted };

struct SlotDecoration {
  QColor border;
  // Obstacles: a diagonal in two bands, each from `top` to `bottom`, with a hard edge at 35%.
  // Other plots: a near-vertical gradient from `top` to `bottom`.
  bool obstacleBands = false;
  QColor top;
  QColor bottom;
  PlotGlow glow = PlotGlow::none;

  bool operator==(const SlotDecoration&) const = default;
};

// Soil colours, then ready (green border) and pests (red border, dark fill; pests win), then the
// mood's glow. Obstacles keep their own colours whatever the soil.
SlotDecoration slotDecoration(std::string_view moodId, bool pests, bool ready,
                              std::string_view soilId, bool obstacle);

}  // namespace hedgeloom
