// SPDX-License-Identifier: GPL-3.0-or-later
// The "inv" tab: balance, quest, and everything owned, each row a shortcut to where it is used.
#pragma once

#include <QWidget>
#include <vector>

#include "present/inv_rows.h"
#include "ui/views/panel_controls.h"

namespace hedgeloom {

class GameController;
class PanelList;

class InvView : public QWidget {
 public:
  explicit InvView(GameController& controller, QWidget* parent = nullptr);
  // Re-reads the game; called on every controller notification.
  void refresh();
  PanelList* list() const { return list_; }

 private:
  GameController& controller_;
  PanelList* list_;
};

}  // namespace hedgeloom
