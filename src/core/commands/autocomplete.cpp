// SPDX-License-Identifier: GPL-3.0-or-later
// Tab completion of command words, first arguments and the items of the shop and tools words.
#include <array>

#include "core/commands/router.h"
#include "core/content/items.h"
#include "core/content/plants.h"
#include "core/content/recipes.h"
#include "core/content/shops.h"
#include "core/garden/farmer.h"
#include "core/garden/inventory.h"
#include "core/kitchen/cooking.h"
#include "core/l10n/help.h"
#include "core/util/text.h"

namespace hedgeloom {

namespace {

constexpr std::array<std::string_view, 2> kLangCodes = {"en", "pl"};

bool isOneOf(std::string_view word, std::initializer_list<std::string_view> words) {
  for (std::string_view w : words) {
    if (w == word) return true;
  }
  return false;
}

// The argument candidates of the first word that start with the typed second piece, and how a
// single match is written back. No row for the word gives no candidates and no completion.
struct ArgumentCompletion {
  std::vector<std::string> matches;
  std::string prefix;       // written before the single match
  bool blankAfter = false;  // a blank follows it
};

std::optional<ArgumentCompletion> argumentCompletion(const GameState& state, std::string_view first,
                                                     std::string_view second) {
  const std::string_view word = CommandRouter::commandWord(toLower(first));
  const std::string lowered = toLower(second);
  ArgumentCompletion out;
  auto keep = [&out](std::string_view candidate, std::string_view typed) {
    if (startsWith(candidate, typed)) out.matches.emplace_back(candidate);
  };

  if (word == "cook") {
    for (const std::string& id : recipeIds()) {
      if (recipeUnlocked(state, id)) keep(id, lowered);
    }
    out.prefix = std::string(first) + " ";
    out.blankAfter = true;
  } else if (word == "zoom") {
    for (int option : kZoomOptions) keep(std::to_string(option), second);
    out.prefix = std::string(first) + " ";
  } else if (word == "lang") {
    for (std::string_view code : kLangCodes) keep(code, lowered);
    out.prefix = "lang ";
  } else if (word == "help") {
    for (std::string_view topic : helpTopicKeys()) keep(topic, lowered);
    out.prefix = "help ";
  } else if (word == "sell") {
    keep("all", lowered);
    for (const std::string& id : plantIds()) {
      if (stockCount(state, id) > 0) keep(id, lowered);
    }
    for (const std::string& id : itemIds()) {
      if (itemCount(state, id) > 0) keep(id, lowered);
    }
    out.prefix = "sell ";
    out.blankAfter = true;
  } else if (word == "plant") {
    // Crops in stock; a beehive in the tools is placed through the same word.
    for (const std::string& id : plantIds()) {
      if (stockCount(state, id) > 0) keep(id, lowered);
    }
    if (itemCount(state, "beehive") > 0) keep("beehive", lowered);
    out.prefix = std::string(first) + " ";
    out.blankAfter = true;
  } else if (word == "buy") {
    for (const auto& [id, entry] : plantShop()) {
      if (plantUnlocked(state, id)) keep(id, lowered);
    }
    for (const auto& [id, entry] : toolShop()) {
      if (itemUnlocked(state, id)) keep(id, lowered);
    }
    out.prefix = "buy ";
    out.blankAfter = true;
  } else {
    return std::nullopt;
  }
  return out;
}

// The candidates after a shop or tools word and its sub-command ("shop buy ", "tools sell "), or
// none for other three-piece lines. Sub-commands are compared as typed, as the commands do.
std::optional<ArgumentCompletion> subCommandCompletion(const GameState& state,
                                                       std::string_view first,
                                                       std::string_view second,
                                                       std::string_view third) {
  const std::string_view word = CommandRouter::commandWord(toLower(first));
  const std::string lowered = toLower(third);
  const bool buying = isOneOf(second, {"buy", "b"});
  ArgumentCompletion out;
  auto keep = [&out, &lowered](std::string_view candidate) {
    if (startsWith(candidate, lowered)) out.matches.emplace_back(candidate);
  };
  out.prefix = std::string(first) + " " + std::string(second) + " ";
  out.blankAfter = true;
  if (word == "shop" && buying) {
    for (const auto& [id, entry] : plantShop()) {
      if (plantUnlocked(state, id)) keep(id);
    }
  } else if (word == "tools" && buying) {
    for (const auto& [id, entry] : toolShop()) {
      if (itemUnlocked(state, id)) keep(id);
    }
  } else if (word == "tools" && isOneOf(second, {"sell", "s"})) {
    // The scrap desk only shows; a tool is scrapped with "sell", so that is the line completed.
    for (const std::string& id : itemIds()) {
      if (itemCount(state, id) > 0) keep(id);
    }
    out.prefix = "sell ";
  } else {
    return std::nullopt;
  }
  return out;
}

std::string joinListing(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& w : words) {
    if (!out.empty()) out += "  ";
    out += w;
  }
  return out;
}

}  // namespace

std::optional<std::string> CommandRouter::autocomplete(std::string_view line) {
  const std::vector<std::string> pieces = splitKeepEdges(line);
  std::vector<std::string> matches;
  std::string prefix;
  bool blankAfter = false;

  if (pieces.size() == 1) {
    const std::string typed = toLower(pieces[0]);
    for (std::string_view word : offeredWords()) {
      if (startsWith(word, typed)) matches.emplace_back(word);
    }
    blankAfter = true;
  } else if (pieces.size() == 2 || pieces.size() == 3) {
    auto completion = pieces.size() == 2
                          ? argumentCompletion(ctx_.state, pieces[0], pieces[1])
                          : subCommandCompletion(ctx_.state, pieces[0], pieces[1], pieces[2]);
    if (!completion) return std::nullopt;
    matches = std::move(completion->matches);
    prefix = std::move(completion->prefix);
    blankAfter = completion->blankAfter;
  } else {
    return std::nullopt;
  }

  if (matches.size() == 1) {
    std::string completed = prefix + matches.front();
    if (blankAfter) completed.push_back(' ');
    return completed;
  }
  // Several candidates are listed, never cycled or cut to a common prefix.
  if (matches.size() > 1) _log(joinListing(matches), LogKind::dim);
  return std::nullopt;
}

}  // namespace hedgeloom
