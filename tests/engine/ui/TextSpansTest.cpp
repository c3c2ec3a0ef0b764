/*
 * Checks how text with colour tags is split into runs, each holding a piece of text and the colour
 * to draw it in. A table pairs markup with the expected runs, and the helpers compare the two
 * lists and print them when they differ. The base colour passed to the parser applies wherever no
 * tag is open. Further tests cover stripping the tags and parsing into a vector that already holds
 * runs.
 */
#include "engine/ui/TextSpans.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// White matters to the table: the case with #FFFFFFFF merges its span with the plain text because
// that colour equals the base.
constexpr Color kBase = Color::White();
const Color kBlue = Color::FromRgba(0x002F9EFF);

struct SpanCase {
  const char* name;
  const char* text;
  std::vector<TextRun> runs;
};

// Order counts as well as content, since the runs are drawn text in sequence.
bool SameRuns(const std::vector<TextRun>& a, const std::vector<TextRun>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].utf8 != b[i].utf8 || !(a[i].color == b[i].color)) return false;
  return true;
}

std::string Describe(const std::vector<TextRun>& runs) {
  std::string out;
  for (const TextRun& run : runs)
    out += "[" + run.utf8 + " a=" + std::to_string(run.color.a) + " b=" + std::to_string(run.color.b) + "]";
  return out;
}

TEST(TextSpans, SplitsMarkupIntoColouredRuns) {
  const Color red = Color::FromRgba(0xFF0000FF);
  // The digits are red, green, blue, alpha, so the last byte 0x80 gives an alpha of 128/255, about
  // half.
  const Color halfGreen = Color::FromRgba(0x00FF0080);
  // A tag that can't be used is kept as text together with its closing tag, as in the bad hex
  // case. In the upgrade line the ">" of "->" belongs to the text and must survive.
  const std::vector<SpanCase> cases = {
      {"plain", "Score 120", {{"Score 120", kBase}}},
      {"empty", "", {}},
      {"upgrade line", "<color=#002F9EFF>5% -></color> 10%", {{"5% ->", kBlue}, {" 10%", kBase}}},
      {"six digits are opaque", "a<color=#FF0000>b</color>c", {{"a", kBase}, {"b", red}, {"c", kBase}}},
      {"alpha kept", "<color=#00FF0080>x</color>", {{"x", halfGreen}}},
      {"named", "<color=red>hot</color>", {{"hot", red}}},
      {"nested returns to outer",
       "<color=red>a<color=#002F9EFF>b</color>c</color>d",
       {{"a", red}, {"b", kBlue}, {"c", red}, {"d", kBase}}},
      {"unclosed runs to the end", "<color=red>abc", {{"abc", red}}},
      {"stray close stays literal", "a</color>b", {{"a</color>b", kBase}}},
      {"bad hex stays literal", "<color=#GG0000FF>x</color>", {{"<color=#GG0000FF>x</color>", kBase}}},
      {"unterminated tag stays literal", "a<color=#FF0000FF", {{"a<color=#FF0000FF", kBase}}},
      {"other tags stay literal", "<b>bold</b>", {{"<b>bold</b>", kBase}}},
      {"same colour merges", "<color=#FFFFFFFF>a</color>b", {{"ab", kBase}}},
      {"empty span dropped", "a<color=red></color>b", {{"ab", kBase}}},
  };
  for (const SpanCase& c : cases) {
    const auto runs = TextSpans::Parse(c.text, kBase);
    EXPECT_TRUE(SameRuns(runs, c.runs)) << c.name << ": got " << Describe(runs) << " want " << Describe(c.runs);
  }
}

TEST(TextSpans, StripKeepsWhatIsDrawn) {
  EXPECT_EQ(TextSpans::Strip("<color=#002F9EFF>5% -></color> 10%"), "5% -> 10%");
  EXPECT_EQ(TextSpans::Strip("a</color>b"), "a</color>b");
  EXPECT_EQ(TextSpans::Strip("<color=red>x"), "x");
}

TEST(TextSpans, ReusedRunStorageHoldsNoStaleRuns) {
  std::vector<TextRun> runs;
  TextSpans::ParseInto("<color=red>a</color>b<color=red>c</color>", kBase, runs);
  ASSERT_EQ(runs.size(), 3u);
  // The vector still holds three runs here, so a parser that merely appended would leave four.
  TextSpans::ParseInto("plain", kBase, runs);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].utf8, "plain");
  EXPECT_EQ(runs[0].color, kBase);
}

}  // namespace
}  // namespace engine
