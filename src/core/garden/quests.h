// SPDX-License-Identifier: GPL-3.0-or-later
// The active quest: rolling, achievability, labels, progress, completion and cooldown.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/models/game_state.h"
#include "core/util/random.h"

namespace hedgeloom {

struct QuestTemplate;

// Pause between a completed quest and the next one.
inline constexpr TimeMs kQuestCooldownMs = 300000;

// A "dig" template is achievable while the field holds enough obstacles for its scaled need;
// every other template always is.
bool isQuestTemplateAchievable(const GameState& state, const QuestTemplate& quest);
// A "dig" quest is achievable while the field holds enough obstacles for what is left of it.
bool isQuestStateAchievable(const GameState& state, const QuestState& quest);

// The templates a new quest is drawn from, in pool order: the level's achievable templates, else
// any achievable template, else the level's templates without "dig", else the level's templates.
std::vector<QuestTemplate> achievableQuestPool(const GameState& state);

// Rolls a new quest with one integer draw, scaled to the farmer level, and makes it active.
QuestState rollQuest(GameState& state, TimeMs now, Random& random);

// The active quest after rolling one when the cooldown is over, or replacing one that can no
// longer be finished; none while cooling down.
std::optional<QuestState> ensureQuest(GameState& state, TimeMs now, Random& random);

// Ends the active quest and starts the five-minute pause.
void beginQuestCooldown(GameState& state, TimeMs now);

// The quest description in the current language.
std::string questLabelFor(std::string_view type, int64_t need,
                          const std::optional<std::string>& plantId);

// Rebuilds the stored label of the active quest in the current language.
void relocalizeQuest(GameState& state);

// Counts an event toward the active quest and pays it out when done. Returns the lines to log, in
// order: a progress line; or a new-quest line when a dig quest can no longer be finished; or the
// completion, an optional level-up and the wait line.
std::vector<GameLogLine> advanceQuest(GameState& state, const QuestEvent& event, TimeMs now,
                                      Random& random);

}  // namespace hedgeloom
