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

// Checks the text side of saving: parseJsonText with its bound on nesting and its refusal of
// repeated keys, the indented and the compact writer, and the order and lookup of keys in objects.
// It also covers parseBoundedRoot, which builds the members of a root object only within a budget
// of text each. The two readers are held against each other: bad syntax refuses the text even in a
// member that is not built, while deep nesting or a repeated key inside such a member does not.
// nestedArrays and manyKeys make texts of a chosen depth or size; nestedArrays(2) gives [[]].
std::string nestedArrays(int depth) {
  return std::string(depth, '[') + std::string(depth, ']');
}

// An unfinished object with the keys "k0" … "k<n-1>".
std::string manyKeys(int n) {
  // The closing brace is left to the caller, who can first append one more member, such as a
  // repeated key. manyKeys(2) gives {"k0": 0, "k1": 1 and each key holds its own number as value.
  std::string text = "{";
  for (int i = 0; i < n; ++i)
    text += (i ? ", \"k" : "\"k") + std::to_string(i) + "\": " + std::to_string(i);
  return text;
}

// A key may return in another object but not in the same one, at whatever depth and however many
// keys lie between. In the row with brackets inside text the escaped quote does not end the
// string, so the [{ after it is still text and opens nothing.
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
  // The keys are set in an order that is not alphabetical, so a writer that sorted them would
  // fail.
  Json value = Json::object();
  value["name"] = "Gość 🧑";
  value["list"] = {1, 2};
  value["empty"] = Json::object();
  EXPECT_EQ(
      encodeJsonText(value),
      "{\n  \"name\": \"Gość 🧑\",\n  \"list\": [\n    1,\n    2\n  ],\n  \"empty\": {}\n}");
}

TEST(JsonTextTest, EncodingReplacesInvalidUtf8InsteadOfFailing) {
  // The literal is split because a hex escape takes in every hex digit that follows: without the
  // break, b would become part of the \xFF escape.
  Json value = {{"bad", std::string("a\xFF"
                                    "b")}};
  // The bad byte becomes U+FFFD, in UTF-8 the bytes EF BF BD, and the letters on both sides of it
  // stay.
  EXPECT_EQ(encodeJsonText(value),
            "{\n  \"bad\": \"a\xEF\xBF\xBD"
            "b\"\n}");
}

// Objects keep their keys in the order first written whatever their size, while keys are found,
// replaced and removed through the index large objects get.
TEST(JsonTextTest, ObjectsKeepTheirOrderThroughEveryChange) {
  // The same steps run on a few keys and on many, so the outcome must not depend on the size.
  // Sizes have to be 3 or more: k1 and k2 are changed below, and the key of the highest number is
  // later read as an integer, which k2 no longer is.
  for (const int size : {3, 40}) {
    SCOPED_TRACE(size);
    Json object = Json::object();
    std::vector<std::string> order;
    // Counts down, so the order written differs from the sorted one. With size 3, order ends as
    // k3, k2, new.
    for (int i = size; i > 0; --i) {
      object["k" + std::to_string(i)] = i;
      order.push_back("k" + std::to_string(i));
    }
    object["k2"] = "again";  // replaced in place
    // The result is the number of keys removed, so 1 also proves that the lookup found the key.
    EXPECT_EQ(object.erase("k1"), 1u);
    order.erase(std::find(order.begin(), order.end(), "k1"));
    object["new"] = true;
    order.push_back("new");
    // A copy needs a lookup of its own: a key added to it must not turn up in the original.
    Json copy = object;
    copy["only in the copy"] = 1;
    EXPECT_FALSE(object.contains("only in the copy"));
    EXPECT_FALSE(object.contains("k1"));
    EXPECT_EQ(object.at("k2"), "again");
    EXPECT_EQ(object.at("new"), true);
    // The second argument is what a missing key would give, so a failed lookup shows as 0.
    EXPECT_EQ(object.value("k" + std::to_string(size), 0), size);
    std::vector<std::string> keys;
    for (auto entry = object.begin(); entry != object.end(); ++entry) keys.push_back(entry.key());
    EXPECT_EQ(keys, order);
    const std::optional<Json> reread = parseJsonText(encodeJsonText(object));
    ASSERT_TRUE(reread.has_value());
    EXPECT_EQ(*reread, object);
    // Clearing has to empty the lookup along with the entries; a leftover would still find k2
    // here, or upset adding it again below.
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
    // missing is the number of the one key that must be absent, -1 if there is none. k<size> and
    // k-1 were never written, so finding either means a false match. It returns a bool so that a
    // broken lookup gives one failure instead of up to 70000.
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
    // Repeats the first key, the farthest away, and then the last one, right before the
    // repetition. For size 17 these are k0 and k16.
    EXPECT_FALSE(parseJsonText(manyKeys(size) + ", \"k0\": 0}").has_value());
    EXPECT_FALSE(
        parseJsonText(manyKeys(size) + ", \"k" + std::to_string(size - 1) + "\": 0}").has_value());

    // Copied before the removal: the copy has to keep the middle key that the original loses.
    const Json copy = object;
    // Taking a key from the middle moves those behind it up by one place, which the lookup has to
    // follow. With 17 keys k8 goes, and k9 to k16 move.
    EXPECT_EQ(object.erase("k" + std::to_string(size / 2)), 1u);
    EXPECT_TRUE(everyKeyFound(object, size / 2));
    EXPECT_TRUE(everyKeyFound(copy, -1));
    object["k" + std::to_string(size / 2)] = size / 2;
    EXPECT_TRUE(everyKeyFound(object, -1));
    EXPECT_EQ(object.size(), static_cast<std::size_t>(size));
    // A key that was removed and added again goes to the end, not back to its old place.
    EXPECT_EQ(std::prev(object.end()).key(), "k" + std::to_string(size / 2));
  }
}

