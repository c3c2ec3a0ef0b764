/*
 * Decides which font face draws a character and hands out open SDL_ttf handles for it. ChainFor
 * lists the candidate faces for a script and language, Pick chooses one per character by probing
 * coverage through Open, and Open returns the handle at a given size. Face choices are cached,
 * failures included, so fontconfig is not asked the same question again until OverrideFace clears
 * the choices. fonts_ and lru_ describe the same set of open handles and must change together.
 * Only the fontconfig user count is locked, so one instance must not be used from two threads at
 * once.
 */
#include "engine/sdl/FontLibrary.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <filesystem>
#include <mutex>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Each open size keeps a FreeType face; bound them so a long session with many sizes stays small.
constexpr size_t kMaxOpenFonts = 48;
// Glyph coverage does not depend on the size; one small size answers it for every face.
constexpr int kProbePixels = 16;

// One character that stands for a whole script in a fontconfig query, with the language tag sent
// along with it.
struct ScriptSample {
  char32_t codePoint;
  const char* language;
};

// For Han the language picks the regional form: "ja" is matched as a prefix, so "ja-JP" counts,
// while the traditional tags must match exactly. Any other language, such as "zh-CN", gets the
// simplified sample.
ScriptSample SampleOf(Script script, std::string_view language) {
  switch (script) {
    case Script::Latin:
      return {U'A', "en"};
    case Script::Cyrillic:
      return {U'Ж', "ru"};
    case Script::Arabic:
      return {U'ع', "ar"};
    case Script::Han:
      if (language.substr(0, 2) == "ja") return {U'語', "ja"};
      if (language == "zh-TW" || language == "zh-tw" || language == "zh-HK") return {U'體', "zh-tw"};
      return {U'中', "zh-cn"};
    case Script::Kana:
      return {U'あ', "ja"};
    case Script::Hangul:
      return {U'한', "ko"};
  }
  return {U'A', "en"};
}

// The Debian packages the game depends on; used when fontconfig finds nothing better.
const char* FallbackFile(Script script) {
  switch (script) {
    case Script::Latin:
    case Script::Cyrillic:
    case Script::Arabic:
      return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // Droid Sans Fallback holds only part of the Hangul syllables; Nanum Gothic has them all.
    case Script::Hangul:
      return "/usr/share/fonts/truetype/nanum/NanumGothic.ttf";
    default:
      return "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";
  }
}

}  // namespace

namespace {
// Fontconfig is one process-wide configuration: set up with the first library, torn down with
// the last, so nothing of it outlives its users.
std::mutex fontconfigMutex;
int fontconfigUsers = 0;
}  // namespace

FontLibrary::FontLibrary() {
  std::lock_guard lock(fontconfigMutex);
  if (fontconfigUsers++ == 0) FcInit();
}

FontLibrary::~FontLibrary() {
  fonts_.clear();  // the fonts close before fontconfig goes
  std::lock_guard lock(fontconfigMutex);
  // FcFini runs under the same lock as the count, so a library being constructed on another thread
  // cannot call FcInit halfway through the teardown.
  if (--fontconfigUsers == 0) FcFini();
}

namespace {

// fontconfig's best sans-serif face that has a glyph for c (for language, when given); empty
// when the best match lacks it.
FontFace MatchCovering(char32_t c, const char* language) {
  FontFace face;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
  if (language) FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(language));
  FcCharSet* wanted = FcCharSetCreate();
  FcCharSetAddChar(wanted, c);
  FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
  // Both substitutions must come before FcFontMatch, which expects a pattern completed with the
  // configuration's rules and defaults.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  if (match) {
    FcChar8* file = nullptr;
    FcCharSet* covered = nullptr;
    int index = 0;
    // FcFontMatch returns the nearest font even when it lacks the wanted character, so the
    // coverage is checked here. The file string belongs to match and has to be copied into face
    // before match is destroyed.
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetCharSet(match, FC_CHARSET, 0, &covered) == FcResultMatch && FcCharSetHasChar(covered, c)) {
      FcPatternGetInteger(match, FC_INDEX, 0, &index);
      face.file = reinterpret_cast<const char*>(file);
      face.index = index;
    }
    FcPatternDestroy(match);
  }
  FcCharSetDestroy(wanted);
  FcPatternDestroy(pattern);
  return face;
}

}  // namespace

FontFace FontLibrary::Lookup(Script script, std::string_view language) const {
  ScriptSample sample = SampleOf(script, language);
  FontFace face = MatchCovering(sample.codePoint, sample.language);
  if (face.file.empty()) {
    face.file = FallbackFile(script);
    face.index = 0;
    std::error_code ec;
    // The error_code overload keeps exists from throwing; a path that cannot be examined counts as
    // missing. The empty file name then tells callers that there is no face.
    if (!std::filesystem::exists(face.file, ec)) {
      Log::Warning(std::string("Fonts: no font covers script ") + ScriptRuns::ShapingTag(script));
      face.file.clear();
    }
  }
  return face;
}

// Chains copy the faces they were built from, so both caches must go. References obtained earlier
// from ChainFor, or from Pick into a chain, dangle after this call.
void FontLibrary::OverrideFace(Script script, FontFace face) {
  overrides_[script] = std::move(face);
  faces_.clear();
  chains_.clear();
}

