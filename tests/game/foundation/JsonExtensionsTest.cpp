/*
 * Checks the JSON helpers and the dictionary comparer on small literal inputs. Validity is tested
 * as a table that also watches the log, which tells a text turned away by its outer brackets from
 * one that reached the parser. Renaming is judged by dumping the document, so a lost value, a
 * moved key or a half-done change would show. The comparer is tried with its default equality and
 * with one supplied by the caller.
 */
#include "game/foundation/JsonExtensions.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/foundation/DictionaryComparer.h"
#include "game/foundation/InvalidOperationError.h"

namespace {

using engine::LogChannel;

TEST(JsonExtensions, IsValidJson) {
  struct Case {
    const char* name;
    const char* text;
    bool valid;
    bool parsed;  // a parse error was logged
  };
  // The outer brackets decide first: {1] fails there and logs nothing, while {a:1} has a matching
  // pair, goes to the parser and logs its error. A bare 42 is refused although a JSON parser would
  // accept it, because only objects and arrays count here.
  const Case cases[] = {
      {"array with spaces around", "  [1, 2, {\"a\":null}] \n", true, false},
      {"object", R"({"a":{"b":[]}})", true, false},
      {"empty object", "{}", true, false},
      {"cut off object", R"({"a":1)", false, false},
      {"braces but invalid inside", "{a:1}", false, true},
      {"mixed brackets", "{1]", false, false},
      {"brace then bracket inside", R"({"a":[1}})", false, true},
      {"plain word", "hello", false, false},
      {"number", "42", false, false},
      {"empty", "", false, false},
      {"only blanks", " \t ", false, false},
      {"lone brace", "{", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture for each case, so an error logged by one row cannot satisfy the next.
    engine::LogCapture log;
    EXPECT_EQ(JsonExtensions::IsValidJson(c.text), c.valid);
    EXPECT_EQ(log.Contains("parse error"), c.parsed);
  }
}

TEST(JsonExtensions, RenameKeepsValueAndPosition) {
  nlohmann::ordered_json document = nlohmann::ordered_json::parse(R"({"a":1,"old":{"x":[1,2]},"c":3})");
  JsonExtensions::Rename(JsonToken{&document, "old"}, "renamed");
  EXPECT_EQ(document.dump(), R"({"a":1,"renamed":{"x":[1,2]},"c":3})");

  // Fetched after the first rename and under the new key; operator[] with the old name would
  // insert a null entry.
  nlohmann::ordered_json& inner = document["renamed"];
  JsonExtensions::Rename(JsonToken{&inner, "x"}, "y");
  EXPECT_EQ(document.dump(), R"({"a":1,"renamed":{"y":[1,2]},"c":3})");
}

TEST(JsonExtensions, RenameFailures) {
  nlohmann::ordered_json document = nlohmann::ordered_json::parse(R"({"a":1,"b":2})");
  // Caught by hand because EXPECT_THROW checks the type but not the message.
  try {
    JsonExtensions::Rename(JsonToken{nullptr, "a"}, "z");
    FAIL() << "no error for a token without parent";
  } catch (const InvalidOperationError& error) {
    EXPECT_STREQ(error.what(), "The parent is missing.");
  }
  EXPECT_THROW(JsonExtensions::Rename(JsonToken{&document, "missing"}, "z"), InvalidOperationError);
  // The target name is already taken, so the rename is refused instead of overwriting b. The dump
  // afterwards shows that none of the failures changed the document.
  EXPECT_THROW(JsonExtensions::Rename(JsonToken{&document, "a"}, "b"), std::invalid_argument);
  EXPECT_EQ(document.dump(), R"({"a":1,"b":2})");
}

TEST(DictionaryComparer, Equality) {
  Dictionary<std::string, int> ab;
  ab["a"] = 1;
  ab["b"] = 2;
  Dictionary<std::string, int> ba;
  ba["b"] = 2;
  ba["a"] = 1;
  Dictionary<std::string, int> changed = ab;
  changed["b"] = 3;
  // Same size as ab but with c in place of b, so comparing sizes alone would not tell them apart.
  Dictionary<std::string, int> otherKey;
  otherKey["a"] = 1;
  otherKey["c"] = 2;
  Dictionary<std::string, int> shorter;
  shorter["a"] = 1;
  const DictionaryComparer<std::string, int> comparer;
  EXPECT_TRUE(comparer.Equals(ab, ba));  // insertion order does not matter
  EXPECT_FALSE(comparer.Equals(ab, changed));
  EXPECT_FALSE(comparer.Equals(ab, otherKey));
  EXPECT_FALSE(comparer.Equals(ab, shorter));
  EXPECT_TRUE(comparer.Equals(Dictionary<std::string, int>(), Dictionary<std::string, int>()));

  // Replaces the comparison of values: 1 matches 3 as odd and 2 matches 4 as even, while the
  // default comparer calls the same pair different.
  const DictionaryComparer<std::string, int> parity([](const int& x, const int& y) { return x % 2 == y % 2; });
  Dictionary<std::string, int> odd;
  odd["a"] = 3;
  odd["b"] = 4;
  EXPECT_TRUE(parity.Equals(ab, odd));
  EXPECT_FALSE(comparer.Equals(ab, odd));
  // Hashing is not supported and throws, so this comparer serves for equality alone.
  EXPECT_THROW(comparer.GetHashCode(ab), NotImplementedError);
}

}  // namespace
