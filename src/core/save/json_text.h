// SPDX-License-Identifier: GPL-3.0-or-later
// JSON values of the save file and their text form: a depth-bounded reader and the exact writer.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/save/indexed_json_map.h"

namespace hedgeloom {

// Objects keep the order in which their keys were first written; the save file depends on it.
// Their keys are found through a hash index, so large objects read and build in linear time.
using Json = nlohmann::basic_json<IndexedJsonMap>;

// Deepest nesting of arrays and objects accepted from disk. Copying and writing a JSON value
// recurse, so a document kept across rewrites (foreign root keys survive) must stay shallow
// enough not to overflow the stack; the game's own document is six levels deep.
inline constexpr int kMaxJsonDepth = 200;

// The JSON value of `text`, or none when the text is not valid JSON (including invalid UTF-8 in a
// string), names a key twice in one object (no writer of a save does; which copy was meant cannot
// be told), or nests arrays and objects deeper than `maxDepth`. Time and memory grow linearly with
// the text, whatever its shape.
std::optional<Json> parseJsonText(std::string_view text, int maxDepth = kMaxJsonDepth);

// How many bytes of text a member of the root object may take, by its key.
using MemberBudget = std::function<std::size_t(std::string_view key)>;

// A root object whose members were built only as far as their budgets allowed.
struct BoundedRoot {
  Json value = Json::object();
  // The members whose text was larger than their budget or nested deeper than allowed: null in
  // `value`, named here in the order of the file.
  std::vector<std::string> leftOut;
};

// The root object of `text`, each member built only while its text stays within `budget(key)`
// bytes (counted as its text without spaces would be) and its nesting within `maxDepth` levels in
// all; a member beyond either is left out and the rest of it only checked, so memory stays within
// the budgets and time grows linearly with the text. A member with no budget, or with several
// times its budget of text, is only checked, at about the speed of reading it. None when the text
// is not valid JSON, its root is no object, or an object that is built names a key twice.
std::optional<BoundedRoot> parseBoundedRoot(std::string_view text, const MemberBudget& budget,
                                            int maxDepth = kMaxJsonDepth);

// The save file's text of `value`: two-space indents, UTF-8 with non-ASCII characters written as
// they are, no trailing newline. Never fails: invalid UTF-8 in a string is replaced.
std::string encodeJsonText(const Json& value);

// The same value without indents or spaces: what a save too large for its indented form is
// written as (the reader takes both).
std::string encodeCompactJsonText(const Json& value);

}  // namespace hedgeloom
