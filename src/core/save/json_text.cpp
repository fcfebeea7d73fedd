// SPDX-License-Identifier: GPL-3.0-or-later
// Depth-bounded JSON reading and the save file's text encoding.
#include "core/save/json_text.h"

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
  Json value = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (value.is_discarded()) return std::nullopt;
  return value;
}

std::string encodeJsonText(const Json& value) {
  return value.dump(2, ' ', /*ensure_ascii=*/false, Json::error_handler_t::replace);
}

}  // namespace hedgeloom
