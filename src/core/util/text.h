// SPDX-License-Identifier: GPL-3.0-or-later
// Small text helpers shared by the console and the rules: trimming, case folding, splitting,
// integers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hedgeloom {

bool isBlank(char c);
std::string trim(std::string_view text);
// Lowercases ASCII letters and the Polish letters with diacritics; other bytes are kept.
std::string toLower(std::string_view text);
// Splits at every run of whitespace, dropping empty pieces.
std::vector<std::string> splitWords(std::string_view text);
// Splits at every run of whitespace keeping empty first/last pieces (leading/trailing blanks).
std::vector<std::string> splitKeepEdges(std::string_view text);
// A whole decimal integer with an optional leading sign, or none.
std::optional<int64_t> parseInt(std::string_view text);
bool startsWith(std::string_view text, std::string_view prefix);
// Number of UTF-16 code units of a UTF-8 text (what a padded column counts).
int64_t utf16Length(std::string_view text);
// `text` followed by spaces up to `width` UTF-16 code units: the log's aligned columns. A longer
// text stays whole.
std::string padToUtf16Length(std::string text, int64_t width);

}  // namespace hedgeloom