TEST(JsonTextTest, TheCompactFormReadsBackTheSame) {
  Json value = {{"name", "Gość 🧑"}, {"list", {1, 2}}, {"empty", Json::object()}};
  EXPECT_EQ(encodeCompactJsonText(value), R"({"name":"Gość 🧑","list":[1,2],"empty":{}})");
  // The compact text leaves out only the blanks, so reading it gives back an equal value.
  EXPECT_EQ(parseJsonText(encodeCompactJsonText(value)), value);
}

// Members of the root object are built only within their budgets: "small" may take 40 bytes of
// text, "none" nothing, every other key 1000; the rest of a member over its budget is only checked.
TEST(JsonTextTest, RootMembersAreBuiltWithinTheirBudgets) {
  // A budget of 0 and one that is exceeded differ in the result: a member with 0 is gone without a
  // trace, while one over its budget stays as null and is named in leftOut.
  const MemberBudget budget = [](std::string_view key) -> std::size_t {
    if (key == "small") return 40;
    if (key == "none") return 0;
    return 1000;
  };
  // Starts with one empty object so that each further one can begin with a comma. The 200000
  // entries of 17 bytes come to about 3.4 million bytes, far over the 1000 that "big" may take.
  std::string manyObjects = "[{}";
  for (int i = 0; i < 200000; ++i) manyObjects += ",{\"type\":\"empty\"}";
  manyObjects += "]";
  const struct {
    const char* label;
    // The root counts as one level of nesting, so a member may itself hold kMaxJsonDepth - 1
    // levels. One more leaves out that member alone, where parseJsonText would refuse the whole
    // text.
    std::string text;
    std::optional<std::string> value;  // none: no root at all
    // Stays empty for a member with no budget. A key repeated inside a member that is left out
    // goes unnoticed, but inside one that is built it refuses the whole text.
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
    // A refused text has no root, so there is nothing more to compare.
    if (!root) continue;
    EXPECT_EQ(encodeCompactJsonText(root->value), *c.value);
    EXPECT_EQ(root->leftOut, c.leftOut);
  }
}

