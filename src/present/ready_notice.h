// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal's one-line notice when more plots or dishes are ready than before.
#pragma once

#include <optional>
#include <string>

#include "core/l10n/app_lang.h"
#include "present/ready_counts.h"

namespace hedgeloom {

// "🧺 3 plots ready · 🍲 1 dish ready" in `lang` when the ready plots or the ready dishes rose
// from `before` to `now`; each count that is above 0 is named. None when neither rose, so a
// caller that keeps the last counts prints each change once.
std::optional<std::string> readyNotice(const ReadyCounts& before, const ReadyCounts& now,
                                       AppLang lang);

}  // namespace hedgeloom
