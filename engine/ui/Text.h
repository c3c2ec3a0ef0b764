#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A label in the node's rect. The string may hold <color=#RRGGBBAA> spans; the runs are
// parsed once per change, not per frame. Texts do not catch pointer hits unless asked to.
class Text : public Graphic {
 public:
  Text() : Graphic(Type::Text, false) {}

  const std::string& text() const { return text_; }
  void SetText(std::string text);
  // Font size in design units.
  float fontSize() const { return fontSize_; }
  void SetFontSize(float size);
  TextAlign alignment() const { return alignment_; }
  void SetAlignment(TextAlign align);
  bool wrap() const { return wrap_; }
  void SetWrap(bool on);

  // A text too large for its rect is fitted into it (on unless turned off): shrunk down to
  // minFontSize, then wrapped onto more lines when they fit, then cut with an ellipsis, so a
  // long translation never spills over the art around it.
  bool fitToRect() const { return fitToRect_; }
  void SetFitToRect(bool on);
  // The smallest size fitting shrinks to: kMinFontScale of the font size unless set.
  static constexpr float kMinFontScale = 0.6f;
  float minFontSize() const { return minFontSize_ > 0 ? std::min(minFontSize_, fontSize_) : fontSize_ * kMinFontScale; }
  void SetMinFontSize(float size);

  bool hasOutline() const { return hasOutline_; }
  Color outlineColor() const { return outlineColor_; }
  float outlineWidth() const { return outlineWidth_; }
  // Outline in design units; its alpha is multiplied by the text's alpha when drawn.
  void SetOutline(Color color, float width = 1);
  void ClearOutline();

  // Language code for shaping and font choice ("ar", "ja"); empty follows the UI's language.
  const std::string& language() const { return language_; }
  void SetLanguage(std::string code);

  // The coloured runs of the current text; plain parts carry the colour at full alpha.
  const std::vector<TextRun>& runs() const;
  // Width and height of the text on one line per '\n', measured by the UI's font metrics.
  float preferredWidth() const;
  float preferredHeight() const;

 private:
  void Invalidate();

  std::string text_;
  float fontSize_ = 24;
  TextAlign alignment_ = TextAlign::MiddleCenter;
  bool wrap_ = false;
  bool fitToRect_ = true;
  float minFontSize_ = 0;  // 0: kMinFontScale of the font size
  bool hasOutline_ = false;
  Color outlineColor_ = Color::Black();
  float outlineWidth_ = 1;
  std::string language_;
  mutable std::vector<TextRun> runs_;
  mutable bool runsValid_ = false;
  mutable Color runsColor_;
};

}  // namespace engine
