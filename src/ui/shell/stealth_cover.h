// SPDX-License-Identifier: GPL-3.0-or-later
// What the window shows under the title bar while the game hides: the prompt, empty, over a live
// process monitor, in the window's own look. It holds no game text.
#pragma once

#include <QFont>
#include <QImage>
#include <QList>
#include <QRawFont>
#include <QWidget>
#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "present/process_monitor.h"

namespace hedgeloom {

class StealthCover : public QWidget {
 public:
  explicit StealthCover(QWidget* parent = nullptr);

  // Shows `snapshot` with the clock `clockText`; repaints only the characters that changed.
  void setFigures(const MonitorSnapshot& snapshot, const std::string& clockText);

  // The lines as shown (for tests and screen readers).
  const std::vector<std::string>& lines() const { return lines_; }

  // Where the monitor's lines are drawn: inside the pane, clear of its rounded outline.
  QRect textArea() const;

  // Whether the lines are copied from kept pictures of their cells where the window is not
  // zoomed (the default), or drawn glyph by glyph as when it is (the plain way, for comparing).
  void setCopyingCells(bool copying) {
    copyingCells_ = copying;
    update();
  }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  // Lays the lines out again for the current size and repaints the characters that changed.
  void relayLines();
  // Lays everything out for the current size and repaints it all.
  void layOutAfresh();
  // The glyph of each character of `line`.
  QList<quint32> glyphsOf(const std::string& line) const;
  // The prompt and the pane under `area`, without the lines.
  void paintFrame(QPainter& painter, const QRect& area);
  // The lines under `area` (over the pane) as glyphs, cell by cell.
  void drawLines(QPainter& painter, const QRect& area);
  // Writes the pixels of the text area under `span` into text_, from the pictures of its cells.
  void composeText(QRect span);
  // A cell's picture: `glyph` on the background of line `line`, in that line's colour.
  const QImage& cellPicture(quint32 glyph, int line);
  // The colour of line `line`'s text (the column heads also sit on a band of their own).
  static QColor lineColor(int line);
  QRect promptRect() const;
  QRect paneRect() const;
  QRect lineRect(int index) const;
  int rowsThatFit() const;

  // The monitor's monospace font, its cell width and line height, and the glyph of each
  // character, looked up once: the lines are drawn cell by cell without laying text out.
  QFont font_;
  QRawFont rawFont_;
  qreal advance_ = 0;
  int lineHeight_ = 1;
  qreal baseline_ = 0;  // from the top of a line's box
  bool copyingCells_ = true;
  std::array<quint32, 128> asciiGlyphs_{};
  // The pictures of the cells drawn so far, by glyph and line colour; and the pane's colour
  // behind ordinary lines and behind the column heads, as the painter blends them.
  std::unordered_map<quint64, QImage> cellPictures_;
  // The text area as shown, where cells are whole pixels wide: a repaint copies from it, and only
  // the changed characters are written into it.
  QImage text_;
  QRgb paneColor_ = 0;
  QRgb headColor_ = 0;

  MonitorSnapshot snapshot_;
  std::string clock_;
  std::vector<std::string> lines_;
  std::vector<QList<quint32>> glyphs_;  // lines_, a glyph per cell
  std::vector<MonitorProcess> rows_;    // the processes in the rows of lines_
};

}  // namespace hedgeloom
