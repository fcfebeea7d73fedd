// The "inv" tab: balance, quest, and everything owned, each row a shortcut to where it is used.
#pragma once

#include <QWidget>
#include <vector>

#include "core/models/game_state.h"
#include "ui/views/panel_controls.h"

namespace hedgeloom {

class GameController;
class PanelList;

// The tab's entries, top to bottom. Requests the active quest, which may start one that is due.
std::vector<PanelEntry> invEntries(GameState& state, TimeMs now);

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
