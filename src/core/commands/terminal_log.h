// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal's scroll-back: at most 200 lines of text, kind and optional link, with a revision
// counter.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "core/models/log_kind.h"

namespace hedgeloom {

struct LogLine {
  std::string text;
  std::string kind;
  std::optional<std::string> url;  // opened when the line is clicked

  bool operator==(const LogLine&) const = default;
};

class TerminalLog {
 public:
  static constexpr size_t maxLines = 200;

  // Appends a line, drops the oldest beyond 200, and bumps the revision.
  void log(std::string text, std::string kind, std::optional<std::string> url = std::nullopt);
  // Removes every line and bumps the revision.
  void clear();

  const std::deque<LogLine>& lines() const { return lines_; }
  uint64_t revision() const { return revision_; }
  // How many lines were logged before the first one kept (dropped off the front or cleared
  // away): lines()[i] is the line logged as number gone() + i, counting from 0. A view that keeps
  // something per line follows the log by it without comparing lines.
  uint64_t gone() const { return logged_ - lines_.size(); }

 private:
  std::deque<LogLine> lines_;
  uint64_t revision_ = 0;
  uint64_t logged_ = 0;
};

}  // namespace hedgeloom
