// SPDX-License-Identifier: GPL-3.0-or-later
// How a click on the garden's stock rail locks the seed for planting.
#pragma once

#include <string>

#include "present/seed_stock.h"

namespace hedgeloom {

class GameController;

// Toggles the selection: clicking the selected id clears it, any other id replaces it. Either way
// one "dim" line tells the player what a click on an empty plot will now do.
void onSelectSeed(GameController& controller, const std::string& id);

}  // namespace hedgeloom
