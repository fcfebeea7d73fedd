// SPDX-License-Identifier: GPL-3.0-or-later
// The one persisted game record and the small result records that rules hand to the command layer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <tsl/ordered_map.h>

#include "core/models/log_kind.h"

namespace hedgeloom {

// Every text-keyed map keeps insertion order: listings and the save file follow it.
template <typename V>
using OrderedMap = tsl::ordered_map<std::string, V>;

// Milliseconds since the Unix epoch, or a duration in milliseconds.
using TimeMs = int64_t;

// Upper bound of clamped counters.
inline constexpr int64_t kCounterMax = 1073741824;

// What occupies a plot. The names are stored in the save file.
enum class SlotType { empty, plant, obstacle };

const char* slotTypeName(SlotType type);

// One plot of the field. A change of `type` replaces the whole object; soil, mood and care change
// in place.
struct PlotSlot {
  SlotType type = SlotType::empty;
  std::string soilId;
  std::string moodId;
  TimeMs moodAt = 0;
  std::optional<std::string> obstacleId;
  std::optional<std::string> plantId;
  std::optional<TimeMs> plantedAt;
  int64_t waters = 0;
  bool fert = false;
  bool pest = false;
  std::optional<TimeMs> shooUntil;
  bool shooYieldPenalty = false;

  PlotSlot() = default;
  PlotSlot(SlotType type, std::string soilId, std::string moodId, TimeMs moodAt,
           std::optional<std::string> obstacleId = std::nullopt,
           std::optional<std::string> plantId = std::nullopt,
           std::optional<TimeMs> plantedAt = std::nullopt);

  struct PlantArgs {
    std::string soilId;
    std::string moodId;
    TimeMs moodAt = 0;
    std::string plantId;
    TimeMs plantedAt = 0;
    int64_t waters = 0;
    bool fert = false;
    bool pest = false;
    std::optional<TimeMs> shooUntil;
    bool shooYieldPenalty = false;
  };
  // A planted plot: PlotSlot::plant({.soilId = ..., .moodId = ..., .moodAt = ..., .plantId = ...,
  // .plantedAt = ...}).
  static PlotSlot plant(PlantArgs args);

  bool operator==(const PlotSlot&) const = default;
};

// Three bags of id → count; a bag never holds a count below 1.
struct Inventory {
  OrderedMap<int64_t> stock;   // crops and seeds by plant id
  OrderedMap<int64_t> items;   // tools by tool id
  OrderedMap<int64_t> pantry;  // finished dishes by recipe id

  bool operator==(const Inventory&) const = default;
};

// One guest waiting at the kitchen counter.
struct Customer {
  std::string id;
  std::string face;
  std::string name;
  std::string recipeId;
  int64_t qty = 1;
  int64_t pay = 0;
  TimeMs arrivedAt = 0;
  TimeMs leavesAt = 0;

  bool operator==(const Customer&) const = default;
};

// One dish cooking on a burner.
struct BurnerJob {
  std::string recipeId;
  TimeMs startedAt = 0;
  TimeMs readyAt = 0;
  bool notified = false;
  std::optional<bool> succeeded;  // none until the outcome is decided

  bool operator==(const BurnerJob&) const = default;
};

struct KitchenCounter {
  std::vector<Customer> customers;  // oldest first
  TimeMs nextAt = 0;                // next arrival check

  bool operator==(const KitchenCounter&) const = default;
};

struct KitchenState {
  // One entry per burner, none = idle; never empty.
  std::vector<std::optional<BurnerJob>> burners{std::nullopt, std::nullopt};
  KitchenCounter counter;

  bool operator==(const KitchenState&) const = default;
};

struct WeatherState {
  std::string id;
  TimeMs since = 0;
  TimeMs nextAt = 0;
  std::vector<std::string> forecast;  // next first

