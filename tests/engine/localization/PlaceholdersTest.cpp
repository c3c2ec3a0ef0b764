#include "engine/localization/Placeholders.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  const char* pattern;
  std::vector<std::string> values;
  const char* expected;
};

TEST(FillPlaceholders, PutsEachValueWhereTheLanguageWantsIt) {
  const Case cases[] = {
      {"Par: {0} card moves", {"82"}, "Par: 82 card moves"},
      // Word order differs between languages: the second value may come first.
      {"{1} 中的 {0}", {"85", "82"}, "82 中的 85"},
      {"{0} / {0}", {"7"}, "7 / 7"},
      // A translation that dropped its place holder still shows the number.
      {"Par", {"82"}, "Par 82"},
      {"", {"82"}, "82"},
      // Braces that are not a place holder of a given value stay as written.
      {"{2} {x} {} {0", {"1"}, "{2} {x} {} {0 1"},
      {"{12345}", {}, "{12345}"},
      {"plain", {}, "plain"},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::FillPlaceholders(c.pattern, c.values), c.expected) << c.pattern;
}

}  // namespace
