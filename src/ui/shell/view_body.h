// SPDX-License-Identifier: GPL-3.0-or-later
// The widget of each tab of the tab table, for the play pane.
#pragma once

#include <string_view>

class QWidget;

namespace hedgeloom {

class GameController;

// Creates the body of the tab that view id `view` shows (shownTab: any unknown id gives the
// garden). The widget's object name is "view:" + the shown tab's id.
QWidget* makeViewBody(GameController& controller, std::string_view view, QWidget* parent);

}  // namespace hedgeloom
