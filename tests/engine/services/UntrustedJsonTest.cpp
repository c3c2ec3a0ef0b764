/*
 * Checks that a JSON parser refuses texts with NUL bytes, too much nesting or bad syntax and gives
 * a reason, and that accepted texts keep or sort their keys according to the tree type asked for.
 */
#include "engine/services/UntrustedJson.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Nested(2, "x") gives "[[x]]"; without the second argument the innermost array is empty.
std::string Nested(int depth, const std::string& inside = "") {
  return std::string(depth, '[') + inside + std::string(depth, ']');
}

TEST(UntrustedJson, RefusesNulBytesAndDeepNestingAndSaysWhere) {
  struct Case {
    const char* name;
    std::string text;
    const char* reason;  // empty: parsed
  };
  // Offsets count from zero, so the 65th bracket is at 64. The mixed row has 40 arrays, 2 objects
  // and 23 arrays, 65 levels in all. Rows with a NUL pass their length, as a plain literal would
  // be cut off there.
  const std::vector<Case> cases = {
      {"at the limit", Nested(kMaxJsonDepth), ""},
      {"one past the limit", Nested(kMaxJsonDepth + 1), "nested deeper than 64 levels at offset 64"},
      {"objects count as well", std::string(40, '[') + R"({"a":{"b":)" + Nested(23) + "}}" + std::string(40, ']'),
       "nested deeper than 64"},
      {"a stack-breaking depth", Nested(100000), "nested deeper than 64"},
      {"brackets inside strings do not nest", "[\"" + std::string(200, '[') + "\"]", ""},
      {"an escaped quote does not end the string",
       R"(["\"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["])", ""},
      {"junk after a NUL", std::string("{\"a\":1}\0{\"a\":2}", 15), "a NUL byte at offset 7"},
      {"a NUL inside a string", std::string("[\"a\0b\"]", 7), "a NUL byte at offset 3"},
      {"not JSON", "{\"a\":", "parse error"},
      {"trailing text", "{} x", "parse error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string reason;
    const std::optional<nlohmann::json> json = ParseUntrustedJson(c.text, reason);
    if (*c.reason == '\0') {
      EXPECT_TRUE(json.has_value()) << reason;
    } else {
      EXPECT_FALSE(json.has_value());
      // Only part of the message is compared, so a row may leave out the offset.
      EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
    }
  }
}

TEST(UntrustedJson, ReadsBothTreeKindsInTheirOrder) {
  std::string reason;
  // ordered_json keeps the keys as written, while the default json type sorts them by name.
  const auto ordered = ParseUntrustedJson<nlohmann::ordered_json>(R"({"b":1,"a":[true,"x"]})", reason);
  ASSERT_TRUE(ordered.has_value()) << reason;
  EXPECT_EQ(ordered->dump(), R"({"b":1,"a":[true,"x"]})");
  const auto sorted = ParseUntrustedJson(R"({"b":1,"a":null})", reason);
  ASSERT_TRUE(sorted.has_value()) << reason;
  EXPECT_EQ(sorted->dump(), R"({"a":null,"b":1})");
}

}  // namespace
}  // namespace engine
