/*
 * Checks text measuring and drawing over the machine's own fonts: font choice per script, joining,
 * line breaking, number direction and fitting into a box. Measure gives sizes without a picture,
 * Render gives a surface whose pixels can be inspected, and Pieces shows the text and font the
 * fitting settled on. As the fonts differ between machines, sizes are largely compared with other
 * measured sizes rather than with fixed numbers.
 */
#include "engine/sdl/TextShaper.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/sdl/ShaperFixture.h"

namespace engine {
namespace {

using TextShaperTest = ShaperFixture;

TEST_F(TextShaperTest, FindsAFontThatCoversEveryScript) {
  struct Case {
    Script script;
    const char* language;
    char32_t sample;
  } cases[] = {
      {Script::Latin, "fr", U'ç'},   {Script::Cyrillic, "ru", U'Ж'}, {Script::Arabic, "ar", U'ع'},
      {Script::Han, "zh-CN", U'简'}, {Script::Han, "zh-TW", U'體'},  {Script::Kana, "ja", U'あ'},
      {Script::Hangul, "ko", U'한'},
  };
  for (const auto& c : cases) {
    // Han appears twice in the table with different languages, since the simplified and the
    // traditional sample must each be covered by the face picked for that language.
    const FontFace& face = fonts_->FaceFor(c.script, c.language);
    ASSERT_FALSE(face.file.empty()) << ScriptRuns::ShapingTag(c.script);
    TTF_Font* font = fonts_->Open(face, 24);
    ASSERT_NE(font, nullptr) << face.file;
    EXPECT_TRUE(TTF_GlyphIsProvided32(font, Uint32(c.sample)))
        << face.file << " lacks U+" << std::hex << uint32_t(c.sample);
  }
}

TEST_F(TextShaperTest, ArabicLettersJoin) {
  // Joined beh takes its narrow initial, medial and final forms; unshaped text would show three
  // isolated letters, each as wide as one alone.
  float one = shaper_->Measure("ب", 32, "ar").width;
  float three = shaper_->Measure("ببب", 32, "ar").width;
  ASSERT_GT(one, 0);
  // The margin of a tenth keeps rounding from passing as joining: three letters must take less
  // than 2.7 times the width of one.
  EXPECT_LT(three, 3 * one * 0.9f);
}

TEST_F(TextShaperTest, WrapsAtSpacesAndBetweenHanCharacters) {
  TextSize line = shaper_->Measure("Hello world", 24, "en");
  // At 70% of the full width the two words cannot share a line, so the break falls at the space
  // and the height doubles.
  TextSize wrapped = shaper_->Measure("Hello world", 24, "en", line.width * 0.7f);
  EXPECT_NEAR(wrapped.height, 2 * line.height, 1);
  EXPECT_LT(wrapped.width, line.width);

  TextSize han = shaper_->Measure("简体中文简体中文", 24, "zh-CN");
  // Eight characters without a space: half the width leaves room for four on a line, and the extra
  // pixel absorbs rounding.
  TextSize hanWrapped = shaper_->Measure("简体中文简体中文", 24, "zh-CN", han.width / 2 + 1);
  EXPECT_NEAR(hanWrapped.height, 2 * han.height, 1);
  EXPECT_LE(hanWrapped.width, han.width / 2 + 1);
}

TEST_F(TextShaperTest, NewlinesStartLinesAndWidthIsTheWidestLine) {
  TextSize a = shaper_->Measure("Deutsch", 24, "de");
  TextSize two = shaper_->Measure("Deutsch\nDe", 24, "de");
  // The second line, "De", is shorter, so it must not change the width.
  EXPECT_FLOAT_EQ(two.width, a.width);
  EXPECT_NEAR(two.height, 2 * a.height, 1);
}

TEST_F(TextShaperTest, RendersEveryLanguageNameToVisiblePixels) {
  const char* names[][2] = {{"English", "en"},     {"Français", "fr"},    {"Deutsch", "de"},
                            {"Español", "es"},     {"Português", "pt"},   {"Русский", "ru"},
                            {"العربية", "ar"},     {"日本語", "ja"},      {"한국어", "ko"},
                            {"简体中文", "zh-CN"}, {"繁體中文", "zh-TW"}, {"Bahasa Indonesia", "id"}};
  for (auto& [text, lang] : names) {
    DrawText t;
    t.runs = {{text, Color::White()}};
    t.fontPixels = 30;
    t.language = lang;
    ShapedText shaped = shaper_->Render(t);
    ASSERT_NE(shaped.fill.get(), nullptr) << text;
    // Counts pixels whose alpha, the top byte of the 32-bit value, is above half. The pitch is in
    // bytes, hence the division by 4 to step through rows of pixels. A surface that exists but is
    // blank would fail here.
    int opaque = 0;
    for (int y = 0; y < shaped.fill->h; ++y)
      for (int x = 0; x < shaped.fill->w; ++x)
        opaque += (static_cast<Uint32*>(shaped.fill->pixels)[y * (shaped.fill->pitch / 4) + x] >> 24) > 128;
    EXPECT_GT(opaque, 30) << text;
  }
}

// The widths of the inked stretches of columns, left to right: one per glyph of digits.
std::vector<int> InkedColumnWidths(const SDL_Surface* s) {
  std::vector<int> widths;
  int run = 0;
  for (int x = 0; x < s->w; ++x) {
    // One pixel with alpha above 96 inks the whole column; fainter edge pixels do not count, which
    // helps to keep the gaps between digits open.
    bool inked = false;
    for (int y = 0; y < s->h && !inked; ++y)
      inked = (static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x] >> 24) > 96;
    if (inked) {
      ++run;
    } else if (run > 0) {
      widths.push_back(run);
      run = 0;
    }
  }
  // A glyph that touches the right edge has no empty column after it to close its run.
  if (run > 0) widths.push_back(run);
  return widths;
}

TEST_F(TextShaperTest, NumbersInArabicReadLeftToRight) {
  // "1000" must show its narrow 1 first; shaped right to left it would come last ("0001").
  for (const char* text : {"1000", "\u0627\u0644\u0646\u0642\u0627\u0637 1000"}) {
    DrawText t;
    t.runs = {{text, Color::White()}};
    t.fontPixels = 40;
    t.language = "ar";
    ShapedText shaped = shaper_->Render(t);
    ASSERT_NE(shaped.fill.get(), nullptr);
    std::vector<int> widths = InkedColumnWidths(shaped.fill.get());
    // The number sits on the left: in an Arabic paragraph the words that come first are on the right.
    ASSERT_GE(widths.size(), 4u) << text;
    // For "0001" the first two stretches would both be zeros of equal width, and the strict
    // comparison would fail.
    EXPECT_LT(widths[0], widths[1]) << text;
    EXPECT_EQ(widths[1], widths[2]) << text;
    EXPECT_EQ(widths[2], widths[3]) << text;
  }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(TextShaperTest, TextTooLargeForItsBoxShrinksThenWrapsThenEndsWithAnEllipsis) {
  const float size = 40;
  const float one = shaper_->Measure("Tägliche Herausforderung", size, "de").width;
  const float lineHeight = shaper_->Measure("Tägliche", size, "de").height;
  // The height of a line at half size, which the cut case uses to leave room for a single line at
  // its floor.
  const float floorLine = shaper_->Measure("Tägliche", size * 0.5f, "de").height;
  // One case per step of fitting, each with the box that makes it the one taken.
  struct Case {
    const char* name;
    float boxWidth, boxHeight;
    bool wrap;
    float floor;    // of the size
    int lines;      // expected lines drawn
    bool ellipsis;  // expected to end with "…"
    bool smaller;   // expected below the set size
  } cases[] = {
      {"fits as it is", one + 4, lineHeight + 2, false, 0.5f, 1, false, false},
      {"shrinks on one line", one * 0.8f, lineHeight + 2, false, 0.5f, 1, false, true},
      {"wraps when one line at the floor is too wide", one * 0.7f, 2 * lineHeight + 4, false, 0.9f, 2, false, false},
      {"cut when no lines fit at the floor", one * 0.3f, floorLine + 1, false, 0.5f, 1, true, true},
      {"wrapping text shrinks until its longest word fits", one * 0.4f, 2 * lineHeight + 4, true, 0.5f, 2, false, true},
  };
  // How the boxes pick their step, at 40 px: 80% of the width needs about 32 px, above the floor
  // of 20, so the text shrinks. 70% needs about 28 px, below the floor of 36, so it wraps at full
  // size. 30% needs about 12 px, below the floor of 20, and the box is too low for a second line,
  // so the text is cut.
  for (const Case& c : cases) {
    DrawText t;
    t.runs = {{"Tägliche Herausforderung", Color::White()}};
    t.fontPixels = size;
    t.minFontPixels = size * c.floor;
    t.box = {0, 0, c.boxWidth, c.boxHeight};
    t.wrap = c.wrap;
    t.language = "de";
    ShapedText shaped = shaper_->Render(t);
    ASSERT_NE(shaped.fill.get(), nullptr) << c.name;
    EXPECT_LE(shaped.fill->w, c.boxWidth + 0.5f) << c.name;
    EXPECT_LE(shaped.fill->h, c.boxHeight + 0.5f) << c.name;
    const int height = shaped.fill->h;
    const std::vector<TextShaper::Piece> pieces = shaper_->Pieces(t);
    ASSERT_FALSE(pieces.empty()) << c.name;
    const std::string& last = pieces.back().utf8;
    EXPECT_EQ(last.ends_with("\u2026"), c.ellipsis) << c.name << ": " << last;
    // Taken from the font really used, so the line count holds for shrunken text too; the integer
    // division drops any pixels short of a full line.
    const int lineSkip = TTF_FontLineSkip(pieces.front().font);
    EXPECT_EQ(height / lineSkip, c.lines) << c.name;
    // The same face opened at the full 40 px is the yardstick: a smaller line skip means that the
    // text was shrunk.
    EXPECT_EQ(lineSkip < TTF_FontLineSkip(fonts_->Open(fonts_->FaceFor(Script::Latin, "de"), int(size))), c.smaller)
        << c.name;
  }
}

TEST_F(TextShaperTest, WithoutAFloorTextKeepsItsSizeAndSpillsOut) {
  DrawText t;
  t.runs = {{"Tägliche Herausforderung", Color::White()}};
  t.fontPixels = 40;
  t.box = {0, 0, 100, 30};
  ShapedText shaped = shaper_->Render(t);
  ASSERT_NE(shaped.fill.get(), nullptr);
  // Three times the box width, so the text was neither shrunk to fit, wrapped nor cut.
  EXPECT_GT(shaped.fill->w, 300);
}

}  // namespace
}  // namespace engine
