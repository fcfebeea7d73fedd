// SPDX-License-Identifier: GPL-3.0-or-later
// The names behind the emoji: a lexicon from the content tables and the message catalog, and the
// context that decides which of several meanings of one emoji a line means.
#include "present/spoken_text.h"

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_map>

#include "core/content/items.h"
#include "core/content/plants.h"
#include "core/content/recipes.h"
#include "core/content/soils.h"
#include "core/content/upgrades.h"
#include "core/content/weather.h"
#include "core/l10n/entity_catalog.h"
#include "core/l10n/l10n.h"
#include "core/l10n/messages.h"

namespace hedgeloom {

// Pictographs and what only shapes them: a listener hears "carrot emoji" for each, not the word.
bool isEmojiPart(char32_t cp) {
  return (cp >= 0x1F000 && cp <= 0x1FAFF)      // pictographs, flags, skin tones
         || (cp >= 0x2300 && cp <= 0x23FF)     // watch, hourglass, alarm clock
         || (cp >= 0x2600 && cp <= 0x27BF)     // weather symbols, dingbats
         || (cp >= 0x2B00 && cp <= 0x2BFF)     // stars, squares, circles
         || (cp >= 0xFE00 && cp <= 0xFE0F)     // variation selectors
         || cp == 0x200D                       // zero-width joiner
         || cp == 0x20E3                       // keycap
         || (cp >= 0xE0000 && cp <= 0xE007F);  // tags
}

namespace {

// What an emoji can stand for, in the order a line without other hints means them.
enum class Kind { plant, item, marker, recipe, obstacle, soil, mood, weather, upgrade };

struct Meaning {
  Kind kind;
  std::string name;
  int64_t level = 0;  // the farmer level from which crops and dishes come into play
};

struct Lexicon {
  std::unordered_map<std::string, std::vector<Meaning>> byEmoji;  // keyed without selectors
  std::vector<std::string> dishCues;  // the words right before a dish's emoji in the catalog
};

// The length of the UTF-8 sequence that starts with `lead` (1 for a stray byte).
size_t sequenceLength(unsigned char lead) {
  if (lead >= 0xF0 && lead < 0xF8) return 4;
  if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
  if (lead >= 0xC0) return 2;
  return 1;
}

// The code point at `at` and its length in bytes.
std::pair<char32_t, size_t> decodeAt(std::string_view text, size_t at) {
  const size_t length =
      std::min(sequenceLength(static_cast<unsigned char>(text[at])), text.size() - at);
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[at + i]); };
  switch (length) {
    case 2:
      return {((byte(0) & 0x1Fu) << 6) | (byte(1) & 0x3Fu), 2};
    case 3:
      return {((byte(0) & 0x0Fu) << 12) | ((byte(1) & 0x3Fu) << 6) | (byte(2) & 0x3Fu), 3};
    case 4:
      return {((byte(0) & 0x07u) << 18) | ((byte(1) & 0x3Fu) << 12) | ((byte(2) & 0x3Fu) << 6) |
                  (byte(3) & 0x3Fu),
              4};
    default:
      return {byte(0), 1};
  }
}

// Code points that shape the pictograph before them rather than stand alone.
bool shapesPrevious(char32_t cp) {
  return (cp >= 0xFE00 && cp <= 0xFE0F) || (cp >= 0x1F3FB && cp <= 0x1F3FF) || cp == 0x20E3 ||
         (cp >= 0xE0020 && cp <= 0xE007F);
}

// `emoji` without its variation selectors, so "☘️" and "☘" meet one entry.
std::string lexiconKey(std::string_view emoji) {
  std::string key;
  for (size_t at = 0; at < emoji.size();) {
    const auto [cp, length] = decodeAt(emoji, at);
    if (!(cp >= 0xFE00 && cp <= 0xFE0F)) key += emoji.substr(at, length);
    at += length;
  }
  return key;
}

std::string lowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