// Members the root reader passes over, or leaves out for being far over their budget, are only
// checked, not parsed: each such text must be taken or refused exactly as the parser takes or
// refuses it when it builds the value (edge cases of numbers, escapes and UTF-8).
TEST(JsonTextTest, MembersPassedOverAreCheckedAsTheParserChecksThem) {
  const MemberBudget budget = [](std::string_view key) -> std::size_t {
    if (key == "none") return 0;
    if (key == "big") return 10;
    return 1000;
  };
  // Valid and invalid values stand side by side without a verdict, since parseJsonText gives it
  // below. A new value can be added without saying what is expected of it.
  const char* const values[] = {"0",
                                "-0",
                                "-1.5e+10",
                                "1E-400",
                                "4e-320",
                                "1e308",
                                "123456789012345678901234567890",
                                R"("\u00e9\ud83d\ude00")",
                                "\"\xC5\xBC\xF0\x9F\xA7\x91\\u0000\x7F\"",
                                R"("\/\b\f\n\r\t\"\\")",
                                "[]",
                                "{}",
                                R"([ 1 , { "k" : [ ] } ])",
                                "true",
                                "null",
                                "false",
                                "\"\xF4\x8F\xBF\xBF\"",
                                "01",
                                "-",
                                "1.",
                                ".5",
                                "+1",
                                "1e",
                                "1e+",
                                "1e309",
                                "-1e309",
                                "1.5e99999999999999999999",
                                "1e-99999999999999999999",
                                "NaN",
                                "Infinity",
                                R"("\uD800")",
                                R"("\uDC00")",
                                R"("\uD800\u0041")",
                                R"("\uD800x")",
                                R"("\u12G4")",
                                R"("\u12")",
                                R"("\x")",
                                "\"\x1F\"",
                                "\"\xC3\x28\"",
                                "\"\xE0\x80\x80\"",
                                "\"\xED\xA0\x80\"",
                                "\"\xF4\x90\x80\x80\"",
                                "\"\xF5\x80\x80\x80\"",
                                "\"\xC0\xAF\"",
                                "\"\xE2\x82\"",
                                "\"abc",
                                "[1,]",
                                R"({"a":1,})",
                                R"({"a" 1})",
                                "{1:2}",
                                "[1 2]",
                                "tru",
                                "nul",
                                "True",
                                "[",
                                "]",
                                R"({"a":1])",
                                "[1}",
                                "\"\xEF\xBB\xBF\"",
                                "[\"\xE2\x82\xAC\", -0.0e-0, 0E0]"};
  // Neither the number of digits nor the exponent alone decides the range. A 1 with 305 zeros fits
  // a double, which ends near 1.8e308, and one with 400 zeros does not. The last number has 400
  // zeros after the point and then 1e400, which comes to 0.1.
  std::vector<std::string> numbers = {
      "1" + std::string(305, '0'), "1" + std::string(400, '0'), "-1" + std::string(400, '0') + ".0",
      "0." + std::string(400, '0') + "1", "0." + std::string(400, '0') + "1e400"};
  std::vector<std::string> all(std::begin(values), std::end(values));
  all.insert(all.end(), numbers.begin(), numbers.end());
  std::string padding;
  // Makes 1400 bytes, 14 for each round, so the budget of 10 for "big" is long spent when the
  // value under test is reached. Each round ends with a comma, so the value can follow directly.
  for (int i = 0; i < 100; ++i) padding += R"("xxxxxxxxxx", )";
  for (const std::string& value : all) {
    // Cut to 60 characters, as some of the numbers run to more than 400.
    SCOPED_TRACE(value.substr(0, 60));
    const bool valid = parseJsonText(value, 1 << 20).has_value();
    // The same value in three places: in a member passed over, in one left out after its budget is
    // spent, and in one that is built. All three have to share the verdict of parseJsonText.
    const std::string passedOver = R"({"none": )" + value + R"(, "a": 1})";
    const std::string leftOut = R"({"big": [)" + padding + value + R"(], "a": 1})";
    const std::string built = R"({"a": )" + value + "}";
    const std::optional<BoundedRoot> over = parseBoundedRoot(passedOver, budget);
    const std::optional<BoundedRoot> out = parseBoundedRoot(leftOut, budget);
    const std::optional<BoundedRoot> in = parseBoundedRoot(built, budget);
    EXPECT_EQ(over.has_value(), valid);
    EXPECT_EQ(out.has_value(), valid);
    EXPECT_EQ(in.has_value(), valid);
    // The lines below reach into the roots, which exist only for a valid value.
    if (!valid) continue;
    EXPECT_EQ(encodeCompactJsonText(over->value), R"({"a":1})");
    EXPECT_EQ(encodeCompactJsonText(out->value), R"({"big":null,"a":1})");
    EXPECT_EQ(out->leftOut, std::vector<std::string>{"big"});
    EXPECT_EQ(in->value, parseJsonText(built));
  }

  const struct {
    const char* label;
    std::string text;
  } roots[] = {
      {"a byte order mark", "\xEF\xBB\xBF{\"a\": 1}"},
      {"half a byte order mark", "\xEF\xBB{\"a\": 1}"},
      {"spaces around", " \t\r\n{\"a\": 1} \n"},
      {"text after the root", R"({"a": 1} x)"},
      {"a second root", R"({"a": 1}{})"},
      {"nothing", ""},
      {"an empty root", "{ }"},
      {"an escaped key", R"({"k\u00e9y\n": 1, "none": 2})"},
      {"one key written two ways", R"({"a": 1, "\u0061": 2})"},
      {"a key passed over written twice", R"({"none": 1, "none": 2})"},
      {"a key left out written twice", R"({"big": [)" + padding + R"(1], "big": 2})"},
      {"a root member without a value", R"({"a": })"},
      {"a root member without a colon", R"({"a" 1})"},
  };
  for (const auto& c : roots) {
    SCOPED_TRACE(c.label);
    const std::optional<Json> whole = parseJsonText(c.text);
    const std::optional<BoundedRoot> root = parseBoundedRoot(c.text, budget);
    // The one row where the readers differ: parseJsonText refuses a repeated key, but the bounded
    // reader does not keep track of keys it passes over. The row is found by its label, so the two
    // texts have to change together.
    const bool twiceUnseen = std::string_view(c.label) == "a key passed over written twice";
    ASSERT_EQ(root.has_value(), whole.has_value() || twiceUnseen);
    if (!root || twiceUnseen) continue;
    // Turns the fully read value into what the bounded reader should give: "none" disappears and
    // "big" becomes null. contains has to be asked first, because the index operator would add
    // "big" where it is absent.
    Json expected = *whole;
    expected.erase("none");
    if (expected.contains("big")) expected["big"] = nullptr;
    EXPECT_EQ(root->value, expected);
  }
}

}  // namespace
}  // namespace hedgeloom
