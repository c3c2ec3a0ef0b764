#pragma once

#include <SDL_pixels.h>
#include <SDL_rect.h>

#include <array>
#include <future>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/sdl/DamageTracker.h"
#include "engine/sdl/SpriteLibrary.h"
#include "engine/sdl/TextShaper.h"
#include "engine/sdl/TextureCache.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace engine {

// Draws a DrawList with an SDL_Renderer. Sprites are rasterised at the pixel size they are drawn
// and kept per (path, size); texts are kept per (text, size, outline, layout); both caches drop
// the least recently used textures beyond their byte budgets, and textures not drawn for a while.
// Nine-slices are drawn as nine pieces of one picture made at their borders' scale; a sprite
// whose size animates is drawn from its picture at rest until its size holds; a sprite wider or
// taller than the window is rasterised only for the window's span; a mirrored one (a fish turned
// round) is drawn from a mirrored picture.
// On the software renderer a sprite drawn with the same tint (colour and alpha) for a few frames
// is drawn from a picture with the tint baked in: blending with a colour or alpha modulation
// costs that renderer about three times a plain blend.
class SdlRenderer {
 public:
  static constexpr size_t kDefaultSpriteBudget = 24u << 20;
  static constexpr size_t kDefaultTextBudget = 4u << 20;
  // Textures not drawn for this long are freed (a closed screen's pictures).
  static constexpr double kReleaseAfterSeconds = 1.0;
  // Fonts no text used for this long are closed; longer than a ticking clock's second, so the
  // clock's font stays open.
  static constexpr double kCloseFontsAfterSeconds = 2.0;
  // Frames a tint must have held before its picture is baked: a fade that repeats a frame
  // (a stall) does not make a picture it drops the next frame.
  static constexpr int kHeldTintFrames = 2;
  // Larger sprites keep modulating: their second picture would cost more memory than time.
  static constexpr long kMaxBakedPixels = 512 * 512;
  // A text longer than this (all runs together) is drawn cut there, with a log line.
  static constexpr size_t kMaxDrawnTextBytes = 4096;

  SdlRenderer(SDL_Renderer* renderer, SpriteLibrary& sprites, TextShaper& shaper);
  ~SdlRenderer();
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // Draws the list back to front over its clear colour (only the changed region when partial
  // redraw is on). Does not present.
  void Draw(const DrawList& list);
  // Design-to-pixel scale of the UI; nine-slice sprites without source borders use it.
  void SetContentScale(float scale) { contentScale_ = scale > 0 ? scale : 1; }
  // Reads back what was drawn (before present) into a new ARGB surface the caller frees.
  SDL_Surface* ReadPixels() const;
  // Saves what was drawn as a PNG; false and a log line on failure.
  bool SaveScreenshot(const std::string& file) const;

  // The time now, in seconds, for releasing textures and fonts that have not been used for a while.
  void SetTime(double seconds) {
    now_ = seconds;
    shaper_.fonts().SetTime(seconds);
  }
  // Frees textures not drawn for kReleaseAfterSeconds (never those of the last frame drawn),
  // closes the fonts no text used for kCloseFontsAfterSeconds, and hands the freed memory back
  // to the system; returns the texture bytes freed.
  size_t ReleaseUnused();
  // A sprite or label was drawn from its picture at rest during a size animation: one more
  // frame, once the size holds, replaces it with a sharp one.
  bool NeedsSettle() const { return standInsDrawn_; }
  // Makes the next frame a full repaint that settles those sprites.
  void Settle() { damage_.Invalidate(); }

  // Sprites of more pixels than this are first shown rasterised at half size, then sharp.
  void SetProvisionalThreshold(long pixels) { provisionalPixels_ = pixels; }
  // Swaps in sharp pictures finished in the background; true when the frame must be redrawn.
  bool CollectUpgrades();
  bool HasPendingUpgrades() const { return !upgrades_.empty(); }
  // Blocks until every background rasterisation is done and swapped in (before a screenshot).
  void WaitForUpgrades();

