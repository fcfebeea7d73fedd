// SPDX-License-Identifier: GPL-3.0-or-later
// The quest templates and the scaling of their amount, reward and XP to the farmer level.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hedgeloom {

// A quest before level scaling.
struct QuestTemplate {
  std::string type;  // "harvest", "harvest_any", "sell", "cook", "serve", "dig" or "water"
  std::optional<std::string> plantId;  // for "harvest" and "sell"
  int64_t need = 0;                    // base amount
  int64_t reward = 0;                  // base credits
  int64_t minLevel = 0;                // offered from this farmer level...
  int64_t maxLevel = 0;                // ...up to this one
};

// Every template, in pool order (37).
const std::vector<QuestTemplate>& questPool();
// The templates offered at `level`, in pool order; the whole pool when none is.
std::vector<QuestTemplate> questsForLevel(int64_t level);

// How much larger quests get with the level (clamped to 1..35): 1.0 below 5, 13.5 at 35.
double questNeedMultiplier(int64_t level);
// The base need scaled to the level, never below the base.
int64_t scaleQuestNeed(int64_t baseNeed, int64_t level);
// The base reward scaled to the level (60 % of the need growth), never below the base.
int64_t scaleQuestReward(int64_t baseReward, int64_t level);
// The XP of a quest whose scaled need is `need`: at least 6.
int64_t scaleQuestXp(int64_t need, int64_t level);

}  // namespace hedgeloom
