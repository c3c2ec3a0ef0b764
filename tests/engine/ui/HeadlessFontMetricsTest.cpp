/*
 * Checks the text sizes estimated by HeadlessFontMetrics and the code points and byte steps
 * returned by DecodeUtf8, each from a table of cases. The two agree on broken input: the decoder
 * steps one byte per failure, and the measured width counts one narrow glyph per byte.
 */
#include "engine/render/HeadlessFontMetrics.h"

#include <gtest/gtest.h>

#include "engine/render/Utf8.h"

namespace engine {
namespace {

TEST(HeadlessFontMetrics, WidthByScriptAndLines) {
  struct Case {
    const char* name;
    const char* text;
    float width, height;  // at 20 px
  };
  const Case cases[] = {
      {"empty", "", 0, 0},
      {"latin", "Undo", 4 * 11.0f, 24},
      {"cjk is one em", "\xE6\x92\xA4\xE9\x94\x80", 2 * 20.0f, 24},  // two ideographs
      {"hangul", "\xEC\x8B\xA4", 20, 24},                            // one syllable
      {"mixed", "A\xE3\x81\x82", 11 + 20.0f, 24},                    // A + hiragana
      {"arabic is narrow", "\xD9\x85\xD8\xB1", 2 * 11.0f, 24},       // two letters
      {"widest line counts", "ab\nabcd\na", 4 * 11.0f, 3 * 24.0f},
      {"broken utf8 counts as one narrow glyph per byte", "\xE6\x92", 2 * 11.0f, 24},
  };
  HeadlessFontMetrics metrics;
  for (const Case& c : cases) {
    const TextSize size = metrics.Measure(c.text, 20, "");
    EXPECT_FLOAT_EQ(size.width, c.width) << c.name;
    EXPECT_FLOAT_EQ(size.height, c.height) << c.name;
  }
}

TEST(Utf8, RejectsMalformedSequences) {
  struct Case {
    const char* name;
    std::string bytes;
    char32_t first;
    size_t advance;
  };
  // A malformed sequence yields U+FFFD and advances a single byte, whatever length its lead byte
  // announces, so decoding can resume at the very next byte.
  const Case cases[] = {
      {"ascii", "A", U'A', 1},
      {"two bytes", "\xC3\xA9", 0xE9, 2},
      {"four bytes", "\xF0\x9F\x90\x9F", 0x1F41F, 4},
      {"overlong", "\xC0\xAF", 0xFFFD, 1},
      {"surrogate", "\xED\xA0\x80", 0xFFFD, 1},
      {"truncated", "\xF0\x9F\x90", 0xFFFD, 1},
      {"stray continuation", "\x80", 0xFFFD, 1},
  };
  for (const Case& c : cases) {
    size_t pos = 0;
    EXPECT_EQ(DecodeUtf8(c.bytes, pos), c.first) << c.name;
    EXPECT_EQ(pos, c.advance) << c.name;
  }
}

}  // namespace
}  // namespace engine
