// SPDX-License-Identifier: GPL-3.0-or-later
// Writing and tolerant reading of the game document.
#include "core/save/game_state_json.h"

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>

#include "core/content/items.h"
#include "core/content/plants.h"
#include "core/content/recipes.h"
#include "core/content/soils.h"
#include "core/content/upgrades.h"
#include "core/content/weather.h"
#include "core/l10n/l10n.h"
#include "core/util/saturating.h"
#include "core/util/text.h"

namespace hedgeloom {

namespace {

// ---- Defaults of the reader ----

// A counter read without a usable "nextAt" checks for its next customer after this long.
constexpr TimeMs kFirstCustomerCheckMs = 40000;
// Ids this version does not know (a newer version's, or junk) are kept in each bag so a newer
// version finds them again, but only this many: a crafted save must not make every later save
// carry thousands of them.
constexpr std::size_t kUnknownIdsKept = 32;

// ---- Value rules ----

// The text rule: a text as it is, any other value as its JSON text.
std::string asText(const Json& value) {
  // A bool, null, array or object becomes its JSON spelling here, so the number 12 reads as "12"
  // and true as "true".
  if (value.is_string()) return value.get<std::string>();
  // The replace handler substitutes bytes that are not valid UTF-8; the default strict handler
  // would throw, and one damaged string would then abort the whole read.
  return value.dump(-1, ' ', /*ensure_ascii=*/false, Json::error_handler_t::replace);
}

// Returns a pointer into `object`, valid only while that object lives and is not changed. Anything
// but an object gives nullptr, so callers can pass a value of the wrong type without checking it
// first. A key stored with JSON null still gives a non-null pointer; absentOrNull covers both
// cases.
const Json* field(const Json& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

bool absentOrNull(const Json* value) {
  return value == nullptr || value->is_null();
}

// Only a missing key takes the fallback directly. A value that is present goes through the integer
// rule, which gives the same fallback when it cannot read a number from it.
int64_t intField(const Json& object, std::string_view key, int64_t fallback) {
  const Json* value = field(object, key);
  return value ? detail::asInt(*value, fallback) : fallback;
}

// Absent or null gives `fallback` without looking further.
int64_t intFieldOr(const Json& object, std::string_view key, int64_t fallback) {
  const Json* value = field(object, key);
  return absentOrNull(value) ? fallback : detail::asInt(*value, fallback);
}

// A count: what intField reads, with a negative one (no rule makes one) repaired to 0.
int64_t countField(const Json& object, std::string_view key, int64_t fallback) {
  // The clamp comes after the fallback is chosen, so it covers both: a stored -5 gives 0, and a
  // stored "7" gives 7.
  return std::max<int64_t>(0, intField(object, key, fallback));
}

// Only a missing or null value takes the fallback. A stored empty text stays empty, and a number
// such as 5 comes back as "5".
std::string textField(const Json& object, std::string_view key, std::string_view fallback) {
  const Json* value = field(object, key);
  return absentOrNull(value) ? std::string(fallback) : asText(*value);
}

// Keeps "no value" apart from an empty text: null and missing give nullopt, while a stored ""
// gives an optional that holds an empty string.
std::optional<std::string> optionalTextField(const Json& object, std::string_view key) {
  const Json* value = field(object, key);
  if (absentOrNull(value)) return std::nullopt;
  return asText(*value);
}

// True only for JSON true.
bool flagField(const Json& object, std::string_view key) {
  const Json* value = field(object, key);
  return value != nullptr && value->is_boolean() && value->get<bool>();
}

// ---- Writing ----

Json bagJson(const OrderedMap<int64_t>& bag) {
  // Starting from an object rather than a default Json matters for an empty bag: it is written as
  // {} and not null. normalizeInventory recognises the current layout by "stock" being an object,
  // so a null there would send it on to the older layouts.
  Json out = Json::object();
  for (const auto& [id, count] : bag) out[id] = count;
  return out;
}

// An unset value is written as an explicit null, so the key stays in the document; the readers
// treat null like a missing key.
template <typename T>
Json optionalJson(const std::optional<T>& value) {
  return value ? Json(*value) : Json(nullptr);
}

Json slotJson(const PlotSlot& slot) {
  // Soil and mood belong to the plot and not to what stands on it, so they are written for every
  // type, empty plots included.
  Json out = Json::object();
  out["type"] = slotTypeName(slot.type);
  out["soilId"] = slot.soilId;
  out["moodId"] = slot.moodId;
  out["moodAt"] = slot.moodAt;
  // Writing "plantId" only for plants is needed for reading back: slotFromJson takes any plot with
  // a non-null "plantId" as a plant, whatever its "type" says.
  if (slot.type == SlotType::plant) {
    out["plantId"] = optionalJson(slot.plantId);
    out["plantedAt"] = optionalJson(slot.plantedAt);
    out["waters"] = slot.waters;
    out["fert"] = slot.fert;
    out["pest"] = slot.pest;
    if (slot.shooUntil) out["shooUntil"] = *slot.shooUntil;
    if (slot.shooYieldPenalty) out["shooYieldPenalty"] = true;
  } else if (slot.type == SlotType::obstacle) {
    out["obstacleId"] = optionalJson(slot.obstacleId);
  }
  return out;
}

Json burnerJson(const std::optional<BurnerJob>& burner) {
  // An idle burner becomes null instead of being skipped, so the burners after it keep their
  // positions; burnerFromJson turns the null back into an idle burner.
  if (!burner) return nullptr;
  Json out = Json::object();
  out["recipeId"] = burner->recipeId;
  out["startedAt"] = burner->startedAt;
  out["readyAt"] = burner->readyAt;
  out["notified"] = burner->notified;
  // Three states are stored: true, false, and null while no outcome is set.
  out["succeeded"] = optionalJson(burner->succeeded);
  return out;
}

Json customerJson(const Customer& customer) {
  Json out = Json::object();
  out["id"] = customer.id;
  out["face"] = customer.face;
  out["name"] = customer.name;
  out["recipeId"] = customer.recipeId;
  out["qty"] = customer.qty;
  out["pay"] = customer.pay;
  out["arrivedAt"] = customer.arrivedAt;
  out["leavesAt"] = customer.leavesAt;
  return out;
}

Json kitchenJson(const KitchenState& kitchen) {
  Json burners = Json::array();
  for (const auto& burner : kitchen.burners) burners.push_back(burnerJson(burner));
  Json customers = Json::array();
  for (const Customer& customer : kitchen.counter.customers) {
    customers.push_back(customerJson(customer));
  }
  Json counter = Json::object();
  counter["customers"] = std::move(customers);
  counter["nextAt"] = kitchen.counter.nextAt;
  Json out = Json::object();
  out["burners"] = std::move(burners);
  out["counter"] = std::move(counter);
  return out;
}

Json weatherJson(const WeatherState& weather) {
  Json out = Json::object();
  out["id"] = weather.id;
  out["since"] = weather.since;
  out["nextAt"] = weather.nextAt;
  // Set up as an array before the loop so that an empty forecast is written as [].
  out["forecast"] = Json::array();
  for (const std::string& id : weather.forecast) out["forecast"].push_back(id);
  return out;
}

Json questJson(const std::optional<QuestState>& quest) {
  if (!quest) return nullptr;
  Json out = Json::object();
  out["type"] = quest->type;
  out["plantId"] = optionalJson(quest->plantId);
  out["need"] = quest->need;
  out["reward"] = quest->reward;
  out["xpReward"] = quest->xpReward;
  out["label"] = quest->label;
  out["progress"] = quest->progress;
  out["id"] = quest->id;
  return out;
}

Json statsJson(const GameStats& stats) {
  Json out = Json::object();
  out["watered"] = stats.watered;
  out["pestsCleared"] = stats.pestsCleared;
  out["sold"] = stats.sold;
  out["cooked"] = stats.cooked;
  out["burned"] = stats.burned;
  out["served"] = stats.served;
  out["leftHungry"] = stats.leftHungry;
  return out;
}

// ---- Reading ----

PlotSlot slotFromJson(const Json& entry, TimeMs now) {
  // A junk entry still yields a plot. Dropping it would shift every later plot and change the
  // count that isUsableGameDocument checks on the next load.
  if (!entry.is_object()) return PlotSlot(SlotType::empty, "loam", "fresh", now);
  const std::string type = textField(entry, "type", "");
  std::string soilId = textField(entry, "soilId", "loam");
  std::string moodId = textField(entry, "moodId", "fresh");
  const TimeMs moodAt = intFieldOr(entry, "moodAt", now);

  // Older saves carry no "type": a plant or obstacle id is enough. A plot naming a crop or an
  // obstacle the game does not know is cleared, since every rule that touches it needs the table
  // row.
  if (type == "plant" || !absentOrNull(field(entry, "plantId"))) {
    // The plant id is looked at before the obstacle id, and it outweighs "type": an entry with
    // both ids, or with type "obstacle" and a non-null "plantId", is handled here.
    std::string plantId = textField(entry, "plantId", "");
    if (findPlant(plantId) == nullptr) {
      // The soil and mood survive when the crop is cleared. Both strings are moved out, which
      // works because each path that moves them returns at once.
      return PlotSlot(SlotType::empty, std::move(soilId), std::move(moodId), moodAt);
    }
    // Missing or null means that no shoo is running. A value that is present but unreadable as an
    // integer becomes time 0, not an unset optional.
    const Json* shooUntil = field(entry, "shooUntil");
    return PlotSlot::plant({
        .soilId = std::move(soilId),
        .moodId = std::move(moodId),
        .moodAt = moodAt,
        .plantId = std::move(plantId),
        .plantedAt = intField(entry, "plantedAt", now),
        .waters = countField(entry, "waters", 0),
        .fert = flagField(entry, "fert"),
        .pest = flagField(entry, "pest"),
        .shooUntil = absentOrNull(shooUntil) ? std::nullopt
                                             : std::optional<TimeMs>(detail::asInt(*shooUntil, 0)),
        .shooYieldPenalty = flagField(entry, "shooYieldPenalty"),
    });
  }
  if (type == "obstacle" || !absentOrNull(field(entry, "obstacleId"))) {
    // An unknown obstacle does not return here but falls through to the empty plot at the end,
    // which keeps its soil and mood.
    std::string obstacleId = textField(entry, "obstacleId", "");
    if (findObstacle(obstacleId) != nullptr) {
      return PlotSlot(SlotType::obstacle, std::move(soilId), std::move(moodId), moodAt,
                      std::move(obstacleId));
    }
  }
  // Also the result for an unrecognised "type" with neither id. The soil and mood ids are passed
  // on as read; they are not checked against their tables here.
  return PlotSlot(SlotType::empty, std::move(soilId), std::move(moodId), moodAt);
}

// The shape shared by the table look-ups (findPlant, findItem, findRecipe, findUpgrade): a pointer
// to the row, or nullptr for an unknown id. It lets one copyBag serve every bag, with Def deduced
// from the function passed in.
template <class Def>
using FindDef = const Def* (*)(std::string_view);

// Every value by the integer rule; counts below 1 are dropped; insertion order is kept. Ids that
// `find` does not know beyond the first kUnknownIdsKept are dropped.
template <class Def>
OrderedMap<int64_t> copyBag(const Json& bag, FindDef<Def> find) {
  OrderedMap<int64_t> out;
  if (!bag.is_object()) return out;
  std::size_t unknown = 0;
  for (const auto& [id, value] : bag.items()) {
    // The count is tested before the id, so an unknown id with a count of 0 does not use up the
    // allowance.
    const int64_t count = detail::asInt(value, 0);
    if (count < 1) continue;
    // `unknown` goes up only when the look-up fails, because && stops at a known id. With 40
    // unknown ids of positive count, the first 32 are kept and the last 8 dropped, while known ids
    // among or after them are still copied.
    if (find(id) == nullptr && ++unknown > kUnknownIdsKept) continue;
    out[id] = count;
  }
  return out;
}

WeatherState weatherFromJson(const Json* weather, TimeMs now) {
  // A weather read without a usable "nextAt" changes one period from now.
  WeatherState out{.id = "clear", .since = now, .nextAt = now + kWeatherPeriodMs, .forecast = {}};
  if (weather == nullptr || !weather->is_object()) return out;
  // The current weather id is kept even when it is unknown and is left to the repair step;
  // forecast entries, by contrast, are checked below and unknown ones are skipped.
  out.id = textField(*weather, "id", "clear");
  out.since = intField(*weather, "since", now);
  out.nextAt = intField(*weather, "nextAt", now + kWeatherPeriodMs);
  const Json* forecast = field(*weather, "forecast");
  if (forecast != nullptr && forecast->is_array()) {
    for (const Json& entry : *forecast) {
      std::string id = asText(entry);
      if (findWeather(id) != nullptr) out.forecast.push_back(std::move(id));
    }
  }
  return out;
}

std::optional<QuestState> questFromJson(const Json* quest, TimeMs now) {
  // Covers the null that questJson writes for "no quest" as well as a missing or malformed one.
  if (quest == nullptr || !quest->is_object()) return std::nullopt;
  // `need` is at least 1 while the other numbers may be 0: a stored need of 0 or -3 reads as 1.
  // The type and plant id are not checked against anything here.
  return QuestState{
      .type = textField(*quest, "type", ""),
      .plantId = optionalTextField(*quest, "plantId"),
      .need = std::max<int64_t>(1, intField(*quest, "need", 1)),
      .reward = countField(*quest, "reward", 0),
      .xpReward = countField(*quest, "xpReward", 0),
      .label = textField(*quest, "label", ""),
      .progress = countField(*quest, "progress", 0),
      .id = textField(*quest, "id", "quest-" + std::to_string(now)),
  };
}

// Idle for anything but an object naming a known dish.
std::optional<BurnerJob> burnerFromJson(const Json& entry, TimeMs now) {
  if (!entry.is_object()) return std::nullopt;
  std::string recipeId = textField(entry, "recipeId", "");
  if (findRecipe(recipeId) == nullptr) return std::nullopt;
  // Only a JSON boolean sets an outcome. Null, a missing key or a value such as 1 leaves it unset,
  // so a damaged field is not mistaken for a failed dish.
  const Json* succeeded = field(entry, "succeeded");
  // Both times fall back to `now`, so a job without a readable "readyAt" has a ready time equal to
  // the moment of loading.
  return BurnerJob{
      .recipeId = std::move(recipeId),
      .startedAt = intField(entry, "startedAt", now),
      .readyAt = intField(entry, "readyAt", now),
      .notified = flagField(entry, "notified"),
      .succeeded = succeeded != nullptr && succeeded->is_boolean()
                       ? std::optional<bool>(succeeded->get<bool>())
                       : std::nullopt,
  };
}

Customer customerFromJson(const Json& entry, TimeMs now) {
  // The caller has already checked that the recipe is known. A guest orders at least one dish, and
  // one without a readable "leavesAt" gets `now` as the leaving time.
  return Customer{
      .id = textField(entry, "id", "c-" + std::to_string(now)),
      .face = textField(entry, "face", "🧑"),
      .name = textField(entry, "name", msg("customer_guest")),
      .recipeId = textField(entry, "recipeId", ""),
      .qty = std::max<int64_t>(1, intField(entry, "qty", 1)),
      .pay = countField(entry, "pay", 0),
      .arrivedAt = intField(entry, "arrivedAt", now),
      .leavesAt = intField(entry, "leavesAt", now),
  };
}

KitchenState kitchenFromJson(const Json* kitchen, TimeMs now) {
  // Starts from the default kitchen, so a missing or malformed part of the document leaves the
  // default for that part instead of failing the load.
  KitchenState out;
  out.counter.nextAt = now + kFirstCustomerCheckMs;
  if (kitchen == nullptr || !kitchen->is_object()) return out;

  const Json* burners = field(*kitchen, "burners");
  // An empty list counts as no list: the default burners stay, so a stored [] does not by itself
  // replace them.
  if (burners != nullptr && burners->is_array() && !burners->empty()) {
    // Without this the stored burners would be appended after the default ones. Each entry then
    // gives exactly one burner, idle if unusable, so positions match the document.
    out.burners.clear();
    for (const Json& entry : *burners) out.burners.push_back(burnerFromJson(entry, now));
  }

  const Json* counter = field(*kitchen, "counter");
  if (counter != nullptr && counter->is_object()) {
    // A stored time is taken as it is, even one in the past; only a missing or unreadable one is
    // replaced by the delay from now.
    out.counter.nextAt = intField(*counter, "nextAt", now + kFirstCustomerCheckMs);
    const Json* customers = field(*counter, "customers");
    if (customers != nullptr && customers->is_array()) {
      // A guest ordering a dish the game does not know could never be served: left out.
      for (const Json& entry : *customers) {
        if (entry.is_object() && findRecipe(textField(entry, "recipeId", "")) != nullptr) {
          out.counter.customers.push_back(customerFromJson(entry, now));
        }
      }
    }
  }
  return out;
}

GameStats statsFromJson(const Json* stats) {
  if (stats == nullptr || !stats->is_object()) return {};
  return GameStats{
      .watered = countField(*stats, "watered", 0),
      .pestsCleared = countField(*stats, "pestsCleared", 0),
      .sold = countField(*stats, "sold", 0),
      .cooked = countField(*stats, "cooked", 0),
      .burned = countField(*stats, "burned", 0),
      .served = countField(*stats, "served", 0),
      .leftHungry = countField(*stats, "leftHungry", 0),
  };
}

}  // namespace

int64_t detail::asInt(const Json& value, int64_t fallback) {
  // is_number_integer is true for unsigned values as well, so these are excluded here and
  // range-checked below; the library's parser stores non-negative integers as unsigned.
  if (value.is_number_integer() && !value.is_number_unsigned()) return value.get<int64_t>();
  if (value.is_number_unsigned()) {
    const uint64_t u = value.get<uint64_t>();
    // Values above the int64_t maximum would not survive the cast, so 9223372036854775808 gives
    // the fallback while 9223372036854775807 is kept.
    return u <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) ? static_cast<int64_t>(u)
                                                                           : fallback;
  }
  if (value.is_number_float()) {
    // Only numbers that fit are truncated; converting any other double is undefined.
    const double d = value.get<double>();
    constexpr double kLimit = 9223372036854775808.0;  // 2^63
    // The bound is 2^63 because the int64_t maximum has no exact double; hence the strict
    // comparison. 3.9 gives 3, -3.9 gives -3 and 1e30 gives the fallback. NaN fails both
    // comparisons and also falls back.
    return d > -kLimit && d < kLimit ? static_cast<int64_t>(d) : fallback;
  }
  // Strings are trimmed first, so " 12 " reads as 12. Booleans, null, arrays and objects arrive as
  // their JSON text, which is no decimal integer, and end at the fallback.
  return parseInt(trim(asText(value))).value_or(fallback);
}

Json serializeGameState(const GameState& state) {
  Json slots = Json::array();
  // One entry per plot, in order. parseState accepts only 24 or 32 entries, so a state with any
  // other number of plots would produce a document that cannot be loaded again.
  for (const PlotSlot& slot : state.slots) slots.push_back(slotJson(slot));
  Json inventory = Json::object();
  inventory["stock"] = bagJson(state.inventory.stock);
  inventory["items"] = bagJson(state.inventory.items);
  inventory["pantry"] = bagJson(state.inventory.pantry);

  Json doc = Json::object();
  // Keys keep the order in which they are first assigned, so the order of these statements is the
  // order in the saved document.
  doc["credits"] = state.credits;
  doc["slots"] = std::move(slots);
  doc["inventory"] = std::move(inventory);
  doc["harvested"] = state.harvested;
  // Null keeps unset experience distinct from an experience of 0 when the document is read back.
  doc["farmXp"] = optionalJson(state.farmXp);
  doc["dug"] = state.dug;
  doc["kitchen"] = kitchenJson(state.kitchen);
  doc["weather"] = weatherJson(state.weather);
  doc["quest"] = questJson(state.quest);
  doc["stats"] = statsJson(state.stats);
  doc["lastPestCheck"] = state.lastPestCheck;
  doc["upgrades"] = bagJson(state.upgrades);
  doc["kitchenRep"] = state.kitchenRep;
  doc["lastActiveAt"] = state.lastActiveAt;
  doc["questReadyAt"] = state.questReadyAt;
  return doc;
}

bool isUsableGameDocument(const Json& doc) {
  // `field` gives nullptr for anything but an object, so that case needs no test of its own. Only
  // the number of entries is checked; their contents are left to slotFromJson.
  const Json* slots = field(doc, "slots");
  return slots != nullptr && slots->is_array() && (slots->size() == 24 || slots->size() == 32);
}

Inventory normalizeInventory(const Json& inventory) {
  Inventory out;
  if (!inventory.is_object()) return out;
  const Json* stock = field(inventory, "stock");
  const Json* items = field(inventory, "items");
  const Json* pantry = field(inventory, "pantry");

  // The layouts are tried from newest to oldest, and an object under "stock" decides for the
  // current one, even if "seeds" or "crops" are present too. Those are then ignored.
  if (stock != nullptr && stock->is_object()) {
    out.stock = copyBag(*stock, &findPlant);
    if (items != nullptr) out.items = copyBag(*items, &findItem);
    if (pantry != nullptr) out.pantry = copyBag(*pantry, &findRecipe);
    return out;
  }

  const Json* seeds = field(inventory, "seeds");
  const Json* crops = field(inventory, "crops");
  if (seeds != nullptr || crops != nullptr || items != nullptr) {
    // Split layout: seeds and crops of a plant become one stock count.
    if (items != nullptr) out.items = copyBag(*items, &findItem);
    if (pantry != nullptr) out.pantry = copyBag(*pantry, &findRecipe);
    // Walks the game's own plants rather than the stored keys, so the stock comes out in table
    // order and unknown plant ids in seeds or crops are not carried over.
    for (const std::string& id : plantIds()) {
      const int64_t seedCount = seeds != nullptr ? intField(*seeds, id, 0) : 0;
      const int64_t cropCount = crops != nullptr ? intField(*crops, id, 0) : 0;
      // Adding 3 seeds and 2 crops gives a stock of 5. The parts are not clamped beforehand, so -1
      // and 4 give 3; huge counts stop at the limit instead of overflowing.
      const int64_t total = saturatingAdd(seedCount, cropCount);
      if (total > 0) out.stock[id] = total;
    }
    return out;
  }

  // Flat layout: one map of everything; only plant and tool ids are kept.
  for (const auto& [id, value] : inventory.items()) {
    const int64_t count = detail::asInt(value, 0);
    if (count < 1) continue;
    // Each id goes into one bag at most, with plants tried before items. The pantry stays empty
    // for this layout.
    if (findPlant(id) != nullptr) {
      out.stock[id] = count;
    } else if (findItem(id) != nullptr) {
      out.items[id] = count;
    }
  }
  return out;
}

std::optional<GameState> parseState(const Json& doc, TimeMs now) {
  // The only way this function gives no state; every problem after this point is handled by a
  // default, a clamp or by leaving the entry out.
  if (!isUsableGameDocument(doc)) return std::nullopt;

  GameState state;
  // Money and experience below 0 come from no rule (a crafted or damaged file): repaired to 0.
  state.credits = countField(doc, "credits", 0);
  // Dereferencing the look-up relies on the check at the top, which has established that "slots"
  // exists and is an array.
  for (const Json& entry : *field(doc, "slots")) state.slots.push_back(slotFromJson(entry, now));
  const Json* inventory = field(doc, "inventory");
  // A missing inventory is passed as a null Json, which normalizeInventory turns into three empty
  // bags.
  state.inventory = normalizeInventory(inventory ? *inventory : Json());
  state.harvested = countField(doc, "harvested", 0);
  const Json* farmXp = field(doc, "farmXp");
  // Missing or null leaves the optional unset, whereas a value that is present but unreadable or
  // negative sets it to 0.
  if (!absentOrNull(farmXp)) state.farmXp = std::max<int64_t>(0, detail::asInt(*farmXp, 0));
  state.dug = countField(doc, "dug", 0);
  state.kitchen = kitchenFromJson(field(doc, "kitchen"), now);
  state.weather = weatherFromJson(field(doc, "weather"), now);
  state.quest = questFromJson(field(doc, "quest"), now);
  state.stats = statsFromJson(field(doc, "stats"));
  state.lastPestCheck = intField(doc, "lastPestCheck", now);
  const Json* upgrades = field(doc, "upgrades");
  if (upgrades != nullptr) state.upgrades = copyBag(*upgrades, &findUpgrade);
  // Unlike the plain counts, this one is also capped from above, at kCounterMax.
  state.kitchenRep = std::clamp<int64_t>(intField(doc, "kitchenRep", 0), 0, kCounterMax);
  state.lastActiveAt = intFieldOr(doc, "lastActiveAt", now);
  // The fallback is 0 and not `now`, unlike the other times read here.
  state.questReadyAt = intField(doc, "questReadyAt", 0);
  return state;
}

}  // namespace hedgeloom
