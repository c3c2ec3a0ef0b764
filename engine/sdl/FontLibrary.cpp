#include "engine/sdl/FontLibrary.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <filesystem>
#include <mutex>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Each open size keeps a FreeType face; bound them so a long session with many sizes stays small.
constexpr size_t kMaxOpenFonts = 48;

struct ScriptSample {
  char32_t codePoint;
  const char* language;
};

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
  for (auto& [key, entry] : fonts_) TTF_CloseFont(entry.font);
  std::lock_guard lock(fontconfigMutex);
  if (--fontconfigUsers == 0) FcFini();
}

FontFace FontLibrary::Lookup(Script script, std::string_view language) const {
  ScriptSample sample = SampleOf(script, language);
  FontFace face;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
  FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(sample.language));
  FcCharSet* wanted = FcCharSetCreate();
  FcCharSetAddChar(wanted, sample.codePoint);
  FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  if (match) {
    FcChar8* file = nullptr;
    FcCharSet* covered = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetCharSet(match, FC_CHARSET, 0, &covered) == FcResultMatch &&
        FcCharSetHasChar(covered, sample.codePoint)) {
      FcPatternGetInteger(match, FC_INDEX, 0, &index);
      face.file = reinterpret_cast<const char*>(file);
      face.index = index;
    }
    FcPatternDestroy(match);
  }
  FcCharSetDestroy(wanted);
  FcPatternDestroy(pattern);
  if (face.file.empty()) {
    face.file = FallbackFile(script);
    face.index = 0;
    if (!std::filesystem::exists(face.file)) {
      Log::Warning(std::string("Fonts: no font covers script ") + ScriptRuns::ShapingTag(script));
      face.file.clear();
    }
  }
  return face;
}

const FontFace& FontLibrary::FaceFor(Script script, std::string_view language) {
  // Only Han depends on the language (simplified, traditional or Japanese forms).
  std::string langKey = script == Script::Han ? std::string(language) : std::string();
  auto key = std::make_pair(script, langKey);
  auto it = faces_.find(key);
  if (it == faces_.end()) it = faces_.emplace(key, Lookup(script, language)).first;
  return it->second;
}

bool FontLibrary::HasFonts() { return !FaceFor(Script::Latin, "en").file.empty(); }

TTF_Font* FontLibrary::Open(const FontFace& face, int pixels, int outline) {
  if (face.file.empty() || pixels <= 0) return nullptr;
  Key key{face, pixels, outline};
  auto it = fonts_.find(key);
  if (it != fonts_.end()) {
    lru_.splice(lru_.begin(), lru_, it->second.lru);
    return it->second.font;
  }
  if (failed_.count(face)) return nullptr;
  TTF_Font* font = TTF_OpenFontIndex(face.file.c_str(), pixels, face.index);
  if (!font) {
    Log::Warning("Fonts: cannot open " + face.file + ": " + TTF_GetError());
    failed_[face] = true;
    return nullptr;
  }
  if (outline > 0) TTF_SetFontOutline(font, outline);
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  lru_.push_front(key);
  fonts_.emplace(key, Entry{font, lru_.begin()});
  while (fonts_.size() > kMaxOpenFonts) {
    auto last = fonts_.find(lru_.back());
    TTF_CloseFont(last->second.font);
    fonts_.erase(last);
    lru_.pop_back();
  }
  return font;
}

}  // namespace engine
