// SPDX-License-Identifier: GPL-3.0-or-later
// JSON values of the save file and their text form: a depth-bounded reader and the exact writer.
#pragma once

#include <optional>
#include <string>
#include <string_view>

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
// be told), or nests arrays and objects deeper than `maxDepth`.
std::optional<Json> parseJsonText(std::string_view text, int maxDepth = kMaxJsonDepth);

// The save file's text of `value`: two-space indents, UTF-8 with non-ASCII characters written as
// they are, no trailing newline. Never fails: invalid UTF-8 in a string is replaced.
std::string encodeJsonText(const Json& value);

// The same value without indents or spaces: what a save too large for its indented form is
// written as (the reader takes both).
std::string encodeCompactJsonText(const Json& value);

}  // namespace hedgeloom
