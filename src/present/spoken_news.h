// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader says when the game changes: the lines the log gained and the ready notice,
// as one plain text without the emoji a listener does not need.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/commands/log_follower.h"
#include "core/world/ready_counts.h"

namespace hedgeloom {

struct CommandContext;

// Whether code point `cp` is (part of) an emoji: a pictograph, a joiner, a selector, a skin tone,
// a flag letter or a tag.
bool isEmojiPart(char32_t cp);

// `text` with its emoji (pictographs, their joiners, selectors, skin tones and flags) removed,
// " · " separators said as commas, and runs of spaces made one; words and numbers stay.
std::string withoutEmoji(std::string_view text);

// Follows one game for a screen reader. Each call of `take` (once per change notification of the
// game) gives what happened since the previous one, as one utterance: the log's new lines in
// order, without the echo of a typed command (the reader spoke it while it was typed), then the
// ready notice when more plots or dishes are ready than before, as the terminal prints it.
class SpokenNews {
 public:
  // Takes note of the log and the ready counts as they are: what happened before is not news.
  explicit SpokenNews(const CommandContext& ctx);

  // The utterance, or none when nothing worth saying happened.
  std::optional<std::string> take(const CommandContext& ctx);
  // The same from the field's growth, worked out beforehand (GameController::fieldGrowth).
  std::optional<std::string> take(const CommandContext& ctx, const std::vector<PlotGrowth>& growth);
  // Lets what happened since the previous call go unsaid, without counting what is ready: the
  // next `take` starts from the counts as they are then.
  void skip();

 private:
  LogFollower follower_;
  std::optional<ReadyCounts> readyShown_;  // none after a skip
};

}  // namespace hedgeloom
