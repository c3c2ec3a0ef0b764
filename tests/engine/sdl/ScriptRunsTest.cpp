/*
 * Checks how mixed text is prepared for shaping and laid out in visual order. Split cuts text into
 * runs of one script, SplitNumbers cuts numbers out of right-to-left runs, and VisualOrder turns
 * the levels of the pieces into their order on screen. ParagraphRightToLeft gives the base
 * direction. Runs hold byte offsets into the UTF-8 text and no copies, so the tests cut the
 * substrings out again to compare them.
 */
#include "engine/sdl/ScriptRuns.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

// The runs are listed in text order, each with its spaces, digits and punctuation. The name
// becomes part of the test's name, where GoogleTest accepts only letters, digits and underscores.
struct RunCase {
  const char* name;
  std::string text;
  std::string language;
  std::vector<std::pair<Script, std::string>> runs;
};

class ScriptRunsSplit : public ::testing::TestWithParam<RunCase> {};

TEST_P(ScriptRunsSplit, SplitsIntoScriptRunsWithNeutralsAttached) {
  const RunCase& c = GetParam();
  auto runs = ScriptRuns::Split(c.text, c.language);
  // This has to stop the test on a mismatch, because the loop below indexes both lists with one
  // counter.
  ASSERT_EQ(runs.size(), c.runs.size());
  size_t expectedBegin = 0;
  for (size_t i = 0; i < runs.size(); ++i) {
    EXPECT_EQ(runs[i].script, c.runs[i].first) << "run " << i;
    EXPECT_EQ(c.text.substr(runs[i].begin, runs[i].end - runs[i].begin), c.runs[i].second) << "run " << i;
    // Each run must begin where the one before ended. A gap would lose text and an overlap would
    // draw it twice.
    EXPECT_EQ(runs[i].begin, expectedBegin) << "runs must tile the text";
    EXPECT_EQ(runs[i].rightToLeft, runs[i].script == Script::Arabic);
    expectedBegin = runs[i].end;
  }
  // The last run must reach the end of the text. For empty text the loop does not run and both
  // sides are 0.
  EXPECT_EQ(expectedBegin, c.text.size());
}

