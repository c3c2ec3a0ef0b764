#pragma once

#include <map>
#include <string>
#include <string_view>

struct SDL_Surface;

namespace engine {

// A sprite's source: SVG text (rasterised at whatever size it is drawn) or a raster file.
struct SpriteSource {
  enum class Kind { Svg, Raster } kind = Kind::Svg;
  std::string file;
  std::string svgText;   // only for Svg; the decoded pixels are never kept here
  int naturalWidth = 0;  // the SVG's own size, or the raster's pixel size
  int naturalHeight = 0;
};

// The part of a picture to rasterise, as fractions of its width and height.
struct SpriteCrop {
  float x0 = 0, y0 = 0, x1 = 1, y1 = 1;
  bool Whole() const { return x0 <= 0 && y0 <= 0 && x1 >= 1 && y1 >= 1; }
};

// Finds sprites by resource path under the assets folder ("Img/Bg01" -> Img/Bg01.svg or .png)
// and keeps their sources, so every size of a card rasterises from the same text. A path
// "file:///abs/picture" names a raster file outside the assets (a downloaded picture).
class SpriteLibrary {
 public:
  static constexpr std::string_view kFileScheme = "file://";

  explicit SpriteLibrary(std::string assetsDir) : assetsDir_(std::move(assetsDir)) {}

  // The source of a sprite path, loaded on first use; null (logged once per path) when missing.
  const SpriteSource* Find(std::string_view path);
  // A new surface of the sprite: SVG rasterised to fit width x height, rasters at their own size.
  // The caller frees it. Null on failure.
  SDL_Surface* Rasterise(const SpriteSource& source, int width, int height) const;
  // The same for only the cropped part of an SVG, stretched over width x height (rasters
  // are returned whole).
  SDL_Surface* Rasterise(const SpriteSource& source, int width, int height, const SpriteCrop& crop) const;
  // SVG text whose root shows only crop of the picture, stretched to width x height (its new
  // own size; the part's natural size when 0); the text unchanged when its root cannot be read.
  static std::string CropSvg(std::string_view svg, const SpriteCrop& crop, double width = 0, double height = 0);
  // Reads the width and height an SVG declares (width/height attributes, else its viewBox).
  static bool SvgNaturalSize(std::string_view svg, int& width, int& height);
  // Bytes of SVG text held.
  size_t sourceBytes() const;
  const std::string& assetsDir() const { return assetsDir_; }

 private:
  std::string assetsDir_;
  std::map<std::string, SpriteSource, std::less<>> sources_;
  std::map<std::string, bool, std::less<>> missing_;
};

}  // namespace engine