Lexicon buildLexicon() {
  Lexicon lexicon;
  const auto add = [&](const std::string& emoji, Kind kind, std::string name, int64_t level = 0) {
    if (emoji.empty() || name.empty()) return;
    lexicon.byEmoji[lexiconKey(emoji)].push_back({kind, std::move(name), level});
  };
  for (const auto& [id, plant] : plants()) {
    add(plant.emoji, Kind::plant, plantName(id), plant.unlockLevel);
  }
  for (const auto& [id, recipe] : recipes()) {
    add(recipe.emoji, Kind::recipe, recipeName(id), recipe.level);
  }
  for (const auto& [id, item] : items()) add(item.emoji, Kind::item, itemName(id));
  for (const auto& [id, upgrade] : upgrades()) add(upgrade.emoji, Kind::upgrade, upgradeName(id));
  for (const auto& [id, soil] : soilDefs()) add(soil.emoji, Kind::soil, soilName(id));
  for (const auto& [id, mood] : soilMoods()) add(mood.emoji, Kind::mood, moodName(id));
  for (const auto& [id, obstacle] : obstacles()) {
    add(obstacle.emoji, Kind::obstacle, obstacleName(id));
  }
  for (const auto& [id, weather] : weatherDefs()) {
    add(weather.emoji, Kind::weather, weatherName(id));
  }
  // The markers a plot's line ends with, and the lock of rows not yet open.
  // clang-format off
  const std::pair<const char*, const char*> markers[] = {
      {"🐛", "a11y_plot_pests"},
      {"✋", "a11y_mark_shooing"},
      {"🧴", "a11y_mark_fert"},
      {"🤝", "a11y_mark_companion"},
      {"🐝", "a11y_mark_bees"},
      {"🔒", "a11y_locked"},
  };
  // clang-format on
  for (const auto& [emoji, key] : markers) add(emoji, Kind::marker, msg(key));
  // A dish's emoji follows these words in the lines that name no dish beside it ("got 🥣×1").
  for (const char* key : {"served", "customer_left", "need_dish", "recipe_blurb"}) {
    const std::string templ = L10n::m().raw(key);
    const size_t at = templ.find("{emoji}");
    if (at == std::string::npos) continue;
    std::string_view before = std::string_view(templ).substr(0, at);
    while (before.ends_with(' ')) before.remove_suffix(1);
    const size_t space = before.rfind(' ');
    const std::string_view word =
        space == std::string_view::npos ? before : before.substr(space + 1);
    if (!word.empty()) lexicon.dishCues.push_back(lowerAscii(word));
  }
  return lexicon;
}

// The lexicon of the current language, made when first asked for.
const Lexicon& lexicon() {
  static std::array<std::optional<Lexicon>, 2> byLang;
  std::optional<Lexicon>& slot = byLang[static_cast<size_t>(L10n::lang())];
  if (!slot) slot = buildLexicon();
  return *slot;
}

// The end of the emoji sequence that starts at `at`.
size_t sequenceEnd(std::string_view text, size_t at) {
  at += decodeAt(text, at).second;
  while (at < text.size()) {
    const auto [cp, length] = decodeAt(text, at);
    if (shapesPrevious(cp)) {
      at += length;
    } else if (cp == 0x200D) {
      at += length;
      if (at < text.size()) at += decodeAt(text, at).second;
    } else if (cp >= 0x1F1E6 && cp <= 0x1F1FF) {
      at += length;  // the second letter of a flag
      break;
    } else {
      break;
    }
  }
  return at;
}

bool startsEmoji(std::string_view text, size_t at) {
  return at < text.size() && isEmojiPart(decodeAt(text, at).first);
}

// The word right before byte `at`, without the spaces between.
std::string_view wordBefore(std::string_view text, size_t at) {
  size_t end = at;
  while (end > 0 && text[end - 1] == ' ') --end;
  size_t start = end;
  while (start > 0 && text[start - 1] != ' ' && text[start - 1] != '\n') --start;
  return text.substr(start, end - start);
}

// The rest of the part of the line that starts at `at`: up to the next separator or line break.
std::string_view partAfter(std::string_view text, size_t at) {
  const std::string_view rest = text.substr(at);
  return rest.substr(0, std::min(rest.find(" · "), rest.find('\n')));
}

std::string joinedWithOr(const std::vector<std::string>& names) {
  std::string said = names.front();
  for (size_t i = 1; i < names.size(); ++i) said = msg("a11y_or", {{"a", said}, {"b", names[i]}});
  return said;
}

