/*
 * Checks the text-level handling of SVG sprites: reading the size a picture declares, and
 * rewriting its root tag so that it shows just a part of the picture. Both tests walk a table of
 * small SVG strings. The crop test feeds its result back through SvgNaturalSize, so the two
 * functions must agree on how a size is written.
 */
#include "engine/sdl/SpriteLibrary.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// Usable width and height win over the viewBox: the second case gives 64x32, not 8x4. Otherwise
// the last two viewBox numbers count, with commas accepted and fractions rounded to the nearest
// pixel, so 30.4 by 20.6 becomes 30 by 21. A size on a tag other than svg is no answer.
TEST(SpriteLibrary, ReadsTheSizeAnSvgDeclares) {
  struct Case {
    const char* svg;
    bool ok;
    int w, h;
  } cases[] = {
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="180">)", true, 120, 180},
      {R"(<svg width='64px' height='32px' viewBox="0 0 8 4">)", true, 64, 32},
      {R"(<?xml version="1.0"?><svg viewBox="0 0 720 1280">)", true, 720, 1280},
      {R"(<svg viewBox="0,0,30.4,20.6">)", true, 30, 21},
      {R"(<svg width="100%" height="100%" viewBox="0 0 50 70">)", true, 50, 70},  // percentages fall back
      {R"(<svg stroke-width="3" viewBox="0 0 10 20">)", true, 10, 20},            // not a "width" attribute
      {R"(<svg>)", false, 0, 0},
      {R"(<rect width="3" height="4"/>)", false, 0, 0},
  };
  for (const auto& c : cases) {
    int w = 0, h = 0;
    EXPECT_EQ(SpriteLibrary::SvgNaturalSize(c.svg, w, h), c.ok) << c.svg;
    if (c.ok) {
      EXPECT_EQ(w, c.w) << c.svg;
      EXPECT_EQ(h, c.h) << c.svg;
    }
  }
}

TEST(SpriteLibrary, CropsAnSvgToAPartOfItsPicture) {
  struct Case {
    const char* name;
    const char* svg;
    // Left, top, right and bottom edges as fractions of the picture. For a viewBox of "10 20 60
    // 10", the crop 0.5, 0.5, 1, 1 starts at 10 + 0.5 * 60 = 40 and 20 + 0.5 * 10 = 25 and spans
    // 30 by 5; the declared 120x20 halves to 60x10.
    SpriteCrop crop;
    double outW, outH;    // the size asked for (0: the part's own)
    int w, h;             // the cropped picture's own size
    const char* viewBox;  // the part of the original coordinates it shows
  } cases[] = {
      {"middle half",
       R"(<svg xmlns="http://www.w3.org/2000/svg" width="60" height="10" viewBox="0 0 60 10"><rect/></svg>)",
       {0.25f, 0, 0.75f, 1},
       0,
       0,
       30,
       10,
       "15.0000 0.0000 30.0000 10.0000"},
      {"stretched to the size asked for",
       R"(<svg width="60" height="10" viewBox="0 0 60 10"><rect/></svg>)",
       {0.25f, 0, 0.75f, 1},
       200,
       20,
       200,
       20,
       "15.0000 0.0000 30.0000 10.0000"},
      {"viewBox off the origin, scaled",
       R"(<svg width="120" height="20" viewBox="10 20 60 10"><rect/></svg>)",
       {0.5f, 0.5f, 1, 1},
       0,
       0,
       60,
       10,
       "40.0000 25.0000 30.0000 5.0000"},
      {"size only, single quotes",
       R"(<svg width='40' height='80' preserveAspectRatio='xMinYMin'><rect/></svg>)",
       {0, 0.25f, 1, 0.5f},
       0,
       0,
       40,
       20,
       "0.0000 20.0000 40.0000 20.0000"},
      {"viewBox only",
       R"(<svg viewBox="0 0 100 50"><rect stroke-width="2"/></svg>)",
       {0.1f, 0, 0.3f, 1},
       0,
       0,
       20,
       50,
       "10.0000 0.0000 20.0000 50.0000"},
  };
  for (const auto& c : cases) {
    const std::string out = SpriteLibrary::CropSvg(c.svg, c.crop, c.outW, c.outH);
    int w = 0, h = 0;
    ASSERT_TRUE(SpriteLibrary::SvgNaturalSize(out, w, h)) << c.name << ": " << out;
    EXPECT_EQ(w, c.w) << c.name;
    EXPECT_EQ(h, c.h) << c.name;
    // Compared as text, so the four decimals and single spaces are part of what is expected.
    EXPECT_NE(out.find(std::string("viewBox=\"") + c.viewBox + "\""), std::string::npos) << c.name << ": " << out;
    // Stretched to its new size, with no second copy of a replaced attribute.
    EXPECT_NE(out.find("preserveAspectRatio=\"none\""), std::string::npos) << c.name;
    // Searches again from just past the first match; a second hit would mean the old attribute was
    // left beside the new one.
    EXPECT_EQ(out.find("viewBox", out.find("viewBox") + 1), std::string::npos) << c.name << ": " << out;
    EXPECT_EQ(out.find("preserveAspectRatio", out.find("preserveAspectRatio") + 1), std::string::npos) << c.name;
    EXPECT_NE(out.find("<rect"), std::string::npos) << c.name << ": the content stays";
  }
  // Without a size to crop from, the text is left as it was.
  const std::string sizeless = R"(<svg><rect/></svg>)";
  EXPECT_EQ(SpriteLibrary::CropSvg(sizeless, {0, 0, 0.5f, 0.5f}), sizeless);
}

}  // namespace
}  // namespace engine
