// SPDX-License-Identifier: GPL-3.0-or-later
// The stealth and notification settings kept in the store's settings map beside the language.
#pragma once

#include "core/models/stealth_settings.h"
#include "core/save/json_text.h"

namespace hedgeloom {

// The settings found in `meta`; a missing or unusable key keeps its default (off), so settings
// maps written before these keys existed load with everything off.
StealthSettings stealthFromMeta(const Json& meta);

// Writes `settings` into `meta` under their own keys and leaves every other key as it is.
void putStealthInMeta(Json& meta, const StealthSettings& settings);

}  // namespace hedgeloom
