/*
 * Turns runs of coloured UTF-8 text into positioned lines and then into fill and outline surfaces.
 * Text is first cut into wrap units with a font chosen for each; Layout fills lines with them,
 * merges neighbours that can be shaped together, orders them for drawing and measures them.
 * Fitting repeats that whole layout at other pixel sizes, or on shortened text, until the result
 * goes into the box, and Render draws the lines it is handed without laying them out again. Script
 * and direction are settings stored on the font itself, so they are set right before text is
 * measured or drawn with it.
 */
#include "engine/sdl/TextShaper.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"

namespace engine {

namespace {

// The unit Layout puts on a line whole. It names a face rather than an opened font, because the
// pixel size is applied later; a null face ends up as a segment of zero width that Render skips.
struct Token {
  std::string utf8;
  int colorIndex = 0;
  Script script = Script::Latin;
  const FontFace* face = nullptr;
  bool breakAfter = false;  // a '\n' follows
};

bool BreaksPerCharacter(Script s) { return s == Script::Han || s == Script::Kana; }

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

// Splits runs into wrap units: a word with its trailing spaces, or one Han or kana character;
// a unit also ends where the font changes (a character its script's font lacks). Digits and
// punctuation stay with the font before them when it has them, so a number keeps one look.
std::vector<Token> Tokenise(const std::vector<TextRun>& runs, std::string_view language, FontLibrary& fonts) {
  std::vector<Token> tokens;
  for (size_t r = 0; r < runs.size(); ++r) {
    std::string_view text = runs[r].utf8;
    size_t lineBegin = 0;
    // The comparison includes the end, so text after a final newline still gets a pass: in "a\n"
    // lineBegin becomes 2, the size, the second search finds no newline and the loop breaks.
    while (lineBegin <= text.size()) {
      size_t newline = text.find('\n', lineBegin);
      std::string_view line =
          text.substr(lineBegin, newline == std::string_view::npos ? std::string_view::npos : newline - lineBegin);
      for (const ScriptRun& run : ScriptRuns::Split(line, language)) {
        std::string_view part = line.substr(run.begin, run.end - run.begin);
        FontChain& chain = fonts.ChainFor(run.script, language);
        const FontFace* face = nullptr;
        size_t pos = 0;
        size_t tokenBegin = 0;
        bool sawSpace = false;
        while (pos < part.size()) {
          size_t at = pos;
          char32_t c = ScriptRuns::Decode(part, pos);
          bool space = IsSpace(c);
          Script own;
          const bool neutral = !ScriptRuns::ScriptOf(c, own);
          // A character without a script of its own keeps the current face if that covers it. face
          // is null at the start of a script run, so a digit there goes through Pick like a
          // letter.
          const FontFace* charFace = neutral && face && fonts.Covers(*face, c) ? face : &fonts.Pick(chain, c);
          // Spaces stay at the end of the unit before them, so the cut falls where text resumes:
          // "ab  cd" becomes "ab  " and "cd". A change of face cuts even at a space. Requiring at
          // > tokenBegin prevents an empty token at the first character, where face is still null.
          if (at > tokenBegin &&
              ((sawSpace && !space) || (BreaksPerCharacter(run.script) && !space) || charFace != face)) {
            tokens.push_back({std::string(part.substr(tokenBegin, at - tokenBegin)), int(r), run.script, face, false});
            tokenBegin = at;
          }
          // Updated after the push, so a finished token keeps the font of its own characters and
          // not that of the character that ended it.
          face = charFace;
          sawSpace = space;
        }
        if (tokenBegin < part.size())
          tokens.push_back({std::string(part.substr(tokenBegin)), int(r), run.script, face, false});
      }
      if (newline == std::string_view::npos) break;
      // A newline is stored as a flag on the token before it. When there is none on this line, an
      // empty token carries it: "a\n\nb" gives "a", "" and "b", the first two with breakAfter set.
      if (tokens.empty() || tokens.back().breakAfter) {
        const Script script = ScriptRuns::ScriptForLanguage(language);
        FontChain& chain = fonts.ChainFor(script, language);
        tokens.push_back({std::string(), int(r), script, chain.faces.empty() ? nullptr : &chain.faces.front(), false});
      }
      tokens.back().breakAfter = true;
      lineBegin = newline + 1;
    }
  }
  return tokens;
}

// The result is a view into s, so callers copy it before they change the string it came from.
std::string_view TrimTrailingSpaces(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

bool SameColor(const Color& a, const Color& b) { return a == b; }

constexpr const char* kEllipsis = "\u2026";

// Cuts are counted in code points and not bytes, so a cut never lands inside a multi-byte
// character. The loop relies on Decode moving pos forward.
size_t CodePoints(std::string_view utf8) {
  size_t n = 0;
  for (size_t pos = 0; pos < utf8.size(); ++n) ScriptRuns::Decode(utf8, pos);
  return n;
}

// The first count code points of the runs, without the spaces before the cut, then an ellipsis.
std::vector<TextRun> CutWithEllipsis(const std::vector<TextRun>& runs, size_t count) {
  std::vector<TextRun> out;
  for (const TextRun& run : runs) {
    if (count == 0) break;
    size_t pos = 0, taken = 0;
    while (pos < run.utf8.size() && taken < count) {
      ScriptRuns::Decode(run.utf8, pos);
      ++taken;
    }
    // Runs before the cut are copied even when empty, so a run keeps its index and colorIndex
    // still matches the original runs in Render. With "ab" and "cd", a count of 3 gives "ab" and
    // "c".
    out.push_back({run.utf8.substr(0, pos), run.color});
    count -= taken;
  }
  // Newlines go too, or the ellipsis would stand on a line of its own. Runs left empty are removed
  // so the ellipsis takes the colour of the last text before it; the first run stays to supply a
  // colour.
  while (!out.empty()) {
    std::string& last = out.back().utf8;
    while (!last.empty() && (last.back() == ' ' || last.back() == '\n' || last.back() == '\t')) last.pop_back();
    if (!last.empty() || out.size() == 1) break;
    out.pop_back();
  }
  if (out.empty()) out.push_back({std::string(), runs.empty() ? Color::White() : runs.front().color});
  out.back().utf8 += kEllipsis;
  return out;
}

// An outline that is switched on is at least one pixel wide: 0.3 rounds to 0 and is raised to 1.
int OutlineOf(const DrawText& text) { return text.hasOutline ? std::max(1, int(std::lround(text.outlinePixels))) : 0; }

}  // namespace

// Works on segments in reading order and leaves them in drawing order. It has to run before widths
// are measured, since splitting out numbers creates pieces that still carry the width of the
// segment they were copied from.
void TextShaper::PlaceInVisualOrder(Line& line, bool paragraphRtl) {
  // Numbers inside right-to-left text still read left to right ("01:35", not "53:10").
  std::vector<Segment> pieces;
  // Bidirectional embedding levels: even reads left to right, odd right to left. Right-to-left
  // pieces get 1 and the numbers inside them 2; other text gets 0, or 2 when the paragraph itself
  // runs right to left.
  std::vector<int> levels;
  for (Segment& seg : line.segments) {
    if (!seg.rightToLeft) {
      pieces.push_back(std::move(seg));
      levels.push_back(paragraphRtl ? 2 : 0);
      continue;
    }
    const ScriptRun whole{seg.script, 0, seg.utf8.size(), true};
    for (const ScriptRun& run : ScriptRuns::SplitNumbers(seg.utf8, whole)) {
      Segment piece = seg;
      piece.utf8 = seg.utf8.substr(run.begin, run.end - run.begin);
      piece.rightToLeft = run.rightToLeft;
      pieces.push_back(std::move(piece));
      levels.push_back(run.rightToLeft ? 1 : 2);
    }
  }
  line.segments.clear();
  for (size_t i : ScriptRuns::VisualOrder(levels)) line.segments.push_back(std::move(pieces[i]));
}

// Both settings persist on the font, so a segment measured or drawn without this call would be
// shaped with those of whichever segment used the font before.
void TextShaper::Prepare(TTF_Font* font, const Segment& segment) {
  TTF_SetFontScriptName(font, ScriptRuns::ShapingTag(segment.script));
  TTF_SetFontDirection(font, segment.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
}

// No font, empty text and a failed measurement count as zero width, so one bad segment doesn't
// stop the layout.
int TextShaper::SegmentWidth(Segment& segment) {
  if (!segment.font || segment.utf8.empty()) return 0;
  Prepare(segment.font, segment);
  int w = 0, h = 0;
  if (TTF_SizeUTF8(segment.font, segment.utf8.c_str(), &w, &h) != 0) return 0;
  return w;
}

// Runs in two passes: tokens are first spread over lines by their own widths, then each line is
// merged into segments and measured afresh. wrapWidth 0 turns wrapping off, leaving newlines as
// the line breaks.
std::vector<TextShaper::Line> TextShaper::Layout(const std::vector<TextRun>& runs, int pixels,
                                                 std::string_view language, float wrapWidth) {
  std::vector<Token> tokens = Tokenise(runs, language, fonts_);
  std::string all;
  for (const auto& run : runs) all += run.utf8;
  const bool paragraphRtl = ScriptRuns::ParagraphRightToLeft(all, language);
  const FontChain& baseChain = fonts_.ChainFor(ScriptRuns::ScriptForLanguage(language), language);
  TTF_Font* baseFont = baseChain.faces.empty() ? nullptr : fonts_.Open(baseChain.faces.front(), pixels);

  // Greedy line filling; a token that does not fit starts a new line unless the line is empty.
  std::vector<std::vector<Token>> lineTokens(1);
  float lineWidth = 0;
  for (Token& token : tokens) {
    Segment probe{token.utf8,   token.colorIndex,
                  token.script, token.script == Script::Arabic,
                  token.face,   token.face ? fonts_.Open(*token.face, pixels) : nullptr};
    // A token wider than wrapWidth is still accepted on an empty line, so it overflows rather than
    // producing blank lines; Largest then sees the excess width and rejects the size.
    if (wrapWidth > 0 && !lineTokens.back().empty()) {
      Segment trimmed = probe;
      trimmed.utf8 = std::string(TrimTrailingSpaces(probe.utf8));
      // Trailing spaces don't count against the token itself but do count for the next one. With
      // wrapWidth 100 and 80 used, a word of 20, or 25 with its space, stays; lineWidth becomes
      // 105 and the next token wraps.
      if (lineWidth + SegmentWidth(trimmed) > wrapWidth) {
        lineTokens.emplace_back();
        lineWidth = 0;
      }
    }
    lineWidth += SegmentWidth(probe);
    bool breakAfter = token.breakAfter;
    lineTokens.back().push_back(std::move(token));
    if (breakAfter) {
      lineTokens.emplace_back();
      lineWidth = 0;
    }
  }
  // Text ending in a newline keeps its empty last line, so "a\n" is laid out as two lines.
  if (lineTokens.size() > 1 && lineTokens.back().empty() && !tokens.empty() && !tokens.back().breakAfter)
    lineTokens.pop_back();

  std::vector<Line> lines;
  for (auto& toks : lineTokens) {
    Line line;
    // Adjacent tokens of one colour, script and font shape together, so joining and kerning survive.
    for (const Token& token : toks) {
      if (!line.segments.empty() && line.segments.back().colorIndex == token.colorIndex &&
          line.segments.back().script == token.script && line.segments.back().face == token.face) {
        line.segments.back().utf8 += token.utf8;
      } else {
        line.segments.push_back({token.utf8, token.colorIndex, token.script, token.script == Script::Arabic, token.face,
                                 token.face ? fonts_.Open(*token.face, pixels) : nullptr});
      }
    }
    // Spaces at the end of a wrapped line take no room.
    if (wrapWidth > 0 && !line.segments.empty()) {
      // Must come before the reordering, while the last segment is still the end of the line in
      // reading order.
      auto& last = line.segments.back();
      last.utf8 = std::string(TrimTrailingSpaces(last.utf8));
    }
    PlaceInVisualOrder(line, paragraphRtl);
    for (auto& seg : line.segments) {
      // Measured again because joining and kerning across merged tokens can make a segment's width
      // differ from the sum used for wrapping.
      seg.width = SegmentWidth(seg);
      line.width += seg.width;
      if (seg.font) {
        line.ascent = std::max(line.ascent, TTF_FontAscent(seg.font));
        line.height = std::max(line.height, TTF_FontLineSkip(seg.font));
      }
    }
    // A line without an opened font, such as a blank one, takes its height from the language's
    // first font, so blank lines keep their space.
    if (line.height == 0 && baseFont) {
      line.ascent = TTF_FontAscent(baseFont);
      line.height = TTF_FontLineSkip(baseFont);
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

// Tries the full size first, since that often settles it in one layout. With floor equal to pixels
// the search range is empty and this is a single test of that size, which is how Ellipsize uses
// it.
TextShaper::Fitted TextShaper::Largest(const DrawText& text, const std::vector<TextRun>& runs, int floor, int pixels,
                                       float wrapWidth) {
  const auto fits = [&](const std::vector<Line>& lines) {
    int width = 0, height = 0;
    for (const Line& line : lines) {
      width = std::max(width, line.width);
      height += line.height;
    }
    // Half a pixel of tolerance absorbs fractional boxes: one 99.6 wide accepts a line of 100.
    return float(width) <= text.box.w + 0.5f && float(height) <= text.box.h + 0.5f;
  };
  Fitted best;
  std::vector<Line> lines = Layout(runs, pixels, text.language, wrapWidth);
  if (fits(lines)) return {pixels, std::move(lines)};
  // Sizes are searched by halving: a smaller size never takes more room.
  for (int lo = floor, hi = pixels - 1; lo <= hi;) {
    // With floor 10, pixels 20 and 13 the largest that fits, 20 fails, then 14 fails, 11, 12 and
    // 13 fit, and the search ends with best at 13.
    const int mid = (lo + hi) / 2;
    lines = Layout(runs, mid, text.language, wrapWidth);
    if (fits(lines)) {
      best = {mid, std::move(lines)};
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  return best;
}

// Halves over the number of code points kept. Lines wrap at the box width here even if the text
// doesn't ask for wrapping.
TextShaper::Fitted TextShaper::Ellipsize(const DrawText& text, int pixels) {
  size_t total = 0;
  for (const TextRun& run : text.runs) total += CodePoints(run.utf8);
  // Nothing but the ellipsis is the last resort of a box too small for any text.
  Fitted best{pixels, Layout(CutWithEllipsis(text.runs, 0), pixels, text.language, text.box.w)};
  for (size_t lo = 1, hi = total; lo <= hi && hi > 0;) {
    // lo starts at 1, so mid is at least 1 and mid - 1 can't wrap around in the unsigned hi.
    const size_t mid = (lo + hi) / 2;
    Fitted cut = Largest(text, CutWithEllipsis(text.runs, mid), pixels, pixels, text.box.w);
    if (cut.pixels > 0) {
      best = std::move(cut);
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  return best;
}

TextShaper::Fitted TextShaper::Fit(const DrawText& text) {
  const int pixels = std::max(1, int(std::lround(text.fontPixels)));
  const float wrapWidth = text.wrap ? text.box.w : 0;
  if (text.minFontPixels <= 0 || text.box.w <= 0 || text.box.h <= 0)
    return {pixels, Layout(text.runs, pixels, text.language, wrapWidth)};
  // Clamped to pixels so a minimum above the font size doesn't enlarge the text: minimum 20 with
  // font size 16 gives a floor of 16.
  const int floor = std::clamp(int(std::lround(text.minFontPixels)), 1, pixels);
  // Shrunk first, on the lines as written (or as wrapped, for a wrapping text); then wrapped
  // onto more lines at the largest size where they fit; then cut at the floor.
  Fitted fitted = Largest(text, text.runs, floor, pixels, wrapWidth);
  // pixels 0 means no size fitted. Wrapping text skips this step because it would repeat the same
  // search.
  if (fitted.pixels == 0 && !text.wrap) fitted = Largest(text, text.runs, floor, pixels, text.box.w);
  if (fitted.pixels == 0) fitted = Ellipsize(text, floor);
  return fitted;
}

// Gives the size at the requested font size, without the shrinking or cutting that Fit applies to
// a box.
TextSize TextShaper::Measure(std::string_view utf8, float fontPixels, std::string_view language, float wrapWidth) {
  int pixels = std::max(1, int(std::lround(fontPixels)));
  char head[48];
  std::snprintf(head, sizeof head, "%d|%d|", pixels, int(std::lround(wrapWidth)));
  std::string key = head;
  key.append(language).append(1, '\x1f').append(utf8);
  if (auto it = measured_.find(key); it != measured_.end()) return it->second;
  std::vector<TextRun> runs{{std::string(utf8), Color::White()}};
  TextSize size;
  for (const Line& line : Layout(runs, pixels, language, wrapWidth)) {
    size.width = std::max(size.width, float(line.width));
    size.height += float(line.height);
  }
  // Emptied completely at the limit, which bounds memory without tracking which entries are in
  // use.
  if (measured_.size() >= kMaxMeasured) measured_.clear();
  measured_.emplace(std::move(key), size);
  return size;
}

int TextShaper::Column(const DrawText& text) {
  // The remainder by 3 selects the column, so values 3 apart differ in row but share a column. An
  // explicit centre or right is returned without looking at the text.
  const int column = int(text.align) % 3;
  if (column != 0) return column;
  for (const TextRun& run : text.runs) {
    for (size_t pos = 0; pos < run.utf8.size();) {
      Script script;
      if (ScriptRuns::ScriptOf(ScriptRuns::Decode(run.utf8, pos), script)) return script == Script::Arabic ? 2 : 0;
    }
  }
  return column;
}

std::string TextShaper::CacheKey(const DrawText& text) {
  char head[128];
  bool oneColor = std::all_of(text.runs.begin(), text.runs.end(),
                              [&](const TextRun& r) { return SameColor(r.color, text.runs.front().color); });
  const bool fit = text.minFontPixels > 0;
  // The box enters the key just where it affects pixels: width when wrapping or fitting, height
  // when fitting. Otherwise equal texts in different boxes share one picture.
  std::snprintf(head, sizeof head, "%d|%d|%d|%d|%d|%d|", int(std::lround(text.fontPixels)), OutlineOf(text),
                text.wrap || fit ? int(std::lround(text.box.w)) : 0, fit ? int(std::lround(text.box.h)) : 0,
                fit ? int(std::lround(text.minFontPixels)) : 0, int(text.align));
  std::string key = head;
  key += text.language;
  for (const auto& run : text.runs) {
    key += '\x1f';
    // Differing colours are drawn into the fill and so belong in the key; a single colour is
    // applied later as a tint and is left out.
    if (!oneColor) {
      char c[48];
      std::snprintf(c, sizeof c, "%.3f,%.3f,%.3f,%.3f:", run.color.r, run.color.g, run.color.b, run.color.a);
      key += c;
    }
    key += run.utf8;
  }
  return key;
}

std::vector<TextShaper::Piece> TextShaper::Pieces(const DrawText& text) {
  std::vector<Piece> pieces;
  // Goes through Fit as Render does, so a shrunk or shortened text reports the strings and fonts
  // that are drawn.
  for (const Line& line : Fit(text).lines)
    for (const Segment& seg : line.segments) pieces.push_back({seg.utf8, seg.font});
  return pieces;
}

ShapedText TextShaper::Render(const DrawText& text) {
  ShapedText out;
  if (text.runs.empty()) return out;
  const int outline = OutlineOf(text);
  const bool oneColor = std::all_of(text.runs.begin(), text.runs.end(),
                                    [&](const TextRun& r) { return SameColor(r.color, text.runs.front().color); });
  out.tintable = oneColor;
  out.outlinePixels = outline;
  out.alpha = 0;
  for (const auto& run : text.runs) out.alpha = std::max(out.alpha, run.color.a);
  out.tint = text.runs.front().color.WithAlpha(1);
  // alpha divides the run alphas below, so zero is replaced. Runs of 0.5 and 0.25 give alpha 0.5
  // and are stored as 255 and 128.
  if (out.alpha <= 0) out.alpha = 1;

  Fitted fitted = Fit(text);
  const int pixels = fitted.pixels;
  std::vector<Line>& lines = fitted.lines;
  int width = 0, height = 0;
  for (const Line& line : lines) {
    width = std::max(width, line.width);
    height += line.height;
  }
  if (width <= 0 || height <= 0) return out;
  // The outline needs room on both sides: 100 pixels of text with an outline of 2 make a surface
  // 104 wide.
  width += 2 * outline;
  height += 2 * outline;

  auto makeSurface = [&] {
    SurfaceHandle s(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (s) SDL_FillRect(s.get(), nullptr, 0);
    return s;
  };
  out.fill = makeSurface();
  if (outline > 0) out.outline = makeSurface();
  if (!out.fill || (outline > 0 && !out.outline)) {
    Log::Warning(std::string("Text: cannot allocate a surface: ") + SDL_GetError());
    return ShapedText{};
  }

  const int column = Column(text);
  const int contentWidth = width - 2 * outline;
  int y = 0;
  for (Line& line : lines) {
    // For content 100 wide and a line of 60, x starts at 0, 20 or 40 for left, centre and right.
    int x = column == 0 ? 0 : column == 1 ? (contentWidth - line.width) / 2 : contentWidth - line.width;
    for (Segment& seg : line.segments) {
      if (!seg.font || seg.utf8.empty()) {
        x += seg.width;
        continue;
      }
      const Color& c = text.runs[seg.colorIndex].color;
      SDL_Color color{255, 255, 255, 255};
      if (!oneColor) {
        color = {Uint8(std::lround(c.r * 255)), Uint8(std::lround(c.g * 255)), Uint8(std::lround(c.b * 255)),
                 Uint8(std::lround(std::clamp(c.a / out.alpha, 0.0f, 1.0f) * 255))};
      }
      // Puts fonts of different sizes on one baseline: with a line ascent of 20, a font of ascent
      // 15 starts 5 pixels lower.
      const int top = y + line.ascent - TTF_FontAscent(seg.font);
      Prepare(seg.font, seg);
      if (SurfaceHandle glyphs{TTF_RenderUTF8_Blended(seg.font, seg.utf8.c_str(), color)}) {
        // Segments never overlap, so copying keeps the anti-aliased edges' colour intact.
        SDL_SetSurfaceBlendMode(glyphs.get(), SDL_BLENDMODE_NONE);
        SDL_Rect at{x + outline, top + outline, glyphs->w, glyphs->h};
        SDL_BlitSurface(glyphs.get(), nullptr, out.fill.get(), &at);
      }
      if (outline > 0) {
        // Opened at the fitted size, not the requested one, or the ring wouldn't match shrunken
        // glyphs.
        if (TTF_Font* thick = seg.face ? fonts_.Open(*seg.face, pixels, outline) : nullptr) {
          Prepare(thick, seg);
          if (SurfaceHandle ring{TTF_RenderUTF8_Blended(thick, seg.utf8.c_str(), SDL_Color{255, 255, 255, 255})}) {
            // Rings extend past their segments and overlap their neighbours, so a plain copy would
            // erase part of the previous ring.
            SDL_SetSurfaceBlendMode(ring.get(), SDL_BLENDMODE_BLEND);
            // The ring's picture already includes the outline's margin, so it starts at x, while
            // the fill above is moved in by outline.
            SDL_Rect at{x, top, ring->w, ring->h};
            SDL_BlitSurface(ring.get(), nullptr, out.outline.get(), &at);
          }
        }
      }
      x += seg.width;
    }
    y += line.height;
  }
  if (out.outline) {
    // Rings blended onto a transparent picture come out grey at their edges; the ring is white
    // by construction, so only its coverage matters.
    SDL_LockSurface(out.outline.get());
    for (int row = 0; row < out.outline->h; ++row) {
      auto* px = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out.outline->pixels) + row * out.outline->pitch);
      // Keeps the alpha byte and sets the colour to white: 0x80808080 becomes 0x80FFFFFF.
      for (int col = 0; col < out.outline->w; ++col) px[col] = (px[col] & 0xFF000000u) | 0x00FFFFFFu;
    }
    SDL_UnlockSurface(out.outline.get());
  }
  return out;
}

}  // namespace engine