// What one emoji of `text` is said as, from its meanings and the words around it.
std::string sayEmoji(std::string_view text, size_t from, size_t to, bool inRun, int64_t level,
                     const Lexicon& words) {
  const auto found = words.byEmoji.find(lexiconKey(text.substr(from, to - from)));
  if (found == words.byEmoji.end()) return {};
  const std::vector<Meaning>& meanings = found->second;
  // The name said right beside it already: "🥕 Carrot", "pests 🐛", "🌱 grass ×6".
  const std::string after = lowerAscii(partAfter(text, to));
  const std::string before = lowerAscii(wordBefore(text, from));
  for (const Meaning& meaning : meanings) {
    const std::string name = lowerAscii(meaning.name);
    if (after.find(name) != std::string::npos || before == name) return {};
  }
  const bool dish =
      std::find(words.dishCues.begin(), words.dishCues.end(), before) != words.dishCues.end();
  std::vector<Kind> order;
  if (inRun) {
    order = {Kind::marker, Kind::soil, Kind::mood};
  } else if (dish) {
    order = {Kind::recipe};
  }
  // An upgrade's emoji is never said for itself: every line about an upgrade names it, and its
  // emoji doubles as a customer's face and a notice's decoration.
  for (const Kind kind : {Kind::plant, Kind::item, Kind::marker, Kind::recipe, Kind::obstacle,
                          Kind::soil, Kind::mood, Kind::weather}) {
    order.push_back(kind);
  }
  for (const Kind kind : order) {
    std::vector<std::string> open;
    std::vector<std::string> all;
    for (const Meaning& meaning : meanings) {
      if (meaning.kind != kind) continue;
      all.push_back(meaning.name);
      if (meaning.level <= level) open.push_back(meaning.name);
    }
    if (!all.empty()) return joinedWithOr(open.empty() ? all : open);
  }
  return {};
}

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

}  // namespace

std::vector<SpokenEmoji> spokenEmoji(std::string_view text, int64_t level) {
  const Lexicon& words = lexicon();
  std::vector<SpokenEmoji> out;
  for (size_t at = 0; at < text.size();) {
    if (!startsEmoji(text, at)) {
      at += decodeAt(text, at).second;
      continue;
    }
    const size_t end = sequenceEnd(text, at);
    // Markers run together without spaces: "🐛🧴🟫🟢" after a plot's status.
    const bool inRun = startsEmoji(text, end) || (!out.empty() && out.back().to == at);
    out.push_back({at, end, sayEmoji(text, at, end, inRun, level, words)});
    at = end;
  }
  return out;
}

std::string spokenText(std::string_view text, int64_t level) {
  std::string kept;
  kept.reserve(text.size());
  size_t at = 0;
  const std::vector<SpokenEmoji> emoji = spokenEmoji(text, level);
  for (size_t i = 0; i < emoji.size(); ++i) {
    const SpokenEmoji& e = emoji[i];
    kept += text.substr(at, e.from - at);
    at = e.to;
    if (e.said.empty()) continue;
    // A run of markers is a list; a name stands apart from a number glued to its emoji.
    const bool listed =
        (i > 0 && emoji[i - 1].to == e.from) || (i + 1 < emoji.size() && emoji[i + 1].from == e.to);
    kept += listed ? ", " : " ";
    kept += e.said;
    kept += ' ';
  }
  kept += text.substr(at);
  replaceAll(kept, " · ", ", ");
  replaceAll(kept, "\n", " ");
  // One space between words, none at the ends or before a comma.
  std::string out;
  for (const char c : kept) {
    if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
    if (c == ',' && !out.empty() && out.back() == ' ') out.pop_back();
    if (c == ',' && !out.empty() && out.back() == ',') continue;
    out += c;
  }
  // A separator left at the end by a removed pictograph.
  for (bool trimmed = true; trimmed;) {
    trimmed = false;
    for (const std::string_view tail : {" ", ",", "·"}) {
      if (out.ends_with(tail)) {
        out.erase(out.size() - tail.size());
        trimmed = true;
      }
    }
  }
  // A separator left at the start by a removed pictograph.
  while (!out.empty() && (out.front() == ',' || out.front() == ' ')) out.erase(0, 1);
  return out;
}

}  // namespace hedgeloom
