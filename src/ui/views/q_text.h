// SPDX-License-Identifier: GPL-3.0-or-later
// The game's texts as the toolkit's strings.
#pragma once

#include <QString>

#include <string>

namespace hedgeloom {

// A game text (UTF-8) as a QString.
inline QString q(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace hedgeloom
