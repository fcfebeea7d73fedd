// SPDX-License-Identifier: GPL-3.0-or-later
// Depth-bounded JSON reading and the save file's text encoding.
#include "core/save/json_text.h"

#include <vector>

namespace hedgeloom {

namespace {

// True when brackets outside strings never nest deeper than `maxDepth`. Only the nesting is
// checked here; the JSON parser judges everything else.
bool nestingWithin(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return false;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

}  // namespace

std::optional<Json> parseJsonText(std::string_view text, int maxDepth) {
  if (!nestingWithin(text, maxDepth)) return std::nullopt;
  // Keys named in each open object: an object that ends with fewer keys named one twice.
  std::vector<std::size_t> keysNamed;
  bool repeated = false;
  const Json::parser_callback_t noteKeys = [&](int, Json::parse_event_t event, Json& parsed) {
    switch (event) {
      case Json::parse_event_t::object_start:
        keysNamed.push_back(0);
        break;
      case Json::parse_event_t::key:
        if (!keysNamed.empty()) ++keysNamed.back();
        break;
      case Json::parse_event_t::object_end:
        if (!keysNamed.empty()) {
          if (parsed.is_object() && parsed.size() != keysNamed.back()) repeated = true;
          keysNamed.pop_back();
        }
        break;
      default:
        break;
    }
    return true;
  };
  Json value = Json::parse(text.begin(), text.end(), noteKeys, /*allow_exceptions=*/false);
  if (value.is_discarded() || repeated) return std::nullopt;
  return value;
}

std::string encodeJsonText(const Json& value) {
  return value.dump(2, ' ', /*ensure_ascii=*/false, Json::error_handler_t::replace);
}

std::string encodeCompactJsonText(const Json& value) {
  return value.dump(-1, ' ', /*ensure_ascii=*/false, Json::error_handler_t::replace);
}

}  // namespace hedgeloom
