// SPDX-License-Identifier: GPL-3.0-or-later
// The active quest: rolling, achievability, labels, progress, completion and cooldown.
#include "core/garden/quests.h"

#include <algorithm>

#include "core/content/plants.h"
#include "core/content/quests.h"
#include "core/garden/farmer.h"
#include "core/garden/field.h"
#include "core/l10n/entity_catalog.h"
#include "core/l10n/l10n.h"
#include "core/util/saturating.h"

namespace hedgeloom {
namespace {

// The two filters are independent, and templates that pass keep their order, so a given draw picks
// the same template as long as the pool is unchanged.
std::vector<QuestTemplate> filterTemplates(const GameState& state,
                                           const std::vector<QuestTemplate>& templates,
                                           bool achievableOnly, bool withoutDig) {
  std::vector<QuestTemplate> result;
  for (const QuestTemplate& quest : templates) {
    if (achievableOnly && !isQuestTemplateAchievable(state, quest)) continue;
    if (withoutDig && quest.type == "dig") continue;
    result.push_back(quest);
  }
  return result;
}

// How much of `event` counts toward `quest`.
int64_t eventAmount(const QuestState& quest, const QuestEvent& event) {
  // One harvest event carries the ids of all plots harvested. For two carrots and a beet, a
  // harvest_any quest gains 3 and a harvest quest for carrots gains 2. An event without ids gains
  // nothing.
  if (event.kind == "harvest" && (quest.type == "harvest" || quest.type == "harvest_any")) {
    if (!event.harvestedIds) return 0;
    if (quest.type == "harvest_any") return std::ssize(*event.harvestedIds);
    return std::count_if(event.harvestedIds->begin(), event.harvestedIds->end(),
                         [&](const std::string& id) { return quest.plantId == id; });
  }
  // A sale must name the quest's plant. A missing count is worth 0 here, while the counted actions
  // below treat it as 1.
  if (quest.type == "sell" && event.kind == "sell") {
    return event.plantId == quest.plantId ? event.count.value_or(0) : 0;
  }
  const bool counted =
      quest.type == "dig" || quest.type == "water" || quest.type == "cook" || quest.type == "serve";
  // These quest types share their name with the event kind, so one comparison serves them. Any
  // other pairing of quest and event falls through to 0.
  if (counted && event.kind == quest.type) return event.count.value_or(1);
  return 0;
}

}  // namespace

// The template's need is scaled by farmer level first, because that is the number rollQuest would
// ask for.
bool isQuestTemplateAchievable(const GameState& state, const QuestTemplate& quest) {
  if (quest.type != "dig") return true;
  return countObstacles(state) >= scaleQuestNeed(quest.need, farmerLevel(state));
}

// Compares with what is left to dig, not the full need: at progress 3 of 5, two remaining
// obstacles are enough.
bool isQuestStateAchievable(const GameState& state, const QuestState& quest) {
  if (quest.type != "dig") return true;
  return countObstacles(state) >= saturatingSub(quest.need, quest.progress);
}

// Each fallback runs only when the one before found nothing. The last takes the level's list
// unfiltered, so the result can hold a dig quest the field cannot cover, and it is empty only if
// the level has no templates at all.
std::vector<QuestTemplate> achievableQuestPool(const GameState& state) {
  const std::vector<QuestTemplate> forLevel = questsForLevel(farmerLevel(state));
  std::vector<QuestTemplate> pool = filterTemplates(state, forLevel, true, false);
  if (pool.empty()) pool = filterTemplates(state, questPool(), true, false);
  if (pool.empty()) pool = filterTemplates(state, forLevel, false, true);
  if (pool.empty()) pool = forLevel;
  return pool;
}

// Replaces any active quest, whose progress is lost. ensureFarmXp runs before the level is read,
// because need, reward and xp all depend on that level.
QuestState rollQuest(GameState& state, TimeMs now, Random& random) {
  ensureFarmXp(state);
  const int64_t level = farmerLevel(state);
  const std::vector<QuestTemplate> pool = achievableQuestPool(state);
  // This refers to an element inside the local pool, so the pool must stay alive and unchanged
  // until the fields are copied.
  const QuestTemplate& pick = pool[static_cast<size_t>(random.nextInt(std::ssize(pool)))];
  QuestState quest;
  quest.type = pick.type;
  quest.plantId = pick.plantId;
  quest.need = scaleQuestNeed(pick.need, level);
  quest.reward = scaleQuestReward(pick.reward, level);
  // The xp is worked out from the need that was already scaled, not from the template's raw need.
  quest.xpReward = scaleQuestXp(quest.need, level);
  quest.label = questLabelFor(quest.type, quest.need, quest.plantId);
  quest.progress = 0;
  quest.id = quest.type + "-" + std::to_string(now);
  state.quest = quest;
  // A running pause is cleared as well, so a quest rolled early does not leave an old ready time
  // behind.
  state.questReadyAt = 0;
  return quest;
}

// Returns a copy of the active quest; changes to progress have to go through state.quest. The new
// quest becomes available at the exact moment questReadyAt is reached.
std::optional<QuestState> ensureQuest(GameState& state, TimeMs now, Random& random) {
  if (!state.quest) {
    if (now < state.questReadyAt) return std::nullopt;
    return rollQuest(state, now, random);
  }
  // A dig quest whose obstacles are gone is swapped for another one without a word.
  if (!isQuestStateAchievable(state, *state.quest)) return rollQuest(state, now, random);
  return state.quest;
}

// Sets an absolute time: ending a quest at 1000000 allows the next one from 1300000.
void beginQuestCooldown(GameState& state, TimeMs now) {
  state.quest.reset();
  state.questReadyAt = now + kQuestCooldownMs;
}

std::string questLabelFor(std::string_view type, int64_t need,
                          const std::optional<std::string>& plantId) {
  // A plant without a catalog name leaves the name empty rather than showing its id.
  const TextTable& names = EntityCatalog::forLang(L10n::lang()).plantNames;
  // The name is looked up in the catalog of the current language before plantName is called, and a
  // quest without a plant takes the same empty-name path.
  const std::string name = plantId && names.count(*plantId) ? plantName(*plantId) : std::string();
  if (type == "harvest") return msg("quest_harvest", {{"name", name}, {"n", need}});
  if (type == "harvest_any") return msg("quest_harvest_any", {{"n", need}});
  if (type == "sell") return msg("quest_sell", {{"name", name}, {"n", need}});
  if (type == "cook") return msg("quest_cook", {{"n", need}});
  if (type == "serve") return msg("quest_serve", {{"n", need}});
  if (type == "dig") return msg("quest_dig", {{"n", need}});
  if (type == "water") return msg("quest_water", {{"n", need}});
  // An unknown type still gets a readable label, its raw name and need, such as "mystery 3".
  return std::string(type) + " " + std::to_string(need);
}

// Only the text is rebuilt from the stored type, need and plant. Progress, rewards and id stay as
// they are, so a language change does not disturb the quest.
void relocalizeQuest(GameState& state) {
  if (!state.quest) return;
  state.quest->label = questLabelFor(state.quest->type, state.quest->need, state.quest->plantId);
}

// Works in a fixed order: count a dig early, let ensureQuest roll or swap the quest, count the
// event if that has not happened yet, then report progress or pay out. An event that counts for
// nothing gives no lines, even if ensureQuest has just rolled a new quest.
std::vector<GameLogLine> advanceQuest(GameState& state, const QuestEvent& event, TimeMs now,
                                      Random& random) {
  // A dig has already removed its obstacle when its event arrives: count it before the quest is
  // checked, or the dig that finishes a quest makes it look impossible and it is swapped away.
  std::optional<std::string> countedQuestId;
  if (state.quest && state.quest->type == "dig" && event.kind == "dig") {
    const int64_t early = eventAmount(*state.quest, event);
    if (early > 0) {
      state.quest->progress =
          std::min(state.quest->need, saturatingAdd(state.quest->progress, early));
      countedQuestId = state.quest->id;
    }
  }
  ensureQuest(state, now, random);
  if (!state.quest) return {};
  // Taken only after ensureQuest, which may have replaced the quest.
  QuestState& quest = *state.quest;
  // A matching id means the dig was added above and must not be added twice. With no early count
  // the remembered id is empty and differs from any quest id, so the event is counted here,
  // including toward a quest rolled a moment ago.
  if (countedQuestId != quest.id) {
    const int64_t amount = eventAmount(quest, event);
    // A negative count would take progress back; it counts as nothing.
    if (amount <= 0) return {};
    // Progress stops at the need: at 4 of 5, an event worth 3 ends at 5, and the surplus is
    // dropped.
    quest.progress = std::min(quest.need, saturatingAdd(quest.progress, amount));
  }

  if (quest.progress < quest.need) {
    // Checked again because the last fallback of achievableQuestPool ignores achievability, so a
    // quest that was just rolled may still ask for more digs than the field has.
    if (isQuestStateAchievable(state, quest)) {
      return {{msg("quest_progress",
                   {{"progress", quest.progress}, {"need", quest.need}, {"label", quest.label}}),
               LogKind::dim}};
    }
    const QuestState next = rollQuest(state, now, random);
    return {
        {msg("quest_new", {{"label", next.label}, {"reward", next.reward}, {"xp", next.xpReward}}),
         LogKind::system}};
  }

  // A copy, because beginQuestCooldown empties state.quest and would leave the reference above
  // pointing at nothing.
  const QuestState done = quest;
  state.credits = saturatingAdd(state.credits, done.reward);
  // A stored xp reward below 1 is worked out anew from the need and the farmer level before this
  // payout's xp is added.
  const int64_t xp =
      done.xpReward >= 1 ? done.xpReward : scaleQuestXp(done.need, farmerLevel(state));
  const HarvestXpResult granted = grantFarmXp(state, xp);
  std::vector<GameLogLine> lines;
  lines.push_back(
      {msg("quest_complete", {{"label", done.label}, {"reward", done.reward}, {"xp", xp}}),
       LogKind::success});
  if (granted.leveledUp) {
    lines.push_back({msg("level_up", {{"level", granted.level}}), LogKind::success});
  }
  // Must come before the wait line, which reads the questReadyAt set here.
  beginQuestCooldown(state, now);
  lines.push_back(
      {msg("quest_wait",
           {{"dur", formatDur(std::max<TimeMs>(saturatingSub(state.questReadyAt, now), 0))}}),
       LogKind::system});
  return lines;
}

}  // namespace hedgeloom
