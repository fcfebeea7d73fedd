// SPDX-License-Identifier: GPL-3.0-or-later
// Small shared pieces of the list rows.
#include "present/panel_rows.h"

namespace hedgeloom {

std::string creditGainText(int64_t credits) {
  // Appended piece by piece: "+" + std::string trips a false -Wrestrict of GCC 12 in release
  // builds.
  std::string text = "+";
  text += std::to_string(credits);
  text += '$';
  return text;
}

}  // namespace hedgeloom