  bool operator==(const WeatherState&) const = default;
};

// The active quest.
struct QuestState {
  std::string type;  // "harvest", "harvest_any", "sell", "dig", "water", "cook" or "serve"
  std::optional<std::string> plantId;
  int64_t need = 0;
  int64_t reward = 0;
  int64_t xpReward = 0;  // below 1: scaled from `need` on completion
  std::string label;
  int64_t progress = 0;
  std::string id;  // type + "-" + time of rolling

  bool operator==(const QuestState&) const = default;
};

// Lifetime counters.
struct GameStats {
  int64_t watered = 0;
  int64_t pestsCleared = 0;
  int64_t sold = 0;
  int64_t cooked = 0;
  int64_t burned = 0;
  int64_t served = 0;
  int64_t leftHungry = 0;

  bool operator==(const GameStats&) const = default;
};

// The single mutable, persisted game record. Field names are the save file's keys.
struct GameState {
  int64_t credits = 0;
  std::vector<PlotSlot> slots;  // row-major, 8 per row; 24 or 32 plots
  Inventory inventory;
  int64_t harvested = 0;
  std::optional<int64_t> farmXp;  // none: derived from `harvested` on first use
  int64_t dug = 0;
  KitchenState kitchen;
  WeatherState weather;
  std::optional<QuestState> quest;  // none while the next quest cools down
  GameStats stats;
  TimeMs lastPestCheck = 0;
  OrderedMap<int64_t> upgrades;  // upgrade id → tier ≥ 1
  int64_t kitchenRep = 0;
  TimeMs lastActiveAt = 0;
  TimeMs questReadyAt = 0;

  bool operator==(const GameState&) const = default;
};

// ---- Result records ----

// What a rule reports to the command layer: a message to log on success, an error otherwise.
struct ActionResult {
  bool ok = false;
  std::optional<std::string> message;  // set when ok
  std::optional<std::string> error;    // set when not ok

  static ActionResult success(std::string message);
  static ActionResult failure(std::string error);
};

// An ActionResult with the figures a rule's caller goes on with (what was sold, whether a dish
// burned, ...). `details` holds its defaults when the action failed.
template <typename Details>
struct ResultWith : ActionResult {
  Details details{};

  ResultWith() = default;
  // A failure, or a success whose details are filled in afterwards, converts implicitly.
  ResultWith(ActionResult outcome, Details d = {})  // NOLINT(google-explicit-constructor)
      : ActionResult(std::move(outcome)), details(std::move(d)) {}

  static ResultWith success(std::string message, Details d) {
    return {ActionResult::success(std::move(message)), std::move(d)};
  }
};

struct GameLogLine {
  std::string text;
  std::string kind;  // one of the log kinds: cmd, dim, system, success, warning, error

  bool operator==(const GameLogLine&) const = default;
};

struct BatchLogs {
  std::vector<GameLogLine> lines;
  int64_t watered = 0;
  int64_t harvestedUnits = 0;
  std::vector<std::string> harvestedIds;  // one per harvested plot
};

struct QuestEvent {
  std::string kind;  // harvest, sell, water, cook, dig, serve
  std::optional<std::vector<std::string>> harvestedIds;
  std::optional<std::string> plantId;
  std::optional<int64_t> count;
};

struct HarvestXpResult {
  int64_t xp = 0;
  bool leveledUp = false;
  int64_t level = 1;
};

struct XpProgress {
  int64_t level = 1;
  int64_t into = 0;
  int64_t need = 0;
  bool maxed = false;
};

struct UpgradeBuyResult {
  bool ok = false;
  std::optional<std::string> error;
  std::optional<std::string> message;
};

struct ClaimReadyResult {
  int64_t claimed = 0;   // good dishes
  bool emptied = false;  // a burner was emptied: a dish claimed or tossed, or a broken job cleared
  std::vector<GameLogLine> lines;
};

struct WeatherDef;  // content table row

struct WeatherRotateResult {
  const WeatherDef* changedTo = nullptr;  // set only when the weather id changed
  std::vector<GameLogLine> lines;
};

struct SlotArg {
  int64_t index = -1;  // 0-based, -1 when invalid
  std::optional<std::string> error;
};

}  // namespace hedgeloom