  // Bake held tints into their pictures (on for the software renderer).
  void SetBakeTints(bool on) { bakeTints_ = on; }
  // Repaint only the changed region when the target keeps its pixels between frames (on for
  // the software renderer). Invalidate forces the next frame to repaint everything.
  void SetPartialRedraw(bool on) {
    partial_ = on;
    damage_.Invalidate();
  }
  bool partialRedraw() const { return partial_; }
  void Invalidate() { damage_.Invalidate(); }
  // What the last Draw repainted, and where.
  DamageTracker::Result lastDamage() const { return lastDamage_; }
  // Around every repainted region; the regions themselves (disjoint), for presenting them.
  PixelRect lastRegion() const { return lastRegion_; }
  const std::vector<PixelRect>& lastRegions() const { return lastRegions_; }

  TextureCache& spriteCache() { return sprites_; }
  TextureCache& textCache() { return texts_; }
  // Rasterisations done so far (sprites and texts), to tell cache hits from work in benches.
  long rasterisations() const { return rasterisations_; }
  // Frames repainted whole and in part so far.
  long fullRepaints() const { return fullRepaints_; }
  long partialRepaints() const { return partialRepaints_; }

 private:
  struct SpriteTexture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    bool nineSlice = false;  // the picture to cut in nine at draw time
    bool tinted = false;     // the sprite's tint is baked into the picture
    SpriteCrop crop;         // the part of dest the texture covers
    const SpriteSource* source = nullptr;
    std::array<float, 4> slice{}, sourceSlice{};
    float fallbackBorderScale = 1;
  };
  struct PlacedText {
    SDL_Texture* fill = nullptr;
    SDL_Texture* outline = nullptr;
    SDL_FRect dst{};
    SDL_FPoint center{};
    float alpha = 0;
    bool standIn = false;           // the text rendered at rest, scaled to this size
    std::string exactKey, restKey;  // cache keys at the drawn size and at rest
  };
  struct TextureRequest {
    const SpriteSource* source = nullptr;
    std::string key;
    std::string exactKey;       // the key at exactly the drawn size (differs for a stand-in)
    int width = 0, height = 0;  // rasterised size; 0 for rasters, which keep their own
    bool sliced = false;        // nine-slice borders below
    bool composed = false;      // a radial fill of a nine-slice: composed at the drawn size
    bool standIn = false;       // the picture at rest, while the drawn size animates
    bool tinted = false;        // the pixels are multiplied by tint
    bool mirrored = false;      // the picture is mirrored along its x axis
    // What tinted multiplies in: r, g, b, a.
    std::array<Uint8, 4> tint{255, 255, 255, 255};
    SpriteCrop crop;  // the window's span of an oversized sprite
    int destWidth = 0, destHeight = 0;
    std::array<float, 4> slice{}, sourceSlice{};  // left, right, top, bottom
    float fallbackBorderScale = 1;                // raster pixels per drawn border pixel without source borders
  };
  struct Upgrade {
    TextureRequest request;
    std::future<SDL_Surface*> pixels;
  };

  // Which texture a sprite command needs; false when its sprite is missing.
  bool Request(const DrawSprite& sprite, TextureRequest& out);
  // Bakes the sprite's tint into the request when it has held long enough.
  void BakeHeldTint(const DrawSprite& sprite, TextureRequest& out) const;
  // Repaints what the damage tracker says changed.
  void Paint(const DrawList& list);
  // One damaged region: cleared, then every command that reaches into it, clipped to it.
  void PaintRegion(const DrawList& list, const PixelRect& region);
  void PaintCommands(const DrawList& list);
  float NineSliceScale(const DrawSprite& sprite) const;
  // Whether the sprite's size changed since the last frame (it was drawn then at another size).
  bool Resizing(const DrawSprite& sprite, const std::string& exactKey) const;
  // The pixels of a request, rasterised (and composed for nine-slices); safe on worker threads.
  SDL_Surface* Produce(const TextureRequest& request) const;
  // Uploads a rasterised surface under the request's key (remembering failures).
  void Store(const TextureRequest& request, SDL_Surface* surface);
  // Makes a texture of the surface, which it takes and frees.
  SDL_Texture* Upload(SDL_Surface* surface);
  // Rasterises every missing sprite of the list on worker threads before drawing.
  void RasteriseMissing(const DrawList& list);
  // Counts the frames each tint has held and notes the sprites that switch to a baked picture.
  void CountHeldTint(const DrawCommand& command, const TextureRequest& request);
  // Adds the sprites that switched to a baked picture to the damage: the baked picture blends
  // a level or two off the modulated one, so each is repainted whole.
  DamageTracker::Result AddSwitchedTints(DamageTracker::Result damage);
  bool UpgradePending(const std::string& key) const;
  SpriteTexture TextureFor(const DrawSprite& sprite);
  // Finds (or, when create, renders) a text's textures and where they go.
  bool PlaceText(const DrawText& text, bool create, PlacedText& out);
  // The cached textures of a text under key (rendering them when create); false without.
  bool TextTextures(const DrawText& text, const std::string& key, bool create, PlacedText& out);
  // Where a text's fill texture lands in its box.
  static void PositionText(const DrawText& text, SDL_Texture* fill, PlacedText& out);
  // Whether a sprite lies wholly outside the window (a fish waiting beyond an edge): it is
  // neither rasterised nor drawn, so it holds no picture until it comes into view.
  bool OutsideWindow(const DrawSprite& sprite) const;
  // Window-pixel bounds of a command, for the damage region.
  bool CommandBounds(const DrawCommand& command, bool previous, PixelRect& out);
  // Clips to the command's clip and the damaged region; false when nothing is left to draw.
  bool SetClip(bool clipped, const PixelRect& clip);
  // Chooses copying over blending for opaque textures drawn at full alpha.
  static void Blend(SDL_Texture* texture, float alpha);
  void DrawSpriteCommand(const DrawSprite& sprite);
  void DrawRectangle(const DrawSprite& sprite);
  void DrawPlain(const DrawSprite& sprite, const SpriteTexture& tex);
  void DrawNineSlice(const DrawSprite& sprite, const SpriteTexture& tex);
  void DrawRadial(const DrawSprite& sprite, const SpriteTexture& tex);
  void DrawTextCommand(const DrawText& text);

  SDL_Renderer* renderer_;
  SpriteLibrary& library_;
  TextShaper& shaper_;
  TextureCache sprites_{kDefaultSpriteBudget};
  TextureCache texts_{kDefaultTextBudget};
  float contentScale_ = 1;
  bool clipping_ = false;
  SDL_Rect clipRect_{};
  bool partial_ = false;  // repaint only what changed (the target keeps its pixels)
  DamageTracker damage_;
  bool damageActive_ = false;
  PixelRect damageRect_;
  DamageTracker::Result lastDamage_ = DamageTracker::Result::Everything;
  PixelRect lastRegion_;
  std::vector<PixelRect> lastRegions_;
  int maxTextureSize_ = 4096;
  Uint32 textureFormat_ = SDL_PIXELFORMAT_ARGB8888;
  long rasterisations_ = 0;
  long fullRepaints_ = 0, partialRepaints_ = 0;
  std::unordered_set<std::string> failed_;  // keys that could not be rasterised; not retried
  std::vector<Upgrade> upgrades_;           // sharp rasterisations running in the background
  // Sprite paths and exact texture keys drawn in the last frame and in this one, to tell a
  // size animation from a sprite shown at two sizes.
  std::unordered_set<std::string> pathsLast_, pathsNow_, keysLast_, keysNow_;
  std::unordered_set<std::string> textRestLast_, textRestNow_, textExactLast_, textExactNow_;
  bool standInsDrawn_ = false;
  bool bakeTints_ = false;
  // Consecutive frames each tinted sprite (exact key and tint) was drawn with its tint, until the
  // last frame and in this one; kHeldTintFrames + 1 once its picture is baked.
  std::unordered_map<std::string, int> tintsLast_, tintsNow_;
  std::vector<PixelRect> switchedTints_;  // bounds of the sprites baked for the first time
  int outWidth_ = 0, outHeight_ = 0;
  double now_ = 0;
  double lastRelease_ = 0;
  long provisionalPixels_ = 1200000;  // about a 900 x 1300 picture
};

}  // namespace engine
