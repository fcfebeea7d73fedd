// SPDX-License-Identifier: GPL-3.0-or-later
// Reading JSON text with a nesting bound, and the save file's text form.
#include "core/save/json_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace hedgeloom {
namespace {

std::string nestedArrays(int depth) {
  return std::string(depth, '[') + std::string(depth, ']');
}

// An unfinished object with the keys "k0" … "k<n-1>".
std::string manyKeys(int n) {
  std::string text = "{";
  for (int i = 0; i < n; ++i)
    text += (i ? ", \"k" : "\"k") + std::to_string(i) + "\": " + std::to_string(i);
  return text;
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
      {"a key named twice", R"({"a": 1, "b": 2, "a": 3})", false},
      {"a key named twice deeper down", R"({"a": [{"x": 1, "x": 1}]})", false},
      {"the same key in two objects", R"({"a": {"x": 1}, "b": {"x": 2}})", true},
      {"a key named twice in a large object", manyKeys(1000) + R"(, "k7": 0})", false},
      {"a large object", manyKeys(1000) + "}", true},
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

// Objects keep their keys in the order first written whatever their size, while keys are found,
// replaced and removed through the index large objects get.
TEST(JsonTextTest, ObjectsKeepTheirOrderThroughEveryChange) {
  for (const int size : {3, 40}) {
    SCOPED_TRACE(size);
    Json object = Json::object();
    std::vector<std::string> order;
    for (int i = size; i > 0; --i) {
      object["k" + std::to_string(i)] = i;
      order.push_back("k" + std::to_string(i));
    }
    object["k2"] = "again";  // replaced in place
    EXPECT_EQ(object.erase("k1"), 1u);
    order.erase(std::find(order.begin(), order.end(), "k1"));
    object["new"] = true;
    order.push_back("new");
    Json copy = object;
    copy["only in the copy"] = 1;
    EXPECT_FALSE(object.contains("only in the copy"));
    EXPECT_FALSE(object.contains("k1"));
    EXPECT_EQ(object.at("k2"), "again");
    EXPECT_EQ(object.at("new"), true);
    EXPECT_EQ(object.value("k" + std::to_string(size), 0), size);
    std::vector<std::string> keys;
    for (auto entry = object.begin(); entry != object.end(); ++entry) keys.push_back(entry.key());
    EXPECT_EQ(keys, order);
    const std::optional<Json> reread = parseJsonText(encodeJsonText(object));
    ASSERT_TRUE(reread.has_value());
    EXPECT_EQ(*reread, object);
    object.clear();
    EXPECT_FALSE(object.contains("k2"));
    object["k2"] = 1;
    EXPECT_EQ(object.size(), 1u);
  }
}

// Sizes around the points where a large object's index is built and grows: every key is found
// at its value, a key missing or named twice however far apart is told, and a removal or a copy
// leaves every other key found.
TEST(JsonTextTest, LargeObjectsFindEveryKeyAsTheyGrow) {
  for (const int size : {17, 32, 33, 65, 1000, 70000}) {
    SCOPED_TRACE(size);
    std::optional<Json> read = parseJsonText(manyKeys(size) + "}");
    ASSERT_TRUE(read.has_value());
    Json& object = *read;
    const auto everyKeyFound = [size](const Json& value, int missing) {
      for (int i = 0; i < size; ++i) {
        const std::string key = "k" + std::to_string(i);
        if (i == missing) {
          if (value.contains(key)) return false;
        } else if (value.find(key) == value.end() || value.at(key) != i) {
          return false;
        }
      }
      return !value.contains("k" + std::to_string(size)) && !value.contains("k-1");
    };
    EXPECT_TRUE(everyKeyFound(object, -1));
    EXPECT_FALSE(parseJsonText(manyKeys(size) + ", \"k0\": 0}").has_value());
    EXPECT_FALSE(
        parseJsonText(manyKeys(size) + ", \"k" + std::to_string(size - 1) + "\": 0}").has_value());

    const Json copy = object;
    EXPECT_EQ(object.erase("k" + std::to_string(size / 2)), 1u);
    EXPECT_TRUE(everyKeyFound(object, size / 2));
    EXPECT_TRUE(everyKeyFound(copy, -1));
    object["k" + std::to_string(size / 2)] = size / 2;
    EXPECT_TRUE(everyKeyFound(object, -1));
    EXPECT_EQ(object.size(), static_cast<std::size_t>(size));
    EXPECT_EQ(std::prev(object.end()).key(), "k" + std::to_string(size / 2));
  }
}

TEST(JsonTextTest, TheCompactFormReadsBackTheSame) {
  Json value = {{"name", "Gość 🧑"}, {"list", {1, 2}}, {"empty", Json::object()}};
  EXPECT_EQ(encodeCompactJsonText(value), R"({"name":"Gość 🧑","list":[1,2],"empty":{}})");
  EXPECT_EQ(parseJsonText(encodeCompactJsonText(value)), value);
}

// Members of the root object are built only within their budgets: "small" may take 40 bytes of
// text, "none" nothing, every other key 1000; the rest of a member over its budget is only checked.
TEST(JsonTextTest, RootMembersAreBuiltWithinTheirBudgets) {
  const MemberBudget budget = [](std::string_view key) -> std::size_t {
    if (key == "small") return 40;
    if (key == "none") return 0;
    return 1000;
  };
  std::string manyObjects = "[{}";
  for (int i = 0; i < 200000; ++i) manyObjects += ",{\"type\":\"empty\"}";
  manyObjects += "]";
  const struct {
    const char* label;
    std::string text;
    std::optional<std::string> value;  // none: no root at all
    std::vector<std::string> leftOut;
  } cases[] = {
      {"members within their budgets",
       R"({"small": [1, 2], "big": {"a": "b"}})",
       R"({"small":[1,2],"big":{"a":"b"}})",
       {}},
      {"a member over its budget",
       R"({"small": ")" + std::string(50, 'x') + R"(", "b": 1})",
       R"({"small":null,"b":1})",
       {"small"}},
      {"an array of 200 000 objects",
       R"({"big": )" + manyObjects + R"(, "small": 2})",
       R"({"big":null,"small":2})",
       {"big"}},
      {"a member with no budget is not seen",
       R"({"a": 1, "none": [[1]], "b": 2})",
       R"({"a":1,"b":2})",
       {}},
      {"a member nested too deep",
       R"({"a": )" + nestedArrays(kMaxJsonDepth) + R"(, "b": 2})",
       R"({"a":null,"b":2})",
       {"a"}},
      {"nesting at the bound",
       R"({"a": )" + nestedArrays(kMaxJsonDepth - 1) + "}",
       R"({"a":)" + nestedArrays(kMaxJsonDepth - 1) + "}",
       {}},
      {"a key named twice in a member left out",
       R"({"small": {"x": ")" + std::string(50, 'x') + R"(", "x": 1}, "b": 1})",
       R"({"small":null,"b":1})",
       {"small"}},
      {"a key named twice where it is built", R"({"a": {"x": 1, "x": 2}})", std::nullopt, {}},
      {"a root key named twice", R"({"a": 1, "a": 2})", std::nullopt, {}},
      {"invalid text in a member left out",
       R"({"small": [")" + std::string(50, 'x') + R"(", }})",
       std::nullopt,
       {}},
      {"invalid UTF-8 in a member not seen", "{\"none\": \"\xC3\x28\"}", std::nullopt, {}},
      {"an array root", "[1, 2]", std::nullopt, {}},
      {"a text root", R"("text")", std::nullopt, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const std::optional<BoundedRoot> root = parseBoundedRoot(c.text, budget);
    ASSERT_EQ(root.has_value(), c.value.has_value());
    if (!root) continue;
    EXPECT_EQ(encodeCompactJsonText(root->value), *c.value);
    EXPECT_EQ(root->leftOut, c.leftOut);
  }
}

}  // namespace
}  // namespace hedgeloom
