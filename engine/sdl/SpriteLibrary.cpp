/*
 * Turns sprite paths into source records, and source records into pixels. Find resolves a path
 * once and keeps either the record or the failure, so later lookups stay off the disk. An SVG is
 * held as text and rendered at whatever size is asked, while a raster keeps only its file name and
 * size and is decoded again by each Rasterise. A cropped SVG is made by rewriting its start tag so
 * that the viewBox covers just the crop, which leaves the drawing inside untouched. The tag
 * helpers search plain text for attributes; they do not parse XML.
 */
#include "engine/sdl/SpriteLibrary.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/sdl/SdlHandles.h"

namespace engine {

namespace {

// The value of attribute name inside the <svg ...> start tag.
bool Attribute(std::string_view tag, std::string_view name, std::string& value) {
  size_t pos = 0;
  while ((pos = tag.find(name, pos)) != std::string_view::npos) {
    // Without whitespace required before the name, a search for width would also match the end of
    // stroke-width.
    bool wordStart =
        pos > 0 && (tag[pos - 1] == ' ' || tag[pos - 1] == '\n' || tag[pos - 1] == '\t' || tag[pos - 1] == '\r');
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
    // Resumes after the rejected match, so a real attribute of that name further along is still
    // found.
    pos = after;
  }
  return false;
}

// A length in user units; percentages and unknown units give false.
bool Length(const std::string& text, double& out) {
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  // strtod leaves end at the start when it read no number. Whatever follows the number is the
  // unit, so 64 and 64px pass while 100% and 2em fail.
  if (end == text.c_str() || out <= 0) return false;
  std::string unit(end);
  return unit.empty() || unit == "px";
}

// Removes attribute name (and its quoted value) from an <svg ...> start tag.
void EraseAttribute(std::string& tag, std::string_view name) {
  size_t pos = 0;
  while ((pos = tag.find(name, pos)) != std::string::npos) {
    const bool wordStart = pos > 0 && std::isspace(static_cast<unsigned char>(tag[pos - 1]));
    size_t at = pos + name.size();
    while (at < tag.size() && tag[at] == ' ') ++at;
    if (!wordStart || at >= tag.size() || tag[at] != '=') {
      pos += name.size();
      continue;
    }
    ++at;
    while (at < tag.size() && tag[at] == ' ') ++at;
    if (at >= tag.size() || (tag[at] != '"' && tag[at] != '\'')) return;
    const size_t end = tag.find(tag[at], at + 1);
    if (end == std::string::npos) return;
    // The whitespace before the name goes too, and pos steps back to where it stood, so the next
    // attribute still has its own leading space in front of it.
    tag.erase(pos - 1, end + 1 - (pos - 1));
    pos -= 1;
  }
}

}  // namespace

std::string SpriteLibrary::CropSvg(std::string_view svg, const SpriteCrop& crop, double outWidth, double outHeight) {
  const size_t start = svg.find("<svg");
  const size_t end = start == std::string_view::npos ? start : svg.find('>', start);
  int width = 0, height = 0;
  if (end == std::string_view::npos || !SvgNaturalSize(svg, width, height)) return std::string(svg);
  std::string tag(svg.substr(start, end - start));
  // The picture's own coordinates: its viewBox, else its width and height from the origin.
  double vx = 0, vy = 0, vw = width, vh = height;
  std::string viewBox;
  if (Attribute(tag, "viewBox", viewBox)) {
    for (char& c : viewBox)
      if (c == ',') c = ' ';
    std::istringstream parts(viewBox);
    double x, y, w, h;
    if (parts >> x >> y >> w >> h && w > 0 && h > 0) vx = x, vy = y, vw = w, vh = h;
  }
  // The old values have to go before new ones are inserted, since XML forbids the same attribute
  // twice in one tag.
  for (std::string_view name : {"width", "height", "viewBox", "preserveAspectRatio"}) EraseAttribute(tag, name);
  // An empty or inverted crop would otherwise give a zero or negative share of the picture.
  const double fx = std::clamp(double(crop.x1 - crop.x0), 1e-4, 1.0),
               fy = std::clamp(double(crop.y1 - crop.y0), 1e-4, 1.0);
  char attributes[256];
  // An output size of zero or less falls back to the crop's share of the natural size: 200 wide,
  // cropped to half, gives 100. Without a preserved aspect ratio the crop fills the output box in
  // both directions.
  std::snprintf(attributes, sizeof attributes,
                " width=\"%.4f\" height=\"%.4f\" viewBox=\"%.4f %.4f %.4f %.4f\" preserveAspectRatio=\"none\"",
                outWidth > 0 ? outWidth : width * fx, outHeight > 0 ? outHeight : height * fy, vx + vw * crop.x0,
                vy + vh * crop.y0, vw * fx, vh * fy);
  tag.insert(4, attributes);
  std::string out;
  out.reserve(svg.size() + 128);
  out.append(svg.substr(0, start)).append(tag).append(svg.substr(end));
  return out;
}

bool SpriteLibrary::SvgNaturalSize(std::string_view svg, int& width, int& height) {
  size_t start = svg.find("<svg");
  if (start == std::string_view::npos) return false;
  size_t end = svg.find('>', start);
  if (end == std::string_view::npos) return false;
  std::string_view tag = svg.substr(start, end - start);
  std::string w, h, viewBox;
  double wv = 0, hv = 0;
  // Width and height count only as a pair: if either is absent or a percentage, the viewBox
  // decides. Sizes are rounded to whole pixels, so 12.5 becomes 13.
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
  // A remembered failure ends here, without another disk search or log line.
  if (missing_.count(path)) return nullptr;

  namespace fs = std::filesystem;
  const fs::path base = fs::path(assetsDir_) / std::string(path);
  std::string found;
  std::error_code ec;  // an unreadable folder is a missing sprite, not an exception
  // A picture from outside the assets (a downloaded one) is named by its absolute file path
  // and is only ever read as a raster, never as SVG text.
  const bool external = path.substr(0, kFileScheme.size()) == kFileScheme;
  if (external) {
    const fs::path file(std::string(path.substr(kFileScheme.size())));
    if (file.is_absolute() && fs::is_regular_file(file, ec)) found = file.string();
  } else if (base.has_extension() && fs::is_regular_file(base, ec)) {
    found = base.string();
  } else {
    // Also reached when the path has an extension but names no file: star.v2 is then tried as
    // star.v2.svg, star.v2.png and star.v2.jpg, and the first that exists wins.
    for (const char* ext : {".svg", ".png", ".jpg"}) {
      fs::path candidate = base;
      candidate += ext;
      if (fs::is_regular_file(candidate, ec)) {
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
  if (!external && fs::path(found).extension() == ".svg") {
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
    // Decoded here to learn the size, and so that a broken file is remembered as missing.
    SurfaceHandle probe(IMG_Load(found.c_str()));
    if (!probe) {
      Log::Warning("Sprite " + std::string(path) + " cannot be decoded: " + IMG_GetError());
      missing_.emplace(std::string(path), true);
      return nullptr;
    }
    source.naturalWidth = probe->w;
    source.naturalHeight = probe->h;
  }
  return &sources_.emplace(std::string(path), std::move(source)).first->second;
}

// The caller owns the returned surface; null comes with a log line. Only an SVG follows width and
// height, while a raster comes back at its file's own size.
SDL_Surface* SpriteLibrary::Rasterise(const SpriteSource& source, int width, int height) const {
  SDL_Surface* surface = nullptr;
  if (source.kind == SpriteSource::Kind::Svg) {
    // The stream reads the text in place, and the SVG loader leaves it open, hence the explicit
    // close afterwards.
    SDL_RWops* rw = SDL_RWFromConstMem(source.svgText.data(), int(source.svgText.size()));
    surface = IMG_LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
  } else {
    surface = IMG_Load(source.file.c_str());
  }
  if (!surface) Log::Warning("Sprite " + source.file + " cannot be rasterised: " + IMG_GetError());
  return surface;
}

// A raster ignores the crop and comes back whole.
SDL_Surface* SpriteLibrary::Rasterise(const SpriteSource& source, int width, int height, const SpriteCrop& crop) const {
  if (source.kind != SpriteSource::Kind::Svg || crop.Whole()) return Rasterise(source, width, height);
  // The picture's own size is the one asked for: the rasteriser only ever scales uniformly.
  const std::string cropped = CropSvg(source.svgText, crop, width, height);
  // The stream points into cropped, which must therefore stay alive until the close.
  SDL_RWops* rw = SDL_RWFromConstMem(cropped.data(), int(cropped.size()));
  SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, height);
  SDL_RWclose(rw);
  if (!surface) Log::Warning("Sprite " + source.file + " cannot be rasterised: " + IMG_GetError());
  return surface;
}

size_t SpriteLibrary::sourceBytes() const {
  size_t total = 0;
  // Rasters add nothing, as their svgText stays empty.
  for (const auto& [path, source] : sources_) total += source.svgText.size();
  return total;
}

}  // namespace engine
