// SPDX-License-Identifier: GPL-3.0-or-later
// The tab views of the play pane, chosen by view id.
#pragma once

#include <string>

class QWidget;

namespace hedgeloom {

class GameController;

// The tab ids in the order the tab row shows them.
inline constexpr const char* kTabIds[] = {"garden", "shop", "tools", "kitchen", "inv"};

// The id of the view that `view` shows: one of the tab ids; anything else shows the garden.
std::string shownViewId(const std::string& view);

// Creates the body of the tab `view` (any other value gives the garden). The widget's object name
// is "view:" + the shown id.
QWidget* makeViewBody(GameController& controller, const std::string& view, QWidget* parent);

}  // namespace hedgeloom
