// SPDX-License-Identifier: GPL-3.0-or-later
// Every text of the game that could give it away while it hides, for tests that look at what a
// colleague, a desktop or a screen reader can find meanwhile.
#pragma once

#include <QChar>
#include <QString>
#include <cctype>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/l10n/entity_catalog.h"
#include "core/l10n/help.h"
#include "core/l10n/messages.h"

namespace hedgeloom::testing {

// The pieces of `templ` between its placeholders.
inline std::vector<std::string> literalPieces(std::string_view templ) {
  std::vector<std::string> pieces;
  std::string piece;
  bool inside = false;
  for (char c : templ) {
    if (c == '{') {
      inside = true;
      pieces.push_back(std::exchange(piece, {}));
    } else if (c == '}' && inside) {
      inside = false;
    } else if (!inside) {
      piece += c;
    }
  }
  pieces.push_back(piece);
  return pieces;
}

// Whether `text` has at least `n` letters.
inline bool hasLetters(const std::string& text, int n) {
  int letters = 0;
  for (unsigned char c : text) letters += std::isalpha(c) || c >= 0x80;
  return letters >= n;
}

// Every text of the game that could give it away: the catalog's messages and help pages in both
// languages (their fixed phrases and longer words), every name of the content tables, the
// customers' names and the game's own name.
inline std::set<std::string> gameWords() {
  std::set<std::string> words = {"Hedgeloom", "hedgeloom", "Rye",  "Moss", "Pip",  "Nell", "Ash",
                                 "Bram",      "Cora",      "Jude", "Wren", "Oat",  "Sage", "Finn",
                                 "Lark",      "Dove",      "Reed", "Mira", "Cole", "Tess"};
  auto addText = [&](std::string_view text) {
    for (std::string piece : literalPieces(text)) {
      // Trimmed of the blanks and dots that join pieces.
      const auto first = piece.find_first_not_of(" ·:—-()|,.");
      const auto last = piece.find_last_not_of(" ·:—-()|,.");
      if (first == std::string::npos) continue;
      piece = piece.substr(first, last - first + 1);
      // A lone short word ("free", "total") is any program's; a phrase or a longer word is the
      // game's.
      const bool phrase = piece.find(' ') != std::string::npos;
      if (hasLetters(piece, phrase ? 5 : 6)) words.insert(piece);
    }
  };
  for (auto messages : {englishMessages(), polishMessages()}) {
    for (const MessageEntry& entry : messages) addText(entry.text);
  }
  for (AppLang lang : {AppLang::en, AppLang::pl}) {
    std::vector<std::string_view> topics(helpTopicKeys().begin(), helpTopicKeys().end());
    topics.push_back("overview");
    topics.push_back("stealth");
    for (std::string_view topic : topics) {
      for (const GameLogLine& line : helpTopic(lang, topic, XpProgress{})) addText(line.text);
    }
    const EntityCatalog& catalog = EntityCatalog::forLang(lang);
    for (const TextTable* table :
         {&catalog.plantNames, &catalog.recipeNames, &catalog.itemNames, &catalog.upgradeNames,
          &catalog.soilNames, &catalog.moodNames, &catalog.obstacleNames, &catalog.weatherNames,
          &catalog.weatherBlurbs, &catalog.soilBlurbs, &catalog.moodBlurbs, &catalog.itemBlurbs,
          &catalog.upgradeBlurbs, &catalog.recipeFlavorBlurbs}) {
      for (const auto& [id, text] : *table) {
        words.insert(std::string(text));
        if (id.size() >= 4) words.insert(std::string(id));
      }
    }
  }
  return words;
}

// The first game word in `text`, or empty; also any emoji or symbol (the game's pictures).
inline std::string firstGameWord(const std::string& text, const std::set<std::string>& words) {
  for (const std::string& word : words) {
    if (text.find(word) != std::string::npos) return word;
  }
  for (const QChar c : QString::fromStdString(text)) {
    if (c.unicode() >= 0x2000) return QString(c).toStdString();
  }
  return {};
}

}  // namespace hedgeloom::testing
