// SPDX-License-Identifier: GPL-3.0-or-later
// The status line of the title bar, built from the state on every redraw.
#include "present/status_line.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/content/items.h"
#include "core/content/plants.h"
#include "core/content/weather.h"
#include "core/garden/farmer.h"
#include "core/garden/inventory.h"
#include "core/l10n/entity_catalog.h"
#include "core/l10n/l10n.h"
#include "core/util/saturating.h"
#include "core/world/ready_counts.h"
#include "core/world/weather_info.h"

namespace hedgeloom {

namespace {

// Builds the status line from the game state, once as toned spans for the title bar and once as a
// worded summary. The spans come from a running plain string that is flushed whenever a part with
// its own tone must follow. Parts after the money bring their own leading separator, so an absent
// part leaves no stray dot. The overloads without a growth argument work it out with fieldGrowth
// and pass it on, which lets a caller that already has it skip that work.
constexpr const char* kSeparator = " · ";

// The total of a bag; a damaged save with huge counts must not wrap around.
int64_t bagTotal(const OrderedMap<int64_t>& bag) {
  int64_t total = 0;
  for (const auto& [id, count] : bag) {
    // Negative counts are skipped, which also keeps the total at 0 or above, so the subtraction
    // below cannot overflow.
    if (count <= 0) continue;
    // Compares against the room left before adding. With a total 5 below the maximum, a count of
    // 10 exceeds the room and the total stops at the maximum, where further counts leave it.
    total = count > std::numeric_limits<int64_t>::max() - total
                ? std::numeric_limits<int64_t>::max()
                : total + count;
  }
  return total;
}

// What is selected for click-planting: its emoji and how many are left, or "none".
std::string selectionText(const GameState& state, const std::optional<std::string>& selectedSeed) {
  // An unset selection and an empty id are treated alike.
  if (!selectedSeed || selectedSeed->empty()) return msg("ui_chip_none");
  const PlantDef* plant = findPlant(*selectedSeed);
  // The hive seed is tested first because its emoji comes from the items; an id that is neither
  // hive nor plant shows "?".
  const std::string emoji = isHiveSeed(*selectedSeed) ? itemEmoji(*selectedSeed)
                            : plant                   ? plant->emoji
                                                      : std::string("?");
  return emoji + "×" + std::to_string(seedCount(state, *selectedSeed));
}

// A pest shows until its shooing time is reached: with shooUntil at 5000 it shows at 4999 and is
// gone at 5000. With no shooUntil set it keeps showing.
bool pestShowing(const PlotSlot& slot, TimeMs now) {
  return slot.type == SlotType::plant && slot.pest && (!slot.shooUntil || *slot.shooUntil > now);
}

}  // namespace

std::vector<StatusSpan> statusChipSpans(const GameState& state,
                                        const std::optional<std::string>& selectedSeed,
                                        TimeMs now) {
  return statusChipSpans(state, selectedSeed, now, fieldGrowth(state));
}

std::vector<StatusSpan> statusChipSpans(const GameState& state,
                                        const std::optional<std::string>& selectedSeed, TimeMs now,
                                        const std::vector<PlotGrowth>& growth) {
  using Tone = StatusSpan::Tone;
  std::vector<StatusSpan> spans;
  std::string plain = weatherInfo(state).emoji + " ";
  spans.push_back({plain, Tone::plain});
  spans.push_back({std::to_string(state.credits) + "$", Tone::money});

  // The std::string wrapper is needed because two character pointers cannot be added.
  plain = kSeparator + std::string("lv") + std::to_string(farmerLevel(state)) + kSeparator +
          selectionText(state, selectedSeed);
  if (const int64_t stock = bagTotal(state.inventory.stock); stock > 0) {
    plain += kSeparator + std::string("🧺") + std::to_string(stock);
  }
  if (const int64_t pantry = bagTotal(state.inventory.pantry); pantry > 0) {
    plain += kSeparator + std::string("🍽️") + std::to_string(pantry);
  }

  int64_t planted = 0;
  bool pests = false;
  for (const PlotSlot& slot : state.slots) {
    if (slot.type != SlotType::plant) continue;
    ++planted;
    // One flag covers the whole field, so several infested plots still give a single bug mark.
    pests = pests || pestShowing(slot, now);
  }
  const int64_t ripe = readyCounts(state, now, growth).plots;
  if (planted > 0) plain += kSeparator + msg("ui_chip_run", {{"n", planted}});
  if (ripe > 0) {
    // Flushes the text so far, closing separator included, so that the ripe count can have its own
    // tone. The string is then emptied to collect the rest. With nothing ripe, the same string
    // simply runs on.
    spans.push_back({plain + kSeparator, Tone::plain});
    spans.push_back({msg("ui_chip_ok", {{"n", ripe}}), Tone::ok});
    plain.clear();
  }
  if (pests) plain += kSeparator + std::string("🐛");

  const KitchenState& kitchen = state.kitchen;
  // Burners are optionals, and one with a value counts as cooking, whatever its dish's progress.
  const bool cooking = std::any_of(kitchen.burners.begin(), kitchen.burners.end(),
                                   [](const auto& burner) { return burner.has_value(); });
  if (cooking) plain += kSeparator + std::string("🍳");
  if (const size_t waiting = kitchen.counter.customers.size(); waiting > 0) {
    plain += kSeparator + std::string("🔔") + std::to_string(waiting);
  }

  if (const std::optional<QuestState>& quest = state.quest) {
    plain += kSeparator + std::string("Q") + std::to_string(quest->progress) + "/" +
             std::to_string(quest->need);
  } else {
    // The wait is held at 0 once the time has passed: ready at 1000 with now at 5000 gives -4000,
    // shown as 0. The saturating subtraction keeps extreme saved times from overflowing.
    plain += kSeparator + std::string("Q") +
             formatDur(std::max<TimeMs>(0, saturatingSub(state.questReadyAt, now)));
  }
  // Never an empty span, since both quest branches add text.
  spans.push_back({plain, Tone::plain});
  return spans;
}

std::string statusSummary(const GameState& state, TimeMs now) {
  return statusSummary(state, now, fieldGrowth(state));
}

std::string statusSummary(const GameState& state, TimeMs now,
                          const std::vector<PlotGrowth>& growth) {
  // The quest part is worded first because it goes into the outer message as one argument.
  const std::string quest =
      state.quest
          ? msg("a11y_status_quest",
                {{"progress", state.quest->progress}, {"need", state.quest->need}})
          : msg("a11y_status_quest_wait",
                {{"dur", formatDur(std::max<TimeMs>(0, saturatingSub(state.questReadyAt, now)))}});
  return msg("a11y_status",
             {{"weather", weatherName(state.weather.id)},
              {"money", state.credits},
              {"level", farmerLevel(state)},
              {"ready", readyCounts(state, now, growth).plots},
              {"customers", static_cast<int64_t>(state.kitchen.counter.customers.size())},
              {"quest", quest}});
}

// Plain joining is enough, as the separators are already inside the spans.
std::string statusChipText(const std::vector<StatusSpan>& spans) {
  std::string text;
  for (const StatusSpan& span : spans) text += span.text;
  return text;
}

}  // namespace hedgeloom