FontChain& FontLibrary::ChainFor(Script script, std::string_view language) {
  auto key = std::make_pair(script, std::string(language));
  auto it = chains_.find(key);
  if (it != chains_.end()) return it->second;
  FontChain chain;
  // For Arabic text in "ru" this tries the Arabic, Cyrillic and Latin faces; for Latin text in
  // "en" all three are the same face and the chain holds it once.
  for (Script s : {script, ScriptRuns::ScriptForLanguage(language), Script::Latin}) {
    const FontFace& face = FaceFor(s, language);
    if (!face.file.empty() && std::find(chain.faces.begin(), chain.faces.end(), face) == chain.faces.end())
      chain.faces.push_back(face);
  }
  // Map nodes do not move, so the returned reference survives later insertions.
  return chains_.emplace(std::move(key), std::move(chain)).first->second;
}

// picks points into chain.faces or covering_. The faces vector must therefore not change once a
// pick exists, and a copied chain would still point into the original.
const FontFace& FontLibrary::Pick(FontChain& chain, char32_t c) {
  if (auto it = chain.picks.find(c); it != chain.picks.end()) return *it->second;
  const FontFace* pick = nullptr;
  for (const FontFace& face : chain.faces)
    if (Covers(face, c)) {
      pick = &face;
      break;
    }
  if (!pick) {
    const FontFace& extra = FaceCovering(c);
    if (!extra.file.empty() && Covers(extra, c)) pick = &extra;
  }
  static const FontFace none;
  if (!pick) pick = chain.faces.empty() ? &none : &chain.faces.front();
  // The last resort is remembered too, so a character that no font has is searched for only once
  // per chain.
  chain.picks.emplace(c, pick);
  return *pick;
}

bool FontLibrary::Covers(const FontFace& face, char32_t c) {
  TTF_Font* probe = Open(face, kProbePixels);
  return probe && TTF_GlyphIsProvided32(probe, Uint32(c));
}

// A miss is stored as an empty face. References to unordered_map elements survive rehashing, which
// lets Pick keep a pointer to the result.
const FontFace& FontLibrary::FaceCovering(char32_t c) {
  auto it = covering_.find(c);
  if (it == covering_.end()) it = covering_.emplace(c, MatchCovering(c, nullptr)).first;
  return it->second;
}

const FontFace& FontLibrary::FaceFor(Script script, std::string_view language) {
  if (auto o = overrides_.find(script); o != overrides_.end()) return o->second;
  // Only Han depends on the language (simplified, traditional or Japanese forms).
  std::string langKey = script == Script::Han ? std::string(language) : std::string();
  // Scripts other than Han use an empty language in the key, so Latin for "en" and Latin for "ru"
  // share one entry.
  auto key = std::make_pair(script, langKey);
  auto it = faces_.find(key);
  if (it == faces_.end()) it = faces_.emplace(key, Lookup(script, language)).first;
  return it->second;
}

bool FontLibrary::HasFonts() { return !FaceFor(Script::Latin, "en").file.empty(); }

// The handle stays owned by fonts_. Later calls to Open, Covers or Pick may push it out of the
// cache and close it, so don't hold it across many of them.
TTF_Font* FontLibrary::Open(const FontFace& face, int pixels, int outline) {
  if (face.file.empty() || pixels <= 0) return nullptr;
  Key key{face, pixels, outline};
  auto it = fonts_.find(key);
  if (it != fonts_.end()) {
    // splice moves the node without invalidating the iterator stored in the entry.
    lru_.splice(lru_.begin(), lru_, it->second.lru);
    it->second.lastUsed = now_;
    return it->second.font.get();
  }
  // Failures are recorded per face, not per size: once a face fails to open, no other size of it
  // is attempted.
  if (failed_.count(face)) return nullptr;
  TTF_Font* font = TTF_OpenFontIndex(face.file.c_str(), pixels, face.index);
  if (!font) {
    Log::Warning("Fonts: cannot open " + face.file + ": " + TTF_GetError());
    failed_[face] = true;
    return nullptr;
  }
  if (outline > 0) TTF_SetFontOutline(font, outline);
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  // The key goes in first because the entry stores lru_.begin() as its position.
  lru_.push_front(key);
  fonts_.emplace(key, Entry{FontHandle(font), lru_.begin(), now_});
  while (fonts_.size() > kMaxOpenFonts) {
    // The new font sits at the front, so it is not the one evicted. The map entry goes first
    // because its key is read from the back of the list.
    auto last = fonts_.find(lru_.back());
    fonts_.erase(last);
    lru_.pop_back();
  }
  return font;
}

size_t FontLibrary::CloseUnusedFor(double seconds) {
  size_t closed = 0;
  for (auto it = fonts_.begin(); it != fonts_.end();) {
    // With now_ at 100 and a limit of 30, a font last used at 70 is closed and one used at 71
    // stays.
    if (now_ - it->second.lastUsed < seconds) {
      ++it;
      continue;
    }
    // The list position is stored in the map entry, so it must be used before that entry is
    // erased.
    lru_.erase(it->second.lru);
    it = fonts_.erase(it);
    ++closed;
  }
  return closed;
}

}  // namespace engine