// Han characters followed by kana form one Kana run, so a Japanese sentence is not split between
// two scripts. Neutrals go with the run before them, or with the first run if they lead. Text of
// neutrals alone takes its script from the language, as 12:05 does in Arabic.
INSTANTIATE_TEST_SUITE_P(
    Languages, ScriptRunsSplit,
    ::testing::Values(RunCase{"Latin", "Français", "", {{Script::Latin, "Français"}}},
                      RunCase{"Cyrillic", "Русский", "", {{Script::Cyrillic, "Русский"}}},
                      RunCase{"Arabic", "العربية", "", {{Script::Arabic, "العربية"}}},
                      RunCase{"Korean", "한국어", "", {{Script::Hangul, "한국어"}}},
                      RunCase{"JapaneseHanThenKanaIsOneRun", "日本語です", "", {{Script::Kana, "日本語です"}}},
                      RunCase{"Chinese", "简体中文", "zh-CN", {{Script::Han, "简体中文"}}},
                      RunCase{"NeutralsJoinTheRunTheyFollow",
                              "Score: 120 Очки 5",
                              "",
                              {{Script::Latin, "Score: 120 "}, {Script::Cyrillic, "Очки 5"}}},
                      RunCase{"LeadingNeutralsJoinTheFirstRun", "12 العربية", "", {{Script::Arabic, "12 العربية"}}},
                      RunCase{"MixedArabicAndLatin",
                              "Level 3 المستوى",
                              "",
                              {{Script::Latin, "Level 3 "}, {Script::Arabic, "المستوى"}}},
                      RunCase{"OnlyNeutralsTakeTheLanguageScript", "12:05", "ar", {{Script::Arabic, "12:05"}}},
                      RunCase{"EmptyTextHasNoRuns", "", "en", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The bytes are written as separate literals because "\x97A" would be read as one hex escape.
TEST(ScriptRuns, DecodeSurvivesMalformedUtf8) {
  // A lone continuation byte, a truncated three-byte sequence and a valid letter.
  std::string bad =
      "\x80"
      "\xE6\x97"
      "A";
  size_t pos = 0;
  std::vector<char32_t> out;
  while (pos < bad.size()) out.push_back(ScriptRuns::Decode(bad, pos));
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out.front(), char32_t(0xFFFD));
  // The cut-off sequence must not swallow the letter after it, and the position must stop exactly
  // at the end of the text.
  EXPECT_EQ(out.back(), U'A');
  EXPECT_EQ(pos, bad.size());
}

TEST(ScriptRuns, ParagraphDirectionFollowsFirstStrongCharacter) {
  EXPECT_TRUE(ScriptRuns::ParagraphRightToLeft("العربية Level", ""));
  // The first letter with a direction outranks the language. Only text without one, such as 123,
  // falls back to the language.
  EXPECT_FALSE(ScriptRuns::ParagraphRightToLeft("Level العربية", "ar"));
  EXPECT_TRUE(ScriptRuns::ParagraphRightToLeft("123", "ar"));
  EXPECT_FALSE(ScriptRuns::ParagraphRightToLeft("123", "en"));
}

TEST(ScriptRuns, NumbersInsideRightToLeftTextReadLeftToRight) {
  // A colon or a point between digits belongs to the number, so 01:35 and 4.5 stay whole. The
  // slash with spaces around it splits 1 / 20 into three pieces, and the colon after 4.5 goes back
  // to the right-to-left text. Arabic-Indic digits also count as a number.
  struct Case {
    const char* text;
    std::vector<std::pair<std::string, bool>> pieces;  // text, right to left
  } cases[] = {
      {"5540", {{"5540", false}}},
      {"01:35", {{"01:35", false}}},
      {"67%", {{"67%", false}}},
      {"1 / 20", {{"1", false}, {" / ", true}, {"20", false}}},
      {"\u0627\u0644\u0648\u0642\u062A 4.5:", {{"\u0627\u0644\u0648\u0642\u062A ", true}, {"4.5", false}, {":", true}}},
      {"\u0661\u0662", {{"\u0661\u0662", false}}},
      {"\u0628", {{"\u0628", true}}},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    std::vector<std::pair<std::string, bool>> got;
    // The whole text goes in as a single right-to-left Arabic run, the kind of run Split gives for
    // such text.
    for (const ScriptRun& run : ScriptRuns::SplitNumbers(text, {Script::Arabic, 0, text.size(), true}))
      got.emplace_back(text.substr(run.begin, run.end - run.begin), run.rightToLeft);
    EXPECT_EQ(got, c.pieces) << c.text;
  }
  // Left-to-right runs are never split.
  std::string latin = "Score 120";
  // The text holds digits, yet it stays in one piece because numbers already read in the direction
  // of the run.
  EXPECT_EQ(ScriptRuns::SplitNumbers(latin, {Script::Latin, 0, latin.size(), false}).size(), 1u);
}

TEST(ScriptRuns, VisualOrderReversesRightToLeftStretches) {
  // Even levels read left to right and odd ones right to left; the order lists piece indices from
  // left to right on screen. For levels 2, 2, 1, reversing the stretch at level 2 gives 1, 0, 2,
  // and reversing everything at level 1 or above then gives 2, 0, 1.
  struct Case {
    std::vector<int> levels;
    std::vector<size_t> order;
  } cases[] = {
      {{}, {}},
      {{0, 0, 0}, {0, 1, 2}},
      {{1, 1, 1}, {2, 1, 0}},
      // A number inside right-to-left text keeps its place among the letters but reads forwards.
      {{1, 2, 1}, {2, 1, 0}},
      // English words in an Arabic paragraph keep their own order.
      {{2, 2, 1}, {2, 0, 1}},
      // Arabic and its number inside an English paragraph.
      {{0, 1, 2, 0}, {0, 2, 1, 3}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ScriptRuns::VisualOrder(c.levels), c.order) << ::testing::PrintToString(c.levels);
}

}  // namespace
}  // namespace engine
