#include "engine/sdl/SpriteLibrary.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {

namespace {

// The value of attribute name inside the <svg ...> start tag.
bool Attribute(std::string_view tag, std::string_view name, std::string& value) {
  size_t pos = 0;
  while ((pos = tag.find(name, pos)) != std::string_view::npos) {
    bool wordStart = pos > 0 && (tag[pos - 1] == ' ' || tag[pos - 1] == '\n' || tag[pos - 1] == '\t' || tag[pos - 1] == '\r');
    size_t after = pos + name.size();
    while (after < tag.size() && tag[after] == ' ') ++after;
    if (wordStart && after < tag.size() && tag[after] == '=') {
      ++after;
      while (after < tag.size() && tag[after] == ' ') ++after;
      if (after < tag.size() && (tag[after] == '"' || tag[after] == '\'')) {
        char quote = tag[after];
        size_t end = tag.find(quote, after + 1);
        if (end == std::string_view::npos) return false;
        value = std::string(tag.substr(after + 1, end - after - 1));
        return true;
      }
    }
    pos = after;
  }
  return false;
}

// A length in user units; percentages and unknown units give false.
bool Length(const std::string& text, double& out) {
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  if (end == text.c_str() || out <= 0) return false;
  std::string unit(end);
  return unit.empty() || unit == "px";
}

}  // namespace

bool SpriteLibrary::SvgNaturalSize(std::string_view svg, int& width, int& height) {
  size_t start = svg.find("<svg");
  if (start == std::string_view::npos) return false;
  size_t end = svg.find('>', start);
  if (end == std::string_view::npos) return false;
  std::string_view tag = svg.substr(start, end - start);
  std::string w, h, viewBox;
  double wv = 0, hv = 0;
  if (Attribute(tag, "width", w) && Attribute(tag, "height", h) && Length(w, wv) && Length(h, hv)) {
    width = int(std::lround(wv));
    height = int(std::lround(hv));
    return width > 0 && height > 0;
  }
  if (Attribute(tag, "viewBox", viewBox)) {
    double x, y, vw, vh;
    std::string cleaned = viewBox;
    for (char& c : cleaned)
      if (c == ',') c = ' ';
    std::istringstream parts(cleaned);
    if (parts >> x >> y >> vw >> vh && vw > 0 && vh > 0) {
      width = int(std::lround(vw));
      height = int(std::lround(vh));
      return width > 0 && height > 0;
    }
  }
  return false;
}

const SpriteSource* SpriteLibrary::Find(std::string_view path) {
  auto it = sources_.find(path);
  if (it != sources_.end()) return &it->second;
  if (missing_.count(path)) return nullptr;

  namespace fs = std::filesystem;
  const fs::path base = fs::path(assetsDir_) / std::string(path);
  std::string found;
  if (base.has_extension() && fs::is_regular_file(base)) {
    found = base.string();
  } else {
    for (const char* ext : {".svg", ".png", ".jpg"}) {
      fs::path candidate = base;
      candidate += ext;
      if (fs::is_regular_file(candidate)) {
        found = candidate.string();
        break;
      }
    }
  }
  if (found.empty()) {
    Log::Warning("Sprite not found: " + std::string(path));
    missing_.emplace(std::string(path), true);
    return nullptr;
  }

  SpriteSource source;
  source.file = found;
  if (fs::path(found).extension() == ".svg") {
    std::ifstream in(found, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    source.svgText = text.str();
    if (!SvgNaturalSize(source.svgText, source.naturalWidth, source.naturalHeight)) {
      Log::Warning("Sprite " + std::string(path) + ": the SVG declares no size, using 100 x 100");
      source.naturalWidth = source.naturalHeight = 100;
    }
  } else {
    source.kind = SpriteSource::Kind::Raster;
    SDL_Surface* probe = IMG_Load(found.c_str());
    if (!probe) {
      Log::Warning("Sprite " + std::string(path) + " cannot be decoded: " + IMG_GetError());
      missing_.emplace(std::string(path), true);
      return nullptr;
    }
    source.naturalWidth = probe->w;
    source.naturalHeight = probe->h;
    SDL_FreeSurface(probe);
  }
  return &sources_.emplace(std::string(path), std::move(source)).first->second;
}

SDL_Surface* SpriteLibrary::Rasterise(const SpriteSource& source, int width, int height) const {
  SDL_Surface* surface = nullptr;
  if (source.kind == SpriteSource::Kind::Svg) {
    SDL_RWops* rw = SDL_RWFromConstMem(source.svgText.data(), int(source.svgText.size()));
    surface = IMG_LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
  } else {
    surface = IMG_Load(source.file.c_str());
  }
  if (!surface) Log::Warning("Sprite " + source.file + " cannot be rasterised: " + IMG_GetError());
  return surface;
}

size_t SpriteLibrary::sourceBytes() const {
  size_t total = 0;
  for (const auto& [path, source] : sources_) total += source.svgText.size();
  return total;
}

}  // namespace engine
