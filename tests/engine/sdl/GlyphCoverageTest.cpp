#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/localization/TermTable.h"
#include "engine/render/Utf8.h"
#include "engine/sdl/TextShaper.h"
#include "tests/engine/sdl/ShaperFixture.h"

namespace engine {
namespace {

// What the game writes besides its terms: counters, clocks, ratios, coin amounts, dates,
// placeholders for missing records.
constexpr const char* kNumbers[] = {"0123456789", "00:00",     "12:05", "0 / 20",         "x100", "67%",
                                    "4.5",        "2024/6/15", "-----", "---- / -- / --", "+10",  "#1"};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Hex(char32_t c) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X", unsigned(c));
  return buffer;
}

class GlyphCoverageTest : public ShaperFixture {
 protected:
  // Every character of text that the font drawing it has no glyph for (it would show the
  // missing-glyph box), as "language: text: U+XXXX".
  void CollectMissing(const std::string& text, const std::string& language, std::vector<std::string>& missing) {
    DrawText t;
    t.runs = {{text, Color::White()}};
    t.fontPixels = 30;
    t.language = language;
    for (const TextShaper::Piece& piece : shaper_->Pieces(t)) {
      for (size_t pos = 0; pos < piece.utf8.size();) {
        const char32_t c = DecodeUtf8(piece.utf8, pos);
        if (c == U'\n') continue;
        if (!piece.font || !TTF_GlyphIsProvided32(piece.font, Uint32(c)))
          missing.push_back(language + ": \"" + text + "\": " + Hex(c));
      }
    }
  }

  static std::string Report(const std::vector<std::string>& missing) {
    std::string out;
    for (size_t i = 0; i < missing.size() && i < 30; ++i) out += "\n  " + missing[i];
    if (missing.size() > 30) out += "\n  ... and " + std::to_string(missing.size() - 30) + " more";
    return out;
  }
};

TEST_F(GlyphCoverageTest, EveryTermAndNumberOfEveryLanguageHasItsGlyphs) {
  const std::string csv = ReadFile(std::string(SOLITAIRE_ASSETS_DIR) + "/Localization/terms.csv");
  TermTable table = TermTable::Parse(csv);
  ASSERT_FALSE(table.empty());
  ASSERT_GE(table.languages().size(), 12u);
  std::vector<std::string> missing;
  for (size_t column = 0; column < table.languages().size(); ++column) {
    const std::string& language = table.languages()[column];
    for (const std::string& key : table.keys()) {
      std::string term = table.Find(key, int(column)).value_or("");
      // Placeholders are filled with numbers before they are shown.
      for (size_t at; (at = term.find("{0}")) != std::string::npos;) term.replace(at, 3, "12");
      if (!term.empty()) CollectMissing(term, language, missing);
    }
    for (const char* number : kNumbers) CollectMissing(number, language, missing);
  }
  EXPECT_TRUE(missing.empty()) << missing.size() << " characters would show as boxes:" << Report(missing);
}

TEST_F(GlyphCoverageTest, CharactersThePreferredFontLacksComeFromTheNextFontThatHasThem) {
  // Droid Sans Fallback covers Han and kana but has no Latin digits or letters: a language
  // whose first choice it is must still show its numbers and the Latin words in its text.
  const char* droid = "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";
  if (!std::filesystem::exists(droid)) GTEST_SKIP() << "no " << droid;
  fonts_->OverrideFace(Script::Han, {droid, 0});
  fonts_->OverrideFace(Script::Kana, {droid, 0});
  std::vector<std::string> missing;
  for (const char* language : {"ja", "zh-CN", "zh-TW"})
    for (const char* text : {"1枚", "12:05", "0 / 20", "手数 40", "スコア: 700", "第12天", "x100 OK!"})
      CollectMissing(text, language, missing);
  EXPECT_TRUE(missing.empty()) << Report(missing);
}

}  // namespace
}  // namespace engine
