// SPDX-License-Identifier: GPL-3.0-or-later
// Opens a link in the user's default browser.
#pragma once

#include <string>

namespace hedgeloom {

// Hands `link` to the desktop's URL opener (an external browser, never an embedded view).
// A link that does not parse or that nothing opens is dropped silently.
void openExternalUrl(const std::string& link);

}  // namespace hedgeloom
