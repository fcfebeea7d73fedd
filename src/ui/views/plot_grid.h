// SPDX-License-Identifier: GPL-3.0-or-later
// The field as one painted widget: a tile per plot, eight to a row, with hover tips and clicks.
#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "present/plot_face.h"
#include "ui/views/plot_decoration.h"

namespace hedgeloom {

class GameController;

class PlotGrid : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kTile = 34;
  static constexpr int kGap = 3;
  static constexpr int kColumns = 8;
  static constexpr int kTileRadius = 4;
  // The pointer rests this long on a tile before its tip shows.
  static constexpr int kTipDelayMs = 280;
  // The tip's bottom edge sits this far above the tile's centre.
  static constexpr int kTipOffset = 18;

  explicit PlotGrid(GameController& controller, QWidget* parent = nullptr);

  // Follows the game: the size follows the number of rows, and the tiles are repainted.
  void refresh();
  // The game the tiles show; a click on tile i is controller().clickPlot(i).
  GameController& controller() const { return controller_; }

  // The plot index under `point` (widget coordinates), or none over a gap or outside the field.
  std::optional<int64_t> indexAt(QPoint point) const;
  // The rectangle of tile `index` in widget coordinates.
  static QRect tileRect(int64_t index);
  // The tile with the pixel around it that a repaint of the tile must cover.
  static QRect repaintedTileRect(int64_t index);
  // The widget size for `rows` rows.
  static QSize gridSize(int64_t rows);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  bool event(QEvent* event) override;

 private:
  // What a tile shows; a tile is repainted when it changes.
  struct TileLook {
    PlotFace face;
    std::string soilId;
    std::string moodId;
    bool operator==(const TileLook&) const = default;
  };

  // What lies under a tile's bar and caption, as painted there last: the ground, the glows
  // that reach it (plot by plot) and the tile's box.
  struct LowerGround {
    std::vector<PlotGlow> glows;
    SlotDecoration decoration;
    bool hovered = false;
    QImage image;
  };

  // The area tile `index` paints, its glow included.
  static QRect paintedRect(int64_t index);
  // The tile whose bar-and-caption strip `dirty` is exactly, if any.
  static std::optional<int64_t> lowerLineAt(const QRect& dirty, int64_t count);
  // Copies the ground, glows and box under tile `index`'s strip `strip`, painted anew when they
  // changed. REQUIRES: the painter maps to whole device pixels, unscaled.
  void paintLowerGround(QPainter& painter, const QRect& strip, int64_t index,
                        const std::vector<PlotGlow>& glows, const SlotDecoration& decoration);
  void showTip();

  GameController& controller_;
  std::optional<int64_t> hovered_;
  std::optional<int64_t> pressed_;
  QTimer tipTimer_;
  std::vector<TileLook> looks_;                           // as of the last refresh
  std::vector<std::optional<LowerGround>> lowerGrounds_;  // by plot index
  int lowerGroundsPainted_ = 0;

 public:
  // How many times the ground under a tile's strip was painted anew rather than copied.
  int lowerGroundsPainted() const { return lowerGroundsPainted_; }
};

}  // namespace hedgeloom
