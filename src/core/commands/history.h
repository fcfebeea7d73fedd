// SPDX-License-Identifier: GPL-3.0-or-later
// The command history walked with Up and Down: every submitted line, without immediate repeats,
// the newest ones up to a bound in lines and in bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hedgeloom {

class CommandHistory {
 public:
  // The most lines kept, and the most bytes they may hold together: past either, the oldest go
  // (a script or a stream of junk must not grow the program's memory without end).
  static constexpr std::size_t kMostLines = 1000;
  static constexpr std::size_t kMostBytes = std::size_t{4} << 20;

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
  std::size_t bytes_ = 0;  // of all entries
  int64_t index_ = -1;
};

}  // namespace hedgeloom
