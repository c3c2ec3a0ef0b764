#pragma once

#include <list>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/sdl/ScriptRuns.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// A font file and the face inside it (collections hold several).
struct FontFace {
  std::string file;
  long index = 0;
  bool operator<(const FontFace& o) const { return std::tie(file, index) < std::tie(o.file, o.index); }
};

// Finds a font for each script through fontconfig and keeps open TTF_Font handles per face,
// pixel size and outline width. Needs TTF_Init to have run.
class FontLibrary {
 public:
  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The face that covers the script (a language refines the Han choice); resolved once per pair.
  const FontFace& FaceFor(Script script, std::string_view language);
  // An open font at pixels size with outline pixels; null (logged once) when the face cannot open.
  TTF_Font* Open(const FontFace& face, int pixels, int outline = 0);
  // Whether any face was found at all (false on a machine without fonts).
  bool HasFonts();

 private:
  FontFace Lookup(Script script, std::string_view language) const;

  using Key = std::tuple<FontFace, int, int>;
  struct Entry {
    TTF_Font* font;
    std::list<Key>::iterator lru;
  };
  std::map<std::pair<Script, std::string>, FontFace> faces_;
  std::map<Key, Entry> fonts_;
  std::list<Key> lru_;  // most recent first
  std::map<FontFace, bool> failed_;
};

}  // namespace engine
