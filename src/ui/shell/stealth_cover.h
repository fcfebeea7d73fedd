// SPDX-License-Identifier: GPL-3.0-or-later
// What the window shows under the title bar while the game hides: the prompt, empty, over a live
// process monitor, in the window's own look. It holds no game text.
#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "present/process_monitor.h"

namespace hedgeloom {

class StealthCover : public QWidget {
 public:
  explicit StealthCover(QWidget* parent = nullptr);

  // Shows `snapshot` with the clock `clockText`; repaints only the lines that changed.
  void setFigures(const MonitorSnapshot& snapshot, const std::string& clockText);

  // The lines as shown (for tests and screen readers).
  const std::vector<std::string>& lines() const { return lines_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Lays the lines out again for the current size and repaints those that changed.
  void relayLines();
  QRect promptRect() const;
  QRect paneRect() const;
  QRect lineRect(int index) const;
  int rowsThatFit() const;

  MonitorSnapshot snapshot_;
  std::string clock_;
  std::vector<std::string> lines_;
};

}  // namespace hedgeloom
