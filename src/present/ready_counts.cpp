// SPDX-License-Identifier: GPL-3.0-or-later
// Ripe plots and finished dishes of a context's game.
#include "present/ready_counts.h"

#include "core/commands/command_context.h"

namespace hedgeloom {

ReadyCounts readyCounts(const CommandContext& ctx) {
  return readyCounts(ctx.state, ctx.now());
}

}  // namespace hedgeloom
