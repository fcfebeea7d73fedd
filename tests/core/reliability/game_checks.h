// SPDX-License-Identifier: GPL-3.0-or-later
// Checks shared by the fuzz targets and the regular tests: the save round trip, the invariants of a
// live game, and a command session on a game in the middle of play with a controllable clock.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/commands/router.h"
#include "core/content/progression.h"
#include "core/garden/new_game.h"
#include "core/l10n/l10n.h"
#include "core/models/game_state.h"
#include "core/save/game_state_json.h"
#include "core/save/json_text.h"
#include "core/util/random.h"
#include "core/world/tick.h"

namespace hedgeloom::checks {

// The first broken invariant of `state`, or none: bags hold only counts of at least 1, the field
// has 24 or 32 plots, empty and obstacle plots carry no care, a planted plot names its plant and an
// obstacle plot its obstacle, the kitchen has at least one burner.
inline std::optional<std::string> stateFault(const GameState& state) {
  const std::pair<const char*, const OrderedMap<int64_t>*> bags[] = {
      {"stock", &state.inventory.stock},
      {"items", &state.inventory.items},
      {"pantry", &state.inventory.pantry}};
  for (const auto& [name, bag] : bags) {
    for (const auto& [id, count] : *bag) {
      if (count < 1) return std::string(name) + " holds " + id + " x" + std::to_string(count);
    }
  }
  if (state.slots.size() != 24 && state.slots.size() != 32)
    return "field of " + std::to_string(state.slots.size()) + " plots";
  for (size_t i = 0; i < state.slots.size(); ++i) {
    const PlotSlot& slot = state.slots[i];
    const std::string at = "plot " + std::to_string(i + 1) + ": ";
    if (slot.type != SlotType::plant) {
      if (slot.waters != 0 || slot.fert || slot.pest || slot.shooYieldPenalty || slot.shooUntil)
        return at + "care on a plot without a plant";
    }
    if (slot.type == SlotType::plant && !slot.plantId) return at + "planted plot without a plant";
    if (slot.type == SlotType::obstacle && !slot.obstacleId)
      return at + "obstacle plot without an obstacle";
  }
  if (state.kitchen.burners.empty()) return "kitchen without burners";
  return std::nullopt;
}

// Reads `text` the way a start reads the save file (the game document under "game-state", or the
// whole text as the document), repairs it, writes it and reads the written text again. Returns what
// went wrong: the written text does not read back, the second read differs from the first, its
// dump differs from the first dump, or the repaired state breaks an invariant. None when the text
// is no usable save or everything holds.
inline std::optional<std::string> saveRoundTripFault(std::string_view text, TimeMs now) {
  std::optional<Json> root = parseJsonText(text);
  if (!root || !root->is_object()) return std::nullopt;
  const Json& doc = root->contains("game-state") ? root->at("game-state") : *root;
  std::optional<GameState> first = parseState(doc, now);
  if (!first) return std::nullopt;
  SystemRandom firstRandom(1);
  hydrate(*first, now, firstRandom);
  if (std::optional<std::string> fault = stateFault(*first)) return "repaired state: " + *fault;

  const std::string written = encodeJsonText(serializeGameState(*first));
  std::optional<Json> reread = parseJsonText(written);
  if (!reread) return "written document does not read back:\n" + written;
  std::optional<GameState> second = parseState(*reread, now);
  if (!second) return "written document is refused:\n" + written;
  SystemRandom secondRandom(1);
  hydrate(*second, now, secondRandom);
  const std::string rewritten = encodeJsonText(serializeGameState(*second));
  if (!(*second == *first)) return "second read differs:\n" + written + "\n---\n" + rewritten;
  if (rewritten != written) return "second dump differs:\n" + written + "\n---\n" + rewritten;
  return std::nullopt;
}

// The time at which the fuzzed and soaked sessions start.
inline constexpr TimeMs kSessionStart = 1'750'000'000'000;

// A game some hours into play: level 8, money, seeds, tools and dishes, a few ripe plots.
inline GameState midGameState(TimeMs now) {
  SystemRandom random(7);
  GameState state = createDefaultState(now, random);
  state.credits = 5000;
  state.farmXp = farmerXpTable()[8];
  state.harvested = 60;
  state.inventory.stock = {{"grass", 6}, {"carrot", 9}, {"tomato", 4}, {"lettuce", 3}};
  state.inventory.items = {
      {"watercan", 5}, {"fertilizer", 3}, {"pesticide", 2}, {"dynamite", 2}, {"beehive", 1}};
  state.inventory.pantry = {{"garden_stew", 2}, {"green_salad", 1}};
  int planted = 0;
  for (PlotSlot& slot : state.slots) {
    if (slot.type != SlotType::empty || planted == 4) continue;
    slot = PlotSlot::plant({.soilId = slot.soilId,
                            .moodId = slot.moodId,
                            .moodAt = slot.moodAt,
                            .plantId = planted % 2 ? "carrot" : "grass",
                            .plantedAt = now - 3'600'000,
                            .pest = planted == 1,
                            .shooUntil = std::nullopt,
                            .shooYieldPenalty = false});
    ++planted;
  }
  hydrate(state, now, random);
  return state;
}

// A router over a mid-game state, with a clock that only moves when told and a seeded random
// source, so a sequence of lines always plays the same way.
class CommandSession {
 public:
  explicit CommandSession(uint64_t seed = 1)
      : router(ctx, std::make_shared<SystemRandom>()), tickRandom_(seed + 1) {
    L10n::setInitial(AppLang::en);
    ctx.state = midGameState(now);
    ctx.clock = [this] { return now; };
    router.setRandom(std::make_unique<SystemRandom>(seed));
  }
  CommandSession(const CommandSession&) = delete;
  CommandSession& operator=(const CommandSession&) = delete;

  // Runs one line and returns the first broken invariant, or none. Money that was not negative
  // before the command must not be negative after it.
  std::optional<std::string> run(std::string_view line) {
    const int64_t creditsBefore = ctx.state.credits;
    router.run(line);
    if (creditsBefore >= 0 && ctx.state.credits < 0)
      return "credits went to " + std::to_string(ctx.state.credits);
    if (ctx.log.lines().size() > 200) return "log holds more than 200 lines";
    return stateFault(ctx.state);
  }

  // Moves the clock on by `ms`.
  void advance(TimeMs ms) { now += ms; }

  // One world tick at the current time, its lines logged as the game does; returns the first broken
  // invariant, or none.
  std::optional<std::string> tick() {
    for (GameLogLine& line : tickWorldSystems(ctx.state, now, tickRandom_))
      ctx.log.log(std::move(line.text), std::move(line.kind));
    if (ctx.log.lines().size() > 200) return "log holds more than 200 lines";
    if (std::optional<std::string> fault = stateFault(ctx.state)) return "after a tick: " + *fault;
    return std::nullopt;
  }

  TimeMs now = kSessionStart;
  CommandContext ctx;
  CommandRouter router;

 private:
  SystemRandom tickRandom_;
};

}  // namespace hedgeloom::checks
