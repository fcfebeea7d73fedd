// SPDX-License-Identifier: GPL-3.0-or-later
// The capped scroll-back log.
#include "core/commands/terminal_log.h"

#include <utility>

namespace hedgeloom {

void TerminalLog::log(std::string text, std::string kind, std::optional<std::string> url) {
  lines_.push_back(LogLine{std::move(text), std::move(kind), std::move(url)});
  while (lines_.size() > maxLines) lines_.pop_front();
  ++logged_;
  ++revision_;
}

// Leaves logged_ alone, so gone() rises by the lines removed: with 250 logged and 200 kept, it
// goes from 50 to 250.
void TerminalLog::clear() {
  lines_.clear();
  ++revision_;
}

}  // namespace hedgeloom
