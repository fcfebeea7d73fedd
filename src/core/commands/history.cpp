// SPDX-License-Identifier: GPL-3.0-or-later
// The command history.
#include "core/commands/history.h"

#include <algorithm>

namespace hedgeloom {

// Stores submitted lines and moves a cursor over them for recall. record() parks the cursor one
// past the newest entry, so after "a" and "b", up() gives "b", then "a", then "a" again. From
// there down() gives "b" and then an empty line, which parks the cursor past the end once more.
void CommandHistory::record(std::string_view line) {
  if (entries_.empty() || entries_.back() != line) {
    entries_.emplace_back(line);
    bytes_ += line.size();
    // The oldest go, all in one erase.
    std::size_t dropped = 0;
    // The newest line stays even if it alone is over the byte bound. bytes_ shrinks with each
    // dropped entry, so it matches what the erase leaves.
    while (entries_.size() - dropped > kMostLines ||
           (bytes_ > kMostBytes && entries_.size() - dropped > 1)) {
      bytes_ -= entries_[dropped].size();
      ++dropped;
    }
    entries_.erase(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(dropped));
  }
  index_ = static_cast<int64_t>(entries_.size());
}

std::optional<std::string> CommandHistory::up() {
  if (entries_.empty()) return std::nullopt;
  if (index_ > 0) --index_;
  const auto last = static_cast<int64_t>(entries_.size()) - 1;
  return entries_[static_cast<size_t>(std::clamp<int64_t>(index_, 0, last))];
}

std::optional<std::string> CommandHistory::down() {
  if (entries_.empty()) return std::nullopt;
  const auto size = static_cast<int64_t>(entries_.size());
  if (index_ < size - 1) {
    ++index_;
    return entries_[static_cast<size_t>(std::max<int64_t>(index_, 0))];
  }
  index_ = size;
  return std::string();
}

}  // namespace hedgeloom
