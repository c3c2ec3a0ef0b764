#include "engine/sdl/ScriptRuns.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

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
  ASSERT_EQ(runs.size(), c.runs.size());
  size_t expectedBegin = 0;
  for (size_t i = 0; i < runs.size(); ++i) {
    EXPECT_EQ(runs[i].script, c.runs[i].first) << "run " << i;
    EXPECT_EQ(c.text.substr(runs[i].begin, runs[i].end - runs[i].begin), c.runs[i].second) << "run " << i;
    EXPECT_EQ(runs[i].begin, expectedBegin) << "runs must tile the text";
    EXPECT_EQ(runs[i].rightToLeft, runs[i].script == Script::Arabic);
    expectedBegin = runs[i].end;
  }
  EXPECT_EQ(expectedBegin, c.text.size());
}

INSTANTIATE_TEST_SUITE_P(
    Languages, ScriptRunsSplit,
    ::testing::Values(
        RunCase{"Latin", "Français", "", {{Script::Latin, "Français"}}},
        RunCase{"Cyrillic", "Русский", "", {{Script::Cyrillic, "Русский"}}},
        RunCase{"Arabic", "العربية", "", {{Script::Arabic, "العربية"}}},
        RunCase{"Korean", "한국어", "", {{Script::Hangul, "한국어"}}},
        RunCase{"JapaneseHanThenKanaIsOneRun", "日本語です", "", {{Script::Kana, "日本語です"}}},
        RunCase{"Chinese", "简体中文", "zh-CN", {{Script::Han, "简体中文"}}},
        RunCase{"NeutralsJoinTheRunTheyFollow", "Score: 120 Очки 5", "",
                {{Script::Latin, "Score: 120 "}, {Script::Cyrillic, "Очки 5"}}},
        RunCase{"LeadingNeutralsJoinTheFirstRun", "12 العربية", "", {{Script::Arabic, "12 العربية"}}},
        RunCase{"MixedArabicAndLatin", "Level 3 المستوى", "", {{Script::Latin, "Level 3 "}, {Script::Arabic, "المستوى"}}},
        RunCase{"OnlyNeutralsTakeTheLanguageScript", "12:05", "ar", {{Script::Arabic, "12:05"}}},
        RunCase{"EmptyTextHasNoRuns", "", "en", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScriptRuns, DecodeSurvivesMalformedUtf8) {
  // A lone continuation byte, a truncated three-byte sequence and a valid letter.
  std::string bad = "\x80" "\xE6\x97" "A";
  size_t pos = 0;
  std::vector<char32_t> out;
  while (pos < bad.size()) out.push_back(ScriptRuns::Decode(bad, pos));
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out.front(), char32_t(0xFFFD));
  EXPECT_EQ(out.back(), U'A');
  EXPECT_EQ(pos, bad.size());
}

TEST(ScriptRuns, ParagraphDirectionFollowsFirstStrongCharacter) {
  EXPECT_TRUE(ScriptRuns::ParagraphRightToLeft("العربية Level", ""));
  EXPECT_FALSE(ScriptRuns::ParagraphRightToLeft("Level العربية", "ar"));
  EXPECT_TRUE(ScriptRuns::ParagraphRightToLeft("123", "ar"));
  EXPECT_FALSE(ScriptRuns::ParagraphRightToLeft("123", "en"));
}

}  // namespace
}  // namespace engine
