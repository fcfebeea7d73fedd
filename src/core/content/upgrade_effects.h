// SPDX-License-Identifier: GPL-3.0-or-later
// What an owned upgrade tier gives: cooking success, hive factors, bumper chance, extra yield,
// tool discount, forecast reliability, and the short effect labels of the listings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/l10n/messages.h"
#include "core/models/game_state.h"

namespace hedgeloom {

// Percent chance that a cooked dish succeeds at a cookskill tier: 50 without the skill (or for a
// tier that does not exist), 60..100 at tiers 1..9.
int64_t cookSuccessPercentForTier(int64_t tier);
// cookSuccessPercentForTier of the owned cookskill tier.
int64_t cookSuccessPercent(const GameState& state);

// Hive reductions at a stored hive tier; 0 outside tiers 1..4.
int64_t hiveGrowReducePercentForTier(int64_t tier);
int64_t hivePestReducePercentForTier(int64_t tier);
// 1 − reduction / 100: the factor on grow time and pest chance of plots next to a hive.
double hiveGrowMultForTier(int64_t tier);
double hivePestMultForTier(int64_t tier);

// Chance of a bumper (doubled) harvest at a harvestskill tier: 1 % plus 1 % per tier.
double harvestCritChanceForTier(int64_t tier);

// Extra crops per harvest at a yieldskill tier: 0, 1, then 2 from tier 2 on.
int64_t yieldBonusForTier(int64_t tier);
// yieldBonusForTier of the owned yieldskill tier.
int64_t yieldBonus(const GameState& state);

// What a tool with list price `basePrice` costs: with the regulars card 10 % off (rounded down),
// always at least 1 cheaper and never below 1; without the card the list price.
int64_t toolBuyPrice(const GameState& state, int64_t basePrice);

// How trustworthy the forecast is at a weathercal tier, in words (tier 1 words for 0 too).
std::string weathercalReliability(int64_t tier, const GameMessages& msg);

// The short effect label of an upgrade at a tier ("cook 60%", "tools −10%", "T3" for an unknown
// id), in the language of `msg`.
std::string upgradeStatusLabel(std::string_view id, int64_t tier, const GameMessages& msg);

}  // namespace hedgeloom
