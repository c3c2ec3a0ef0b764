#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/FontMetrics.h"
#include "engine/sdl/FontLibrary.h"

namespace engine {

// Text pictures ready to upload. When every run has one colour the fill is white, so the
// caller tints it with that colour and fades and colour tweens reuse the same pixels.
struct ShapedText {
  SurfaceHandle fill;
  SurfaceHandle outline;  // white, tinted with the outline colour; null without outline
  bool tintable = false;  // fill is white: tint it with tint
  Color tint = Color::White();
  float alpha = 1;        // the brightest run alpha; runs are stored relative to it
  int outlinePixels = 0;  // fill is drawn at (outlinePixels, outlinePixels) over the outline
};

// Lays out and shapes text with SDL2_ttf and HarfBuzz: each string is split into script runs,
// each character gets the first font of its run's chain that has it (see FontLibrary), Arabic
// runs are shaped right to left and a right-to-left paragraph places its runs from the right.
class TextShaper {
 public:
  explicit TextShaper(FontLibrary& fonts) : fonts_(fonts) {}

  FontLibrary& fonts() { return fonts_; }

  // Size of the laid-out text (lines joined by '\n', wrapped at wrapWidth when it is > 0).
  TextSize Measure(std::string_view utf8, float fontPixels, std::string_view language, float wrapWidth = 0);
  // Renders the whole command into surfaces; the fill is null when nothing is visible.
  ShapedText Render(const DrawText& text);
  // The column a text is aligned to: 0 left, 1 centre, 2 right. A left (start) alignment turns
  // right when the text's first letter reads right to left, where the natural start is; text
  // without letters (numbers, clocks) keeps the column it was given.
  static int Column(const DrawText& text);
  // A key naming everything the pixels of Render depend on (not the tint or fade alpha).
  static std::string CacheKey(const DrawText& text);

  // One stretch of a laid-out text drawn with one font.
  struct Piece {
    std::string utf8;
    TTF_Font* font = nullptr;  // null when no font could be opened
  };
  // The stretches Render draws the text in, line by line, for checks of glyph coverage.
  std::vector<Piece> Pieces(const DrawText& text);

 private:
  struct Segment {
    std::string utf8;
    int colorIndex = 0;
    Script script = Script::Latin;
    bool rightToLeft = false;
    const FontFace* face = nullptr;  // owned by the font library
    TTF_Font* font = nullptr;
    int width = 0;
  };
  struct Line {
    std::vector<Segment> segments;
    int width = 0;
    int ascent = 0;
    int height = 0;
  };

  // The size and lines Render draws a text with, once it is fitted into its box.
  struct Fitted {
    int pixels = 0;
    std::vector<Line> lines;
  };

  std::vector<Line> Layout(const std::vector<TextRun>& runs, int pixels, std::string_view language, float wrapWidth);
  Fitted Fit(const DrawText& text);
  // The largest size from floor up to pixels at which the runs' lines fit the text's box
  // (wrapped at wrapWidth when it is > 0); pixels 0 when none does.
  Fitted Largest(const DrawText& text, const std::vector<TextRun>& runs, int floor, int pixels, float wrapWidth);
  // The longest beginning of the text that, with an ellipsis after it, fits the box at pixels.
  Fitted Ellipsize(const DrawText& text, int pixels);
  // Splits the numbers out of right-to-left segments and puts the line's segments in the
  // order they are drawn from the left.
  static void PlaceInVisualOrder(Line& line, bool paragraphRtl);
  int SegmentWidth(Segment& segment);
  void Prepare(TTF_Font* font, const Segment& segment);

  FontLibrary& fonts_;
  // Layout groups ask for preferred sizes on every layout pass; the answers stay until the
  // cache grows past kMaxMeasured.
  static constexpr size_t kMaxMeasured = 1024;
  std::unordered_map<std::string, TextSize> measured_;
};

}  // namespace engine
