// The shipped term file: its columns are the Language values and every term is translated.
#include <gtest/gtest.h>

#include "engine/localization/TermTable.h"
#include "engine/resources/Resources.h"
#include "game/player/Language.h"

namespace {

// The assets root is global, so it is put back right after loading and later tests see the old
// one. The size is asserted first because the loop after it indexes languages() by the position in
// kLanguageCodes.
TEST(TermFile, ColumnsFollowTheLanguageValuesAndEveryCellIsFilled) {
  const std::string previous = engine::Resources::AssetsRoot();
  engine::Resources::SetAssetsRoot(SOLITAIRE_ASSETS_DIR);
  const engine::TermTable terms = engine::TermTable::LoadAsset("Localization/terms");
  engine::Resources::SetAssetsRoot(previous);

  ASSERT_EQ(terms.languages().size(), kLanguageCodes.size());
  for (size_t i = 0; i < kLanguageCodes.size(); ++i) EXPECT_EQ(terms.languages()[i], kLanguageCodes[i]);
  // Named keys are checked as well, since the loop over all keys would pass on an empty table.
  for (const char* key : {"CLASSIC", "DAILY", "TIP_WIN_BUTTON_PLAY", "TIP_WIN_BUTTON_DONE", "JANUARY", "DECEMBER"})
    EXPECT_TRUE(terms.HasKey(key)) << key;
  for (const std::string& key : terms.keys()) {
    for (int column = 0; column < static_cast<int>(kLanguageCodes.size()); ++column)
      EXPECT_TRUE(terms.Find(key, column).has_value()) << key << " in " << kLanguageCodes[column];
  }
}

// Codes match whole: "pt-BR" does not fall back to "pt" but gives -1, and LanguageCode turns that
// -1 into "en".
TEST(Language, CodesAndValuesMatch) {
  EXPECT_EQ(LanguageFromCode("pt"), static_cast<int>(Language::Portuguese));
  EXPECT_EQ(LanguageFromCode("zh-TW"), static_cast<int>(Language::TraditionalChinese));
  EXPECT_EQ(LanguageFromCode("pt-BR"), -1);
  EXPECT_EQ(LanguageCode(static_cast<int>(Language::Indonesian)), "id");
  EXPECT_EQ(LanguageCode(12), "en");
  EXPECT_EQ(LanguageCode(-1), "en");
}

}  // namespace
