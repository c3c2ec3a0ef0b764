/*
 * Checks how a POSIX locale name becomes a language code, and which environment variable supplies
 * that name. The table-driven cases feed names straight to CodeFromLocale. The last test gives
 * CodeFromEnvironment a reader function over a map, so the result does not depend on the
 * environment of the machine running it.
 */
#include "engine/localization/SystemLocale.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using engine::SystemLocale;

// An empty code is the expected answer for a name that holds no language.
struct LocaleCase {
  const char* locale;
  const char* code;
};

class LocaleCodes : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleCodes, ReportsTheLanguageSubtagAndTheChineseVariant) {
  EXPECT_EQ(SystemLocale::CodeFromLocale(GetParam().locale), GetParam().code) << GetParam().locale;
}

// Case and the choice of _ or - make no difference. For Chinese a script subtag outranks the
// region: zh-Hant-CN gives zh-TW although zh_CN gives zh-CN, and zh_Hans_HK gives zh-CN although
// zh_HK gives zh-TW.
INSTANTIATE_TEST_SUITE_P(
    Table, LocaleCodes,
    ::testing::Values(LocaleCase{"pt_BR.UTF-8", "pt"}, LocaleCase{"pt_PT", "pt"}, LocaleCase{"en_US.UTF-8", "en"},
                      LocaleCase{"en", "en"}, LocaleCase{"EN_gb", "en"}, LocaleCase{"de_DE@euro", "de"},
                      LocaleCase{"ja_JP.eucJP", "ja"}, LocaleCase{"ko_KR.UTF-8", "ko"}, LocaleCase{"ar_EG.UTF-8", "ar"},
                      LocaleCase{"id_ID", "id"}, LocaleCase{"fil_PH", "fil"}, LocaleCase{"it_IT.UTF-8", "it"},
                      // Chinese: region or script decides between the two written forms.
                      LocaleCase{"zh_TW.UTF-8", "zh-TW"}, LocaleCase{"zh_HK", "zh-TW"},
                      LocaleCase{"zh_MO.UTF-8", "zh-TW"}, LocaleCase{"zh_CN.UTF-8", "zh-CN"},
                      LocaleCase{"zh_SG", "zh-CN"}, LocaleCase{"zh", "zh-CN"}, LocaleCase{"zh_Hant", "zh-TW"},
                      LocaleCase{"zh_Hans", "zh-CN"}, LocaleCase{"zh-Hant-CN", "zh-TW"},
                      LocaleCase{"zh_Hans_HK", "zh-CN"}, LocaleCase{"zh_tw", "zh-TW"},
                      // No language at all.
                      LocaleCase{"C", ""}, LocaleCase{"C.UTF-8", ""}, LocaleCase{"POSIX", ""}, LocaleCase{"", ""},
                      LocaleCase{"12_34", ""}, LocaleCase{"_US", ""}));

TEST(SystemLocale, EnvironmentFollowsTheMessagesPrecedence) {
  struct Case {
    std::map<std::string, std::string> env;
    const char* code;
  };
  // LC_ALL outranks LC_MESSAGES, which outranks LANG. The first one that is not empty decides
  // alone: with LC_ALL=C the answer is empty, and LANG=ru_RU is not tried.
  const Case cases[] = {
      {{{"LANG", "fr_FR.UTF-8"}}, "fr"},
      {{{"LANG", "fr_FR.UTF-8"}, {"LC_MESSAGES", "de_DE.UTF-8"}}, "de"},
      {{{"LANG", "fr_FR.UTF-8"}, {"LC_MESSAGES", "de_DE.UTF-8"}, {"LC_ALL", "zh_HK.UTF-8"}}, "zh-TW"},
      {{{"LANG", "fr_FR.UTF-8"}, {"LC_ALL", ""}}, "fr"},  // set but empty counts as unset
      {{{"LANG", "ru_RU.UTF-8"}, {"LC_ALL", "C"}}, ""},   // C wins and names no language
      {{}, ""},
  };
  for (const Case& c : cases) {
    // An absent variable reads as nullopt and an empty one as an empty string, as two different
    // answers. The row with LC_ALL set to nothing depends on that difference.
    const auto reader = [&](const char* name) -> std::optional<std::string> {
      auto it = c.env.find(name);
      if (it == c.env.end()) return std::nullopt;
      return it->second;
    };
    EXPECT_EQ(SystemLocale::CodeFromEnvironment(reader), c.code);
  }
}

}  // namespace
