/*
 * Holds a label's string and style and parses its colour spans into runs on demand. The setters
 * mark the graphic dirty, but only SetText also drops the cached runs, because size, alignment,
 * wrapping, outline and language do not enter the parse. The preferred sizes are measured on the
 * string with its spans stripped.
 */
#include "engine/ui/Text.h"

#include "engine/render/HeadlessFontMetrics.h"
#include "engine/ui/TextSpans.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// Without a UI system, one shared headless instance does the measuring.
const FontMetrics& MetricsFor(const UiSystem* system) {
  static const HeadlessFontMetrics fallback;
  return system ? system->fontMetrics() : fallback;
}

}  // namespace

void Text::Invalidate() {
  runsValid_ = false;
  MarkDirty();
}

void Text::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  Invalidate();
}

void Text::SetFontSize(float size) {
  if (size == fontSize_) return;
  fontSize_ = size;
  MarkDirty();
}

void Text::SetAlignment(TextAlign align) {
  if (align == alignment_) return;
  alignment_ = align;
  MarkDirty();
}

void Text::SetWrap(bool on) {
  if (on == wrap_) return;
  wrap_ = on;
  MarkDirty();
}

void Text::SetFitToRect(bool on) {
  if (on == fitToRect_) return;
  fitToRect_ = on;
  MarkDirty();
}

void Text::SetMinFontSize(float size) {
  if (size == minFontSize_) return;
  minFontSize_ = size;
  MarkDirty();
}

void Text::SetOutline(Color color, float width) {
  hasOutline_ = true;
  outlineColor_ = color;
  outlineWidth_ = width;
  MarkDirty();
}

// The colour and width stay stored; only the flag is cleared.
void Text::ClearOutline() {
  if (!hasOutline_) return;
  hasOutline_ = false;
  MarkDirty();
}

void Text::SetLanguage(std::string code) {
  if (code == language_) return;
  language_ = std::move(code);
  MarkDirty();
}

const std::vector<TextRun>& Text::runs() const {
  // Parsed with the opaque base colour so that fades (alpha only) never re-parse; the
  // draw-list builder multiplies every run by the text's alpha.
  const Color opaque = color().WithAlpha(1);
  // A fade from alpha 1 to 0.5 keeps the cached runs, while a change from red to blue parses
  // again. The returned reference is to this cache, so its contents change with the next parse.
  if (!runsValid_ || !(runsColor_ == opaque)) {
    TextSpans::ParseInto(text_, opaque, runs_);
    runsColor_ = opaque;
    runsValid_ = true;
  }
  return runs_;
}

float Text::preferredWidth() const {
  const UiSystem* system = ui();
  const std::string plain = TextSpans::Strip(text_);
  // An empty language takes the system's; with no system the empty code is passed on.
  return MetricsFor(system)
      .Measure(plain, fontSize_, language_.empty() && system ? system->language() : language_)
      .width;
}

float Text::preferredHeight() const {
  const UiSystem* system = ui();
  const std::string plain = TextSpans::Strip(text_);
  return MetricsFor(system)
      .Measure(plain, fontSize_, language_.empty() && system ? system->language() : language_)
      .height;
}

}  // namespace engine
