#pragma once

#include <list>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/sdl/ScriptRuns.h"
#include "engine/sdl/SdlHandles.h"

namespace engine {

// A font file and the face inside it (collections hold several).
struct FontFace {
  std::string file;
  long index = 0;
  bool operator<(const FontFace& o) const { return std::tie(file, index) < std::tie(o.file, o.index); }
  bool operator==(const FontFace& o) const = default;
};

// The faces tried, best first, for the characters of one script in one language, with the
// choice made for each character so far.
struct FontChain {
  std::vector<FontFace> faces;
  std::unordered_map<char32_t, const FontFace*> picks;
};

// Finds a font for each script through fontconfig and keeps open TTF_Font handles per face,
// pixel size and outline width. No font covers every language, so each character is drawn
// with the first face of its chain that has a glyph for it. Needs TTF_Init to have run.
class FontLibrary {
 public:
  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The face that covers the script (a language refines the Han choice); resolved once per pair.
  const FontFace& FaceFor(Script script, std::string_view language);
  // The chain for text of the script in the language: the script's face (the language's
  // choice for Han), then the language's main face, then the Latin face, which carries the
  // digits and punctuation every language writes.
  FontChain& ChainFor(Script script, std::string_view language);
  // The first face of the chain with a glyph for c; failing them all, a face fontconfig finds
  // for c alone; failing that, the chain's first face (which draws its missing-glyph box).
  const FontFace& Pick(FontChain& chain, char32_t c);
  // Whether the face has a glyph for c (false when it cannot be opened).
  bool Covers(const FontFace& face, char32_t c);
  // An open font at pixels size with outline pixels; null (logged once) when the face cannot open.
  TTF_Font* Open(const FontFace& face, int pixels, int outline = 0);
  // Fonts open now (one per face, size and outline).
  size_t openFonts() const { return fonts_.size(); }
  // The time (seconds) Open records as a font's last use.
  void SetTime(double seconds) { now_ = seconds; }
  // Closes the fonts not opened or used for the last seconds: each size holds its own face and
  // glyph cache, and fitting a label tries sizes it never draws with. Returns how many closed.
  // No TTF_Font from Open may be held across this call.
  size_t CloseUnusedFor(double seconds);
  // Whether any face was found at all (false on a machine without fonts).
  bool HasFonts();
  // Uses face for the script in every language instead of fontconfig's choice (tests use it
  // to stand in for a machine whose preferred font lacks characters).
  void OverrideFace(Script script, FontFace face);

 private:
  FontFace Lookup(Script script, std::string_view language) const;
  // A face fontconfig finds for the one character; empty when none has it.
  const FontFace& FaceCovering(char32_t c);

  using Key = std::tuple<FontFace, int, int>;
  struct Entry {
    FontHandle font;
    std::list<Key>::iterator lru;
    double lastUsed = 0;
  };
  std::map<std::pair<Script, std::string>, FontFace> faces_;
  std::map<Script, FontFace> overrides_;
  std::map<std::pair<Script, std::string>, FontChain> chains_;
  std::unordered_map<char32_t, FontFace> covering_;
  std::map<Key, Entry> fonts_;
  std::list<Key> lru_;  // most recent first
  std::map<FontFace, bool> failed_;
  double now_ = 0;
};

}  // namespace engine
