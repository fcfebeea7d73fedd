// SPDX-License-Identifier: GPL-3.0-or-later
// Reading JSON text with a nesting bound, and the save file's text form.
#include "core/save/json_text.h"

#include <gtest/gtest.h>

#include <string>

namespace hedgeloom {
namespace {

std::string nestedArrays(int depth) {
  return std::string(depth, '[') + std::string(depth, ']');
}

TEST(JsonTextTest, ReadsOnlyValidShallowDocuments) {
  const struct {
    const char* label;
    std::string text;
    bool readable;
  } cases[] = {
      {"object", R"({"a": [1, {"b": null}]})", true},
      {"array", "[1, 2]", true},
      {"nesting at the bound", nestedArrays(kMaxJsonDepth), true},
      {"nesting beyond the bound", nestedArrays(kMaxJsonDepth + 1), false},
      {"far beyond the bound", nestedArrays(200000), false},
      {"brackets inside text do not count", R"({"a": ")" + std::string(5000, '[') + R"(\"[{"})",
       true},
      {"truncated object", R"({"a": 1)", false},
      {"empty", "", false},
      {"blanks", "  \n ", false},
      {"trailing garbage", "{} x", false},
      {"invalid UTF-8 in a string", "{\"a\": \"\xC3\x28\"}", false},
      {"bytes outside a string", "\xFF", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parseJsonText(c.text).has_value(), c.readable) << c.label;
  }
}

TEST(JsonTextTest, EncodesWithTwoSpacesAndUnescapedUtf8) {
  Json value = Json::object();
  value["name"] = "Gość 🧑";
  value["list"] = {1, 2};
  value["empty"] = Json::object();
  EXPECT_EQ(
      encodeJsonText(value),
      "{\n  \"name\": \"Gość 🧑\",\n  \"list\": [\n    1,\n    2\n  ],\n  \"empty\": {}\n}");
}

TEST(JsonTextTest, EncodingReplacesInvalidUtf8InsteadOfFailing) {
  Json value = {{"bad", std::string("a\xFF"
                                    "b")}};
  EXPECT_EQ(encodeJsonText(value),
            "{\n  \"bad\": \"a\xEF\xBF\xBD"
            "b\"\n}");
}

}  // namespace
}  // namespace hedgeloom
