#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

// Pixel rectangle in window coordinates (origin top-left, y down).
struct PixelRect {
  float x = 0, y = 0, w = 0, h = 0;
};

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

// One sprite to draw: the UI layer resolves layout and tint, the backend only draws.
struct DrawSprite {
  std::string sprite;                  // resource path, e.g. "Img/Bg01" or "poker/g_card_letter_a_small_1"
  PixelRect dest;                      // before rotation
  Color color;                         // tint and alpha, already multiplied by parent alphas
  float rotationDegrees = 0;           // clockwise, around the pivot
  float pivotX = 0.5f, pivotY = 0.5f;  // in [0, 1] of dest
  FillMethod fill = FillMethod::None;
  float fillAmount = 1;  // in [0, 1]
  int fillOrigin = 0;    // 0 = left/bottom/top-start, as the method defines
  // Nine-slice borders in pixels of dest (0 = plain stretch).
  float sliceLeft = 0, sliceRight = 0, sliceTop = 0, sliceBottom = 0;
  // The same borders in the sprite's own units (its native size), where the source is cut.
  float sourceSliceLeft = 0, sourceSliceRight = 0, sourceSliceTop = 0, sourceSliceBottom = 0;
  // When clipped, only the part inside clip (window pixels, unrotated) is drawn (scroll views).
  bool clipped = false;
  PixelRect clip;
  // Mirrored along dest's own x axis (a node with a negative x scale, or turned around y),
  // before the rotation; pivotX already refers to the mirrored rect.
  bool flipX = false;
  // The size dest has with every node scale at 1 (0 = unknown): while a scale animation
  // changes dest each frame, the renderer draws the picture made at this size instead of
  // making one per frame.
  float restWidth = 0, restHeight = 0;
  // Always drawn from the picture made at the rest size, scaled: many copies of one sprite at
  // many sizes (particles) share one picture instead of one each.
  bool drawAtRest = false;
  // An empty sprite path draws dest as a plain rectangle filled with color.
};

enum class TextAlign {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// A run of text in one colour (spans such as <color=#RRGGBBAA> are split into runs).
struct TextRun {
  std::string utf8;
  Color color;
};

struct DrawText {
  std::vector<TextRun> runs;
  PixelRect box;
  float fontPixels = 24;  // font size in window pixels
  TextAlign align = TextAlign::MiddleCenter;
  bool hasOutline = false;
  Color outlineColor = Color::Black();
  float outlinePixels = 1;
  bool wrap = false;
  // Above 0, a text too large for box is fitted into it: shrunk down to this size, then wrapped
  // onto more lines when they fit, then cut with an ellipsis. At 0 it keeps fontPixels and
  // may spill out of box.
  float minFontPixels = 0;
  std::string language;  // language code for shaping and font choice ("ar", "ja", ...); empty = auto
  float rotationDegrees = 0;
  // When clipped, only the part inside clip (window pixels) is drawn.
  bool clipped = false;
  PixelRect clip;
  // fontPixels with every node scale at 1 (0 = unknown): while a scale animation changes the
  // size each frame, the renderer scales the text rendered at this size.
  float restFontPixels = 0;
};

// Draw commands in back-to-front order for one frame.
struct DrawCommand {
  enum class Kind { Sprite, Text } kind = Kind::Sprite;
  DrawSprite sprite;
  DrawText text;
};

struct DrawList {
  std::vector<DrawCommand> commands;
  Color clearColor = Color::Black();
  void Clear() { commands.clear(); }
};

}  // namespace engine
