// SPDX-License-Identifier: GPL-3.0-or-later
// The sub-tabs of the shop, tools and kitchen tabs: ids and labels, left to right.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hedgeloom {

using Subtabs = std::vector<std::pair<std::string, std::string>>;  // id, label

// The sub-tabs of tab `view` in the current language; none for the garden and the inventory.
Subtabs subtabsOf(std::string_view view);

}  // namespace hedgeloom
