// SPDX-License-Identifier: GPL-3.0-or-later
// Small text helpers shared by the console and the rules.
#include "core/util/text.h"

#include <charconv>

namespace hedgeloom {

// Trims, splits, lowercases, parses and measures UTF-8 text without consulting the locale.
// Trimming and both splitters share one test for six ASCII blanks, so a non-breaking space counts
// as part of a word. Results are new strings or values, independent of the text passed in.
bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string trim(std::string_view text) {
  size_t b = 0, e = text.size();
  while (b < e && isBlank(text[b])) ++b;
  while (e > b && isBlank(text[e - 1])) --e;
  return std::string(text.substr(b, e - b));
}

namespace {

// Two-byte UTF-8 capitals of Polish and their lowercase forms.
struct CasePair {
  const char* upper;
  const char* lower;
};
constexpr CasePair kPolishCase[] = {
    {"Ą", "ą"}, {"Ć", "ć"}, {"Ę", "ę"}, {"Ł", "ł"}, {"Ń", "ń"},
    {"Ó", "ó"}, {"Ś", "ś"}, {"Ź", "ź"}, {"Ż", "ż"},
};

}  // namespace

std::string toLower(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') {
      out += static_cast<char>(c - 'A' + 'a');
      continue;
    }
    bool replaced = false;
    if (static_cast<unsigned char>(c) >= 0xC0 && i + 1 < text.size()) {
      for (const auto& pair : kPolishCase) {
        if (text.substr(i, 2) == pair.upper) {
          out += pair.lower;
          // Steps over the second byte of the letter; the loop's own increment passes the first.
          ++i;
          replaced = true;
          break;
        }
      }
    }
    // Other bytes are copied unchanged, and each listed pair is two bytes on both sides, so the
    // result is as long as the input.
    if (!replaced) out += c;
  }
  return out;
}

std::vector<std::string> splitWords(std::string_view text) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && isBlank(text[i])) ++i;
    size_t start = i;
    while (i < text.size() && !isBlank(text[i])) ++i;
    if (i > start) out.emplace_back(text.substr(start, i - start));
  }
  return out;
}

// Blanks at either end leave an empty piece there: " a " gives "", "a", "", and empty text gives
// one empty piece. A run of blanks between words still separates only once.
std::vector<std::string> splitKeepEdges(std::string_view text) {
  std::vector<std::string> out;
  size_t i = 0;
  while (true) {
    size_t start = i;
    while (i < text.size() && !isBlank(text[i])) ++i;
    out.emplace_back(text.substr(start, i - start));
    if (i >= text.size()) break;
    while (i < text.size() && isBlank(text[i])) ++i;
    if (i >= text.size()) {
      out.emplace_back();
      break;
    }
  }
  return out;
}

std::optional<int64_t> parseInt(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::string_view digits = text;
  // std::from_chars takes a minus sign but no plus, so one plus is removed first.
  if (digits.front() == '+') digits.remove_prefix(1);
  if (digits.empty() || digits.front() == '-' || digits.front() == '+') {
    // Only text that itself starts with a minus gets past here: "-5" goes on whole, while "+",
    // "+-5" and "++5" give none.
    if (text.front() != '-') return std::nullopt;
    digits = text;
  }
  int64_t value = 0;
  auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // Rejects values outside int64 and leftover characters, as in "12x".
  if (ec != std::errc() || ptr != digits.data() + digits.size()) return std::nullopt;
  return value;
}

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

int64_t utf16Length(std::string_view text) {
  int64_t units = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    if ((c & 0xC0) == 0x80) continue;  // continuation byte
    units += (c >= 0xF0) ? 2 : 1;      // four-byte sequences are surrogate pairs
  }
  return units;
}

std::string padToUtf16Length(std::string text, int64_t width) {
  const int64_t length = utf16Length(text);
  // Text already at or over the width is returned whole, never cut.
  if (length < width) text.append(static_cast<size_t>(width - length), ' ');
  return text;
}

}  // namespace hedgeloom
