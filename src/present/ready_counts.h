// SPDX-License-Identifier: GPL-3.0-or-later
// Ripe plots and finished dishes of the game a context holds, at its clock's "now".
#pragma once

#include "core/world/ready_counts.h"

namespace hedgeloom {

struct CommandContext;

// The counts of the context's game at its clock's "now".
ReadyCounts readyCounts(const CommandContext& ctx);

}  // namespace hedgeloom
