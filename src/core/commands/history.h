// SPDX-License-Identifier: GPL-3.0-or-later
// The command history walked with Up and Down: every submitted line, without immediate repeats.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hedgeloom {

class CommandHistory {
 public:
  // Records a trimmed, non-empty line; an immediate repeat is stored once. Resets the cursor.
  void record(std::string_view line);
  // The previous line (stays on the oldest), or none with an empty history.
  std::optional<std::string> up();
  // The next line, or the empty line past the newest; none with an empty history.
  std::optional<std::string> down();

  const std::vector<std::string>& entries() const { return entries_; }
  int64_t index() const { return index_; }

 private:
  std::vector<std::string> entries_;
  int64_t index_ = -1;
};

}  // namespace hedgeloom
