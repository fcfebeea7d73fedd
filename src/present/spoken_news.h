// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader says when the game changes: the lines the log gained and what became
// ready, as plain text with the emoji said as the names they stand for.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/commands/log_follower.h"
#include "core/garden/grow.h"
#include "core/l10n/messages.h"
#include "core/models/game_state.h"
#include "core/world/ready_counts.h"

namespace hedgeloom {

struct CommandContext;

// Follows one game for a screen reader. Each call of `take` (once per change notification of the
// game) gives what happened since the previous one, as one utterance: the log's new lines in
// order, without the echo of a typed command (the reader spoke it while it was typed), then what
// became ready. Plots that ripen one after the other are gathered for a few seconds and named in
// one notice ("plots 3, 5 and 9 ready").
class SpokenNews {
 public:
  // How long newly ripe plots are gathered before they are said.
  static constexpr TimeMs kGatherMs = 4000;

  // Takes note of the log and of what is ready as it is: what happened before is not news. With
  // `fromStart`, the log's lines so far (the game's greeting) are the first news instead.
  explicit SpokenNews(const CommandContext& ctx, bool fromStart = false);

  // The utterance, or none when nothing worth saying happened. `growth` is the field's growth
  // as `fieldGrowth` works it out for `ctx.state` (a caller that keeps it spares the work);
  // without it, it is worked out here.
  std::optional<std::string> take(const CommandContext& ctx);
  std::optional<std::string> take(const CommandContext& ctx, const std::vector<PlotGrowth>& growth);
  // When the plots gathered so far are due to be said (by a `take` at or after it); none when
  // nothing is gathered.
  std::optional<TimeMs> gatheredDue() const;

  // While the game is hidden nothing is followed: `pause` notes the moment, and `summary` gives
  // once, when the game shows again, what came meanwhile as one utterance ("while hidden: …").
  void pause();
  std::optional<std::string> summary(const CommandContext& ctx);
  std::optional<std::string> summary(const CommandContext& ctx,
                                     const std::vector<PlotGrowth>& growth);

 private:
  // Notes what is ready now; what became ready since the last look goes into `gathered_`.
  void lookAtReady(const CommandContext& ctx, const std::vector<PlotGrowth>& growth);
  // The ready notice for the gathered plots and newly finished dishes, and forgets them.
  std::string readySaid(const GameMessages& msg);

  LogFollower follower_;
  std::set<int64_t> readyPlots_;  // plot indices ready at the last look
  int64_t readyDishes_ = 0;
  std::set<int64_t> gathered_;  // newly ripe plots not said yet
  std::optional<TimeMs> gatheredSince_;
  int64_t newDishes_ = 0;  // finished dishes not said yet
  bool paused_ = false;
};

// The rows of the tab `ctx` shows, as the terminal prints them (however wide), said as one
// sentence per row.
std::string spokenTab(const CommandContext& ctx);

}  // namespace hedgeloom
