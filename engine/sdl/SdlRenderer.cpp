#include "engine/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cstdio>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <unordered_set>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Utf8.h"
#include "engine/sdl/SdlHandles.h"

namespace engine {

namespace {

Uint8 Byte(float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

void Tint(SDL_Texture* texture, const Color& c, float alpha) {
  SDL_SetTextureColorMod(texture, Byte(c.r), Byte(c.g), Byte(c.b));
  SDL_SetTextureAlphaMod(texture, Byte(alpha));
}

// Unrotated pictures drawn at their own pixel size land on whole pixels, so they stay sharp.
SDL_FRect Snap(const SDL_FRect& r) {
  float x0 = std::round(r.x), y0 = std::round(r.y);
  return {x0, y0, std::round(r.x + r.w) - x0, std::round(r.y + r.h) - y0};
}

// A picture made at the drawn size (within a pixel) is copied at its own size: rounding both
// edges can make it a pixel wider or narrower, and a scaled copy costs several plain ones. It
// stays inside the whole pixels r touches, which the damage regions cover.
SDL_FRect AtOwnSize(const SDL_FRect& r, int width, int height) {
  const float x0 = std::floor(r.x), y0 = std::floor(r.y), x1 = std::ceil(r.x + r.w), y1 = std::ceil(r.y + r.h);
  if (std::abs(r.w - float(width)) >= 1 || std::abs(r.h - float(height)) >= 1 || x1 - x0 < float(width) ||
      y1 - y0 < float(height))
    return Snap(r);
  return {std::clamp(std::round(r.x), x0, x1 - float(width)), std::clamp(std::round(r.y), y0, y1 - float(height)),
          float(width), float(height)};
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SpriteLibrary& sprites, TextShaper& shaper)
    : renderer_(renderer), library_(sprites), shaper_(shaper) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    if (info.max_texture_width > 0 && info.max_texture_height > 0)
      maxTextureSize_ = std::min(info.max_texture_width, info.max_texture_height);
    // Only the software renderer keeps last frame's pixels between presents.
    partial_ = std::string(info.name) == "software";
    bakeTints_ = partial_;
    for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
      if (SDL_ISPIXELFORMAT_ALPHA(info.texture_formats[i]) && SDL_BITSPERPIXEL(info.texture_formats[i]) == 32) {
        textureFormat_ = info.texture_formats[i];
        break;
      }
    }
  }
}

SdlRenderer::~SdlRenderer() {
  for (auto& upgrade : upgrades_) SDL_FreeSurface(upgrade.pixels.get());
  sprites_.Clear();
  texts_.Clear();
}

namespace {

// Marks textures without a single transparent pixel (backgrounds, card faces without corners).
char opaqueMarker;

bool IsOpaque(SDL_Surface* surface) {
  if (!surface->format->Amask) return true;
  if (surface->format->BytesPerPixel != 4) return false;
  const Uint32 mask = surface->format->Amask;
  bool opaque = true;
  SDL_LockSurface(surface);
  for (int y = 0; y < surface->h && opaque; ++y) {
    const Uint32* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < surface->w; ++x)
      if ((row[x] & mask) != mask) {
        opaque = false;
        break;
      }
  }
  SDL_UnlockSurface(surface);
  return opaque;
}

}  // namespace

SDL_Texture* SdlRenderer::Upload(SDL_Surface* surface) {
  if (!surface) return nullptr;
  // The renderer's own pixel format, so drawing copies pixels instead of converting each one.
  if (surface->format->format != textureFormat_) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, textureFormat_, 0);
    if (converted) {
      SDL_FreeSurface(surface);
      surface = converted;
    }
  }
  const bool opaque = IsOpaque(surface);
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  SDL_FreeSurface(surface);
  if (!texture) {
    Log::Warning(std::string("Renderer: cannot create a texture: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  if (opaque) SDL_SetTextureUserData(texture, &opaqueMarker);
  ++rasterisations_;
  return texture;
}

void SdlRenderer::Blend(SDL_Texture* texture, float alpha) {
  // Copying an opaque picture is several times cheaper than blending it (the software renderer).
  const bool opaque = alpha >= 1 && SDL_GetTextureUserData(texture) == &opaqueMarker;
  SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

float SdlRenderer::NineSliceScale(const DrawSprite& sprite) const {
  // Pixels per sprite unit of the borders; older lists without source borders use the UI scale.
  const std::pair<float, float> borders[] = {{sprite.sliceLeft, sprite.sourceSliceLeft},
                                             {sprite.sliceRight, sprite.sourceSliceRight},
                                             {sprite.sliceTop, sprite.sourceSliceTop},
                                             {sprite.sliceBottom, sprite.sourceSliceBottom}};
  for (auto [drawn, source] : borders)
    if (drawn > 0 && source > 0) return drawn / source;
  return contentScale_;
}

bool SdlRenderer::Resizing(const DrawSprite& sprite, const std::string& exactKey) const {
  return pathsLast_.count(sprite.sprite) > 0 && keysLast_.count(exactKey) == 0;
}

bool SdlRenderer::Request(const DrawSprite& sprite, TextureRequest& out) {
  out = TextureRequest{};
  out.source = library_.Find(sprite.sprite);
  if (!out.source) return false;
  const SpriteSource& source = *out.source;
  out.sliced = sprite.sliceLeft > 0 || sprite.sliceRight > 0 || sprite.sliceTop > 0 || sprite.sliceBottom > 0;
  out.composed = out.sliced && sprite.fill == FillMethod::Radial360 && sprite.fillAmount < 1;
  // A mirrored node is drawn from a mirrored picture; a nine-slice keeps its own (its borders
  // are cut from the picture as it is).
  out.mirrored = sprite.flipX && !out.sliced;
  const char* mirrorTail = out.mirrored ? "#mirrored" : "";
  if (source.kind == SpriteSource::Kind::Raster) {
    out.key = sprite.sprite + "#raster" + mirrorTail;
    out.exactKey = out.key;
  } else {
    // Nine-slice borders keep their drawn size, so the source is rasterised at the borders'
    // pixels per unit; everything else at exactly the size it covers.
    const float perUnit = out.sliced ? NineSliceScale(sprite) : 1;
    float fw = out.sliced ? source.naturalWidth * perUnit : sprite.dest.w;
    float fh = out.sliced ? source.naturalHeight * perUnit : sprite.dest.h;
    // Only the window's span of a sprite that overhangs both edges is ever seen (bars made
    // wide for wider screens); it keeps its place while the sprite moves along the other axis.
    const PixelRect& d = sprite.dest;
    if (!out.sliced && sprite.rotationDegrees == 0 && sprite.fill == FillMethod::None && outWidth_ > 0 &&
        outHeight_ > 0) {
      if (d.x < 0 && d.x + d.w > outWidth_) {
        out.crop.x0 = -d.x / d.w;
        out.crop.x1 = (outWidth_ - d.x) / d.w;
        fw = float(outWidth_);
      }
      if (d.y < 0 && d.y + d.h > outHeight_) {
        out.crop.y0 = -d.y / d.h;
        out.crop.y1 = (outHeight_ - d.y) / d.h;
        fh = float(outHeight_);
      }
    }
    auto keyFor = [&](int w, int h) {
      std::string key = sprite.sprite + '@' + std::to_string(w) + 'x' + std::to_string(h);
      if (!out.crop.Whole()) {
        char tail[64];
        std::snprintf(tail, sizeof tail, "#crop:%.4f,%.4f,%.4f,%.4f", out.crop.x0, out.crop.y0, out.crop.x1,
                      out.crop.y1);
        key += tail;
      }
      return key + mirrorTail;
    };
    out.width = std::clamp(int(std::lround(fw)), 1, maxTextureSize_);
    out.height = std::clamp(int(std::lround(fh)), 1, maxTextureSize_);
    out.key = out.exactKey = keyFor(out.width, out.height);
    // While a scale animation changes the size every frame, the picture at rest stands in
    // (the renderer scales it) instead of one new picture per frame; the frame after the size
    // holds makes the sharp one.
    const bool restOnly = sprite.drawAtRest && !out.sliced;
    if (!out.composed && out.crop.Whole() && sprite.restWidth > 0 && sprite.restHeight > 0 &&
        (restOnly || (!sprites_.Contains(out.key) && Resizing(sprite, out.exactKey)))) {
      const int rw = std::clamp(int(std::lround(fw * sprite.restWidth / d.w)), 1, maxTextureSize_);
      const int rh = std::clamp(int(std::lround(fh * sprite.restHeight / d.h)), 1, maxTextureSize_);
      if (rw != out.width || rh != out.height) {
        out.width = rw;
        out.height = rh;
        out.key = keyFor(rw, rh);
        out.standIn = !restOnly;  // a stand-in is replaced by a sharp picture once the size holds
      }
    }
  }
  if (out.sliced) {
    out.destWidth = std::clamp(int(std::lround(sprite.dest.w)), 1, maxTextureSize_);
    out.destHeight = std::clamp(int(std::lround(sprite.dest.h)), 1, maxTextureSize_);
    out.slice = {sprite.sliceLeft, sprite.sliceRight, sprite.sliceTop, sprite.sliceBottom};
    out.sourceSlice = {sprite.sourceSliceLeft, sprite.sourceSliceRight, sprite.sourceSliceTop,
                       sprite.sourceSliceBottom};
    out.fallbackBorderScale = source.kind == SpriteSource::Kind::Raster ? 1.0f / contentScale_ : 1.0f;
  }
  if (out.composed) {
    // A radial sweep needs the nine pieces as one picture at the drawn size.
    char tail[96];
    std::snprintf(tail, sizeof tail, "#9:%dx%d:%.1f,%.1f,%.1f,%.1f", out.destWidth, out.destHeight, sprite.sliceLeft,
                  sprite.sliceRight, sprite.sliceTop, sprite.sliceBottom);
    out.key += tail;
    out.exactKey = out.key;
  }
  BakeHeldTint(sprite, out);
  return true;
}

namespace {

constexpr std::array<Uint8, 4> kUntinted{255, 255, 255, 255};

std::array<Uint8, 4> TintOf(const DrawSprite& sprite) {
  return {Byte(sprite.color.r), Byte(sprite.color.g), Byte(sprite.color.b), Byte(sprite.color.a)};
}

// Mirrors the picture along its x axis when asked, and multiplies every pixel by the tint
// when there is one, as the renderer's colour and alpha modulation would.
SDL_Surface* Retouch(SDL_Surface* raster, bool mirror, const std::array<Uint8, 4>& tint) {
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(raster, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raster);
  if (!surface) return nullptr;
  SDL_LockSurface(surface);
  auto scale = [](Uint32 channel, Uint8 by) { return (channel * by + 127) / 255; };
  for (int y = 0; y < surface->h; ++y) {
    Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    if (mirror) std::reverse(row, row + surface->w);
    if (tint == kUntinted) continue;
    for (int x = 0; x < surface->w; ++x) {
      const Uint32 p = row[x];
      row[x] = scale(p >> 24, tint[3]) << 24 | scale((p >> 16) & 0xFF, tint[0]) << 16 |
               scale((p >> 8) & 0xFF, tint[1]) << 8 | scale(p & 0xFF, tint[2]);
    }
  }
  SDL_UnlockSurface(surface);
  return surface;
}

// "#tint:rrggbbaa", made for every tinted sprite each frame, so without printf.
std::string TintTail(const std::array<Uint8, 4>& tint) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string tail = "#tint:";
  for (Uint8 byte : tint) {
    tail += kHex[byte >> 4];
    tail += kHex[byte & 0xF];
  }
  return tail;
}

}  // namespace

void SdlRenderer::BakeHeldTint(const DrawSprite& sprite, TextureRequest& out) const {
  const std::array<Uint8, 4> tint = TintOf(sprite);
  // A stand-in lasts only while the size animates; a radial fill tints its own vertices.
  if (!bakeTints_ || tint == kUntinted || tint[3] == 0 || out.standIn || out.composed) return;
  const long pixels = out.source->kind == SpriteSource::Kind::Raster
                          ? long(out.source->naturalWidth) * out.source->naturalHeight
                          : long(out.width) * out.height;
  if (pixels > kMaxBakedPixels) return;
  const std::string tail = TintTail(tint);
  const auto held = tintsLast_.find(out.exactKey + tail);
  if (held == tintsLast_.end() || held->second < kHeldTintFrames) return;
  out.tinted = true;
  out.tint = tint;
  out.key += tail;
}

namespace {

// Borders wider than the picture shrink in proportion, as they do on both sides.
std::pair<float, float> FitBorders(float a, float b, float room) {
  const float total = a + b;
  if (total > room && total > 0) {
    a *= room / total;
    b *= room / total;
  }
  return {a, b};
}

// Where a nine-slice is cut: column and row edges in the source picture and in dest.
struct NineCuts {
  int sx[4], sy[4];
  float dx[4], dy[4];
};

NineCuts Cut(const std::array<float, 4>& slice, const std::array<float, 4>& sourceSlice, const SpriteSource& source,
             float fallbackBorderScale, int srcW, int srcH, float destW, float destH) {
  NineCuts c{};
  auto [dl, dr] = FitBorders(slice[0], slice[1], destW);
  auto [dt, db] = FitBorders(slice[2], slice[3], destH);
  // Source borders in raster pixels: from the sprite's own units when given, else the drawn ones.
  const bool haveSource = sourceSlice[0] > 0 || sourceSlice[1] > 0 || sourceSlice[2] > 0 || sourceSlice[3] > 0;
  const float ux = haveSource && source.naturalWidth > 0 ? float(srcW) / source.naturalWidth : fallbackBorderScale;
  const float uy = haveSource && source.naturalHeight > 0 ? float(srcH) / source.naturalHeight : fallbackBorderScale;
  const auto& in = haveSource ? sourceSlice : slice;
  auto [sl, sr] = FitBorders(in[0] * ux, in[1] * ux, float(srcW));
  auto [st, sb] = FitBorders(in[2] * uy, in[3] * uy, float(srcH));
  const int sx[4] = {0, int(std::lround(sl)), srcW - int(std::lround(sr)), srcW};
  const int sy[4] = {0, int(std::lround(st)), srcH - int(std::lround(sb)), srcH};
  const float dx[4] = {0, dl, destW - dr, destW};
  const float dy[4] = {0, dt, destH - db, destH};
  std::copy(sx, sx + 4, c.sx);
  std::copy(sy, sy + 4, c.sy);
  std::copy(dx, dx + 4, c.dx);
  std::copy(dy, dy + 4, c.dy);
  return c;
}

}  // namespace

SDL_Surface* SdlRenderer::Produce(const TextureRequest& request) const {
  // The span of a mirrored picture that lands in the window is the mirror of the window's.
  SpriteCrop crop = request.crop;
  if (request.mirrored) crop.x0 = 1 - request.crop.x1, crop.x1 = 1 - request.crop.x0;
  SDL_Surface* raster = library_.Rasterise(*request.source, request.width, request.height, crop);
  if (raster && (request.tinted || request.mirrored)) return Retouch(raster, request.mirrored, request.tint);
  if (!raster || !request.composed) return raster;
  SurfaceHandle src(SDL_ConvertSurfaceFormat(raster, SDL_PIXELFORMAT_ARGB8888, 0));
  SDL_FreeSurface(raster);
  if (!src) return nullptr;
  SurfaceHandle out(
      SDL_CreateRGBSurfaceWithFormat(0, request.destWidth, request.destHeight, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!out) return nullptr;
  SDL_FillRect(out.get(), nullptr, 0);
  const NineCuts c = Cut(request.slice, request.sourceSlice, *request.source, request.fallbackBorderScale, src->w,
                         src->h, float(out->w), float(out->h));
  SDL_SetSurfaceBlendMode(src.get(), SDL_BLENDMODE_NONE);
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const int x0 = int(std::lround(c.dx[col])), x1 = int(std::lround(c.dx[col + 1]));
      const int y0 = int(std::lround(c.dy[row])), y1 = int(std::lround(c.dy[row + 1]));
      SDL_Rect from{c.sx[col], c.sy[row], c.sx[col + 1] - c.sx[col], c.sy[row + 1] - c.sy[row]};
      SDL_Rect to{x0, y0, x1 - x0, y1 - y0};
      if (from.w <= 0 || from.h <= 0 || to.w <= 0 || to.h <= 0) continue;
      if (from.w == to.w && from.h == to.h)
        SDL_BlitSurface(src.get(), &from, out.get(), &to);
      else
        SDL_SoftStretchLinear(src.get(), &from, out.get(), &to);
    }
  }
  return out.release();
}

void SdlRenderer::Store(const TextureRequest& request, SDL_Surface* surface) {
  SDL_Texture* texture = Upload(surface);
  if (!texture) {
    failed_.insert(request.key);
    return;
  }
  int tw = 0, th = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  sprites_.Insert(request.key, texture, size_t(tw) * size_t(th) * 4);
}

SdlRenderer::SpriteTexture SdlRenderer::TextureFor(const DrawSprite& sprite) {
  SpriteTexture out;
  TextureRequest request;
  if (!Request(sprite, request)) return out;
  SDL_Texture* texture = sprites_.Find(request.key);
  if (!texture) {
    if (failed_.count(request.key)) return out;
    Store(request, Produce(request));
    texture = sprites_.Find(request.key);
    if (!texture) return out;
  }
  out.texture = texture;
  out.source = request.source;
  out.nineSlice = request.sliced && !request.composed;
  out.tinted = request.tinted;
  out.crop = request.crop;
  out.slice = request.slice;
  out.sourceSlice = request.sourceSlice;
  out.fallbackBorderScale = request.fallbackBorderScale;
  SDL_QueryTexture(texture, nullptr, nullptr, &out.width, &out.height);
  return out;
}

void SdlRenderer::RasteriseMissing(const DrawList& list) {
  // A new screen needs many pictures at once; rasterising them side by side keeps its first
  // frame short. Uploads stay on this thread, as the renderer requires.
  std::vector<TextureRequest> jobs;
  std::unordered_set<std::string> queued;
  for (const DrawCommand& command : list.commands) {
    const DrawSprite& s = command.sprite;
    if (command.kind != DrawCommand::Kind::Sprite || s.sprite.empty() || s.color.a <= 0 || s.dest.w <= 0 ||
        s.dest.h <= 0 || OutsideWindow(s))
      continue;
    TextureRequest request;
    if (!Request(s, request)) continue;
    pathsNow_.insert(s.sprite);
    keysNow_.insert(request.exactKey);
    CountHeldTint(command, request);
    standInsDrawn_ = standInsDrawn_ || request.standIn;
    if (failed_.count(request.key) || queued.count(request.key) || sprites_.Find(request.key)) continue;
    queued.insert(request.key);
    // A picture as large as the screen takes longest; show it at half size first and
    // rasterise it sharp in the background (CollectUpgrades swaps it in).
    if (request.source->kind == SpriteSource::Kind::Svg && !request.sliced && request.crop.Whole() &&
        long(request.width) * request.height > provisionalPixels_ && !UpgradePending(request.key)) {
      TextureRequest sharp = request;
      upgrades_.push_back({sharp, std::async(std::launch::async, [this, sharp] { return Produce(sharp); })});
      request.width = std::max(1, request.width / 2);
      request.height = std::max(1, request.height / 2);
    }
    jobs.push_back(std::move(request));
  }
  // Meanwhile this thread shapes the frame's texts (fonts and textures belong to it).
  auto placeTexts = [&] {
    PlacedText placed;
    for (const DrawCommand& command : list.commands) {
      if (command.kind != DrawCommand::Kind::Text || !PlaceText(command.text, true, placed)) continue;
      textExactNow_.insert(placed.exactKey);
      textRestNow_.insert(placed.restKey);
      standInsDrawn_ = standInsDrawn_ || placed.standIn;
    }
  };
  if (jobs.empty()) {
    placeTexts();
    return;
  }
  std::vector<SDL_Surface*> surfaces(jobs.size(), nullptr);
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i; (i = next.fetch_add(1)) < jobs.size();) surfaces[i] = Produce(jobs[i]);
  };
  const size_t threads = std::min<size_t>({jobs.size(), std::max(1u, std::thread::hardware_concurrency()), 8});
  std::vector<std::thread> pool;
  for (size_t t = 0; t < threads; ++t) pool.emplace_back(work);
  placeTexts();
  for (auto& t : pool) t.join();
  for (size_t i = 0; i < jobs.size(); ++i) Store(jobs[i], surfaces[i]);
#if defined(__GLIBC__)
  // Each worker left its rasteriser's scratch memory in its own malloc arena; hand it back.
  malloc_trim(0);
#endif
}

void SdlRenderer::CountHeldTint(const DrawCommand& command, const TextureRequest& request) {
  const std::array<Uint8, 4> tint = TintOf(command.sprite);
  if (!bakeTints_ || tint == kUntinted) return;
  const std::string key = request.exactKey + TintTail(tint);
  const auto last = tintsLast_.find(key);
  const int held = last == tintsLast_.end() ? 0 : last->second;
  // One past the threshold marks the frames after the switch.
  tintsNow_[key] = std::min(held + 1, kHeldTintFrames + 1);
  if (!request.tinted || held > kHeldTintFrames) return;
  PixelRect bounds;
  if (CommandBounds(command, false, bounds)) switchedTints_.push_back(bounds);
}

DamageTracker::Result SdlRenderer::AddSwitchedTints(DamageTracker::Result damage) {
  if (damage == DamageTracker::Result::Everything) return damage;
  for (const PixelRect& r : switchedTints_) {
    const float x0 = std::max(r.x, 0.0f), y0 = std::max(r.y, 0.0f);
    const float x1 = std::min(r.x + r.w, float(outWidth_)), y1 = std::min(r.y + r.h, float(outHeight_));
    if (x1 > x0 && y1 > y0) DamageTracker::AddRegion(lastRegions_, {x0, y0, x1 - x0, y1 - y0});
  }
  return lastRegions_.empty() ? DamageTracker::Result::Nothing : DamageTracker::Result::Region;
}

bool SdlRenderer::UpgradePending(const std::string& key) const {
  return std::any_of(upgrades_.begin(), upgrades_.end(), [&](const Upgrade& u) { return u.request.key == key; });
}

bool SdlRenderer::CollectUpgrades() {
  bool any = false;
  for (auto it = upgrades_.begin(); it != upgrades_.end();) {
    if (it->pixels.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      ++it;
      continue;
    }
    // Replaces the half-size texture under the same key; the whole frame shows the change.
    failed_.erase(it->request.key);
    Store(it->request, it->pixels.get());
    it = upgrades_.erase(it);
    any = true;
  }
  if (any) {
    damage_.Invalidate();
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
  }
  return any;
}

void SdlRenderer::WaitForUpgrades() {
  for (auto& upgrade : upgrades_) upgrade.pixels.wait();
  CollectUpgrades();
}

void SdlRenderer::Draw(const DrawList& list) {
  sprites_.BeginFrame();
  texts_.BeginFrame();
  sprites_.SetTime(now_);
  texts_.SetTime(now_);
  SDL_GetRendererOutputSize(renderer_, &outWidth_, &outHeight_);
  standInsDrawn_ = false;
  switchedTints_.clear();
  RasteriseMissing(list);
  Paint(list);
  tintsLast_.clear();
  std::swap(tintsLast_, tintsNow_);
  for (auto* sets : {&pathsLast_, &keysLast_, &textRestLast_, &textExactLast_}) sets->clear();
  std::swap(pathsLast_, pathsNow_);
  std::swap(keysLast_, keysNow_);
  std::swap(textRestLast_, textRestNow_);
  std::swap(textExactLast_, textExactNow_);
  ReleaseUnused();
}

size_t SdlRenderer::ReleaseUnused() {
  // Checked four times a second at most: a drag draws every frame and needs none of it.
  if (now_ - lastRelease_ < 0.25 && now_ >= lastRelease_) return 0;
  lastRelease_ = now_;
  sprites_.SetTime(now_);
  texts_.SetTime(now_);
  const size_t freed = sprites_.DropUnusedFor(kReleaseAfterSeconds) + texts_.DropUnusedFor(kReleaseAfterSeconds);
  const size_t closedFonts = shaper_.fonts().CloseUnusedFor(kCloseFontsAfterSeconds);
#if defined(__GLIBC__)
  if (freed > 0 || closedFonts > 0) malloc_trim(0);
#endif
  return freed;
}

void SdlRenderer::Paint(const DrawList& list) {
  DamageTracker::Result damage = DamageTracker::Result::Everything;
  const int outW = outWidth_, outH = outHeight_;
  if (partial_) {
    damage_.SetScreen(float(outW), float(outH));
    damage = damage_.Update(
        list, [this](const DrawCommand& c, bool previous, PixelRect& r) { return CommandBounds(c, previous, r); },
        lastRegions_);
    damage = AddSwitchedTints(damage);
  }
  lastDamage_ = damage;
  if (damage == DamageTracker::Result::Nothing) return;
  ++(damage == DamageTracker::Result::Region ? partialRepaints_ : fullRepaints_);

  damageActive_ = false;
  SetClip(false, {});
  if (damage != DamageTracker::Result::Region) {
    lastRegions_.assign(1, PixelRect{0, 0, float(outW), float(outH)});
    lastRegion_ = lastRegions_[0];
    const Color& c = list.clearColor;
    SDL_SetRenderDrawColor(renderer_, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
    SDL_RenderClear(renderer_);
    PaintCommands(list);
    return;
  }
  // Each region on its own: cleared, then everything that reaches into it drawn again.
  lastRegion_ = {};
  for (PixelRect& region : lastRegions_) {
    // A pixel around the region catches the soft edges of what moved.
    const float x0 = std::max(0.0f, std::floor(region.x) - 2), y0 = std::max(0.0f, std::floor(region.y) - 2);
    const float x1 = std::min(float(outW), std::ceil(region.x + region.w) + 2);
    const float y1 = std::min(float(outH), std::ceil(region.y + region.h) + 2);
    region = {x0, y0, x1 - x0, y1 - y0};
    lastRegion_ = DamageTracker::Union(lastRegion_, region);
    PaintRegion(list, region);
  }
}

void SdlRenderer::PaintRegion(const DrawList& list, const PixelRect& region) {
  const Color& c = list.clearColor;
  damageRect_ = region;
  damageActive_ = false;
  SetClip(false, {});
  damageActive_ = true;
  SetClip(false, {});
  SDL_SetRenderDrawColor(renderer_, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_FRect r{damageRect_.x, damageRect_.y, damageRect_.w, damageRect_.h};
  SDL_RenderFillRectF(renderer_, &r);
  PaintCommands(list);
  damageActive_ = false;
  SetClip(false, {});
}

void SdlRenderer::PaintCommands(const DrawList& list) {
  for (const DrawCommand& command : list.commands) {
    if (damageActive_) {
      PixelRect bounds;
      if (CommandBounds(command, false, bounds) && !DamageTracker::Intersects(bounds, damageRect_)) continue;
    }
    if (command.kind == DrawCommand::Kind::Sprite) {
      if (!OutsideWindow(command.sprite)) DrawSpriteCommand(command.sprite);
    } else {
      DrawTextCommand(command.text);
    }
  }
}

bool SdlRenderer::SetClip(bool clipped, const PixelRect& clip) {
  if (!clipped && !damageActive_) {
    if (clipping_) SDL_RenderSetClipRect(renderer_, nullptr);
    clipping_ = false;
    return true;
  }
  PixelRect want = clipped ? clip : damageRect_;
  if (clipped && damageActive_) {
    float x0 = std::max(want.x, damageRect_.x), y0 = std::max(want.y, damageRect_.y);
    float x1 = std::min(want.x + want.w, damageRect_.x + damageRect_.w);
    float y1 = std::min(want.y + want.h, damageRect_.y + damageRect_.h);
    want = {x0, y0, x1 - x0, y1 - y0};
  }
  SDL_Rect r{int(std::floor(want.x)), int(std::floor(want.y)), 0, 0};
  r.w = int(std::ceil(want.x + want.w)) - r.x;
  r.h = int(std::ceil(want.y + want.h)) - r.y;
  if (r.w <= 0 || r.h <= 0) return false;
  if (clipping_ && r.x == clipRect_.x && r.y == clipRect_.y && r.w == clipRect_.w && r.h == clipRect_.h) return true;
  SDL_RenderSetClipRect(renderer_, &r);
  clipRect_ = r;
  clipping_ = true;
  return true;
}

void SdlRenderer::DrawRectangle(const DrawSprite& sprite) {
  const PixelRect& d = sprite.dest;
  const SDL_Color color{Byte(sprite.color.r), Byte(sprite.color.g), Byte(sprite.color.b), Byte(sprite.color.a)};
  SDL_SetRenderDrawBlendMode(renderer_, sprite.color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  if (sprite.rotationDegrees == 0) {
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_FRect r = Snap({d.x, d.y, d.w, d.h});
    SDL_RenderFillRectF(renderer_, &r);
    return;
  }
  const float rad = sprite.rotationDegrees * float(M_PI) / 180.0f;
  const float cr = std::cos(rad), sr = std::sin(rad);
  const SDL_FPoint pivot{d.x + d.w * sprite.pivotX, d.y + d.h * sprite.pivotY};
  auto vertex = [&](float px, float py) {
    float ox = px - pivot.x, oy = py - pivot.y;
    return SDL_Vertex{{pivot.x + ox * cr - oy * sr, pivot.y + ox * sr + oy * cr}, color, {0, 0}};
  };
  const SDL_Vertex v[4] = {vertex(d.x, d.y), vertex(d.x + d.w, d.y), vertex(d.x + d.w, d.y + d.h),
                           vertex(d.x, d.y + d.h)};
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
}

void SdlRenderer::DrawSpriteCommand(const DrawSprite& sprite) {
  if (sprite.color.a <= 0 || sprite.dest.w <= 0 || sprite.dest.h <= 0) return;
  if (sprite.fill != FillMethod::None && sprite.fillAmount <= 0) return;
  if (!SetClip(sprite.clipped, sprite.clip)) return;
  if (sprite.sprite.empty()) {
    DrawRectangle(sprite);
    return;
  }
  SpriteTexture tex = TextureFor(sprite);
  if (!tex.texture) return;
  const float alpha = tex.tinted ? 1 : sprite.color.a;
  Tint(tex.texture, tex.tinted ? Color::White() : sprite.color, alpha);
  // Rotated copies leave transparent corners, which must blend.
  Blend(tex.texture, sprite.rotationDegrees == 0 ? alpha : 0);
  if (tex.nineSlice)
    DrawNineSlice(sprite, tex);
  else if (sprite.fill == FillMethod::Radial360 && sprite.fillAmount < 1)
    DrawRadial(sprite, tex);
  else
    DrawPlain(sprite, tex);
}

void SdlRenderer::DrawPlain(const DrawSprite& sprite, const SpriteTexture& tex) {
  const PixelRect& whole = sprite.dest;
  const SpriteCrop& k = tex.crop;
  // A cropped texture covers only its part of dest.
  const PixelRect d{whole.x + whole.w * k.x0, whole.y + whole.h * k.y0, whole.w * (k.x1 - k.x0),
                    whole.h * (k.y1 - k.y0)};
  SDL_Rect src{0, 0, tex.width, tex.height};
  SDL_FRect dst{d.x, d.y, d.w, d.h};
  const float amount = std::clamp(sprite.fillAmount, 0.0f, 1.0f);
  if (sprite.fill == FillMethod::Horizontal && amount < 1) {
    src.w = std::max(1, int(std::lround(tex.width * amount)));
    dst.w = d.w * amount;
    if (sprite.fillOrigin == 1) {  // from the right
      src.x = tex.width - src.w;
      dst.x = d.x + d.w - dst.w;
    }
  } else if (sprite.fill == FillMethod::Vertical && amount < 1) {
    src.h = std::max(1, int(std::lround(tex.height * amount)));
    dst.h = d.h * amount;
    if (sprite.fillOrigin == 0) {  // from the bottom
      src.y = tex.height - src.h;
      dst.y = d.y + d.h - dst.h;
    }
  }
  if (sprite.rotationDegrees == 0) {
    SDL_FRect snapped = Snap(dst);
    if (src.w == tex.width && src.h == tex.height) snapped = AtOwnSize(dst, tex.width, tex.height);
    SDL_RenderCopyF(renderer_, tex.texture, &src, &snapped);
    return;
  }
  SDL_FPoint center{d.x + d.w * sprite.pivotX - dst.x, d.y + d.h * sprite.pivotY - dst.y};
  SDL_RenderCopyExF(renderer_, tex.texture, &src, &dst, sprite.rotationDegrees, &center, SDL_FLIP_NONE);
}

void SdlRenderer::DrawNineSlice(const DrawSprite& sprite, const SpriteTexture& tex) {
  const PixelRect& d = sprite.dest;
  const NineCuts c =
      Cut(tex.slice, tex.sourceSlice, *tex.source, tex.fallbackBorderScale, tex.width, tex.height, d.w, d.h);
  // A horizontal or vertical fill shows only part of dest (in dest's own coordinates).
  float vx0 = 0, vx1 = d.w, vy0 = 0, vy1 = d.h;
  const float amount = std::clamp(sprite.fillAmount, 0.0f, 1.0f);
  if (sprite.fill == FillMethod::Horizontal && amount < 1) {
    if (sprite.fillOrigin == 1)
      vx0 = d.w * (1 - amount);
    else
      vx1 = d.w * amount;
  } else if (sprite.fill == FillMethod::Vertical && amount < 1) {
    if (sprite.fillOrigin == 0)
      vy0 = d.h * (1 - amount);
    else
      vy1 = d.h * amount;
  }
  const bool turned = sprite.rotationDegrees != 0;
  // Unturned pieces meet on whole pixels, so no seam shows between them.
  auto edge = [&](float origin, float offset) { return turned ? origin + offset : std::round(origin + offset); };
  const SDL_FPoint pivot{d.x + d.w * sprite.pivotX, d.y + d.h * sprite.pivotY};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const float px0 = c.dx[col], px1 = c.dx[col + 1], py0 = c.dy[row], py1 = c.dy[row + 1];
      const float ix0 = std::max(px0, vx0), ix1 = std::min(px1, vx1), iy0 = std::max(py0, vy0),
                  iy1 = std::min(py1, vy1);
      if (ix1 <= ix0 || iy1 <= iy0 || px1 <= px0 || py1 <= py0) continue;
      const int sw = c.sx[col + 1] - c.sx[col], sh = c.sy[row + 1] - c.sy[row];
      if (sw <= 0 || sh <= 0) continue;
      // The source part that lands on the visible part of this piece.
      const int sx0 = c.sx[col] + int(std::lround((ix0 - px0) / (px1 - px0) * sw));
      const int sx1 = c.sx[col] + int(std::lround((ix1 - px0) / (px1 - px0) * sw));
      const int sy0 = c.sy[row] + int(std::lround((iy0 - py0) / (py1 - py0) * sh));
      const int sy1 = c.sy[row] + int(std::lround((iy1 - py0) / (py1 - py0) * sh));
      const SDL_Rect src{sx0, sy0, std::max(1, sx1 - sx0), std::max(1, sy1 - sy0)};
      const float x0 = edge(d.x, ix0), x1 = edge(d.x, ix1), y0 = edge(d.y, iy0), y1 = edge(d.y, iy1);
      if (x1 <= x0 || y1 <= y0) continue;
      const SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
      if (!turned) {
        SDL_RenderCopyF(renderer_, tex.texture, &src, &dst);
      } else {
        // Every piece turns about the sprite's own pivot.
        const SDL_FPoint center{pivot.x - dst.x, pivot.y - dst.y};
        SDL_RenderCopyExF(renderer_, tex.texture, &src, &dst, sprite.rotationDegrees, &center, SDL_FLIP_NONE);
      }
    }
  }
}

void SdlRenderer::DrawRadial(const DrawSprite& sprite, const SpriteTexture& tex) {
  const PixelRect& d = sprite.dest;
  const float hw = d.w / 2, hh = d.h / 2;
  const float cx = d.x + hw, cy = d.y + hh;
  // Angles run clockwise from straight up; the origin picks where the sweep starts.
  static constexpr float kOriginAngle[4] = {180, 90, 0, 270};  // bottom, right, top, left
  const float start = kOriginAngle[std::clamp(sprite.fillOrigin, 0, 3)];
  const float sweep = std::clamp(sprite.fillAmount, 0.0f, 1.0f) * 360.0f;
  std::vector<float> angles{start};
  for (float corner : {std::atan2(hw, hh), std::atan2(hw, -hh), std::atan2(-hw, -hh), std::atan2(-hw, hh)}) {
    float deg = corner * 180.0f / float(M_PI);  // atan2(x, -y) of the corners (±hw, ±hh)
    if (deg < 0) deg += 360;
    for (float a : {deg, deg + 360}) {
      if (a > start && a < start + sweep) angles.push_back(a);
    }
  }
  std::sort(angles.begin(), angles.end());
  angles.push_back(start + sweep);

  const float rad = sprite.rotationDegrees * float(M_PI) / 180.0f;
  const float cr = std::cos(rad), sr = std::sin(rad);
  const SDL_FPoint pivot{d.x + d.w * sprite.pivotX, d.y + d.h * sprite.pivotY};
  const SDL_Color color{Byte(sprite.color.r), Byte(sprite.color.g), Byte(sprite.color.b), Byte(sprite.color.a)};
  auto vertex = [&](float px, float py) {
    SDL_Vertex v;
    // SDL refuses the whole mesh for a coordinate a rounding error outside [0, 1].
    v.tex_coord = {std::clamp((px - d.x) / d.w, 0.0f, 1.0f), std::clamp((py - d.y) / d.h, 0.0f, 1.0f)};
    float ox = px - pivot.x, oy = py - pivot.y;
    v.position = {pivot.x + ox * cr - oy * sr, pivot.y + ox * sr + oy * cr};
    v.color = color;
    return v;
  };
  auto boundary = [&](float deg) {
    float a = deg * float(M_PI) / 180.0f;
    float dxv = std::sin(a), dyv = -std::cos(a);
    float t = std::min(std::abs(dxv) > 1e-6f ? hw / std::abs(dxv) : 1e30f,
                       std::abs(dyv) > 1e-6f ? hh / std::abs(dyv) : 1e30f);
    return vertex(cx + dxv * t, cy + dyv * t);
  };
  std::vector<SDL_Vertex> vertices;
  vertices.reserve((angles.size() - 1) * 3);
  const SDL_Vertex centre = vertex(cx, cy);
  for (size_t i = 0; i + 1 < angles.size(); ++i) {
    if (angles[i + 1] - angles[i] <= 1e-4f) continue;
    vertices.push_back(centre);
    vertices.push_back(boundary(angles[i]));
    vertices.push_back(boundary(angles[i + 1]));
  }
  // The colour already sits in the vertices.
  SDL_SetTextureColorMod(tex.texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex.texture, 255);
  if (!vertices.empty() &&
      SDL_RenderGeometry(renderer_, tex.texture, vertices.data(), int(vertices.size()), nullptr, 0) != 0) {
    Log::Warning(std::string("Renderer: radial fill failed: ") + SDL_GetError());
  }
}

bool SdlRenderer::TextTextures(const DrawText& text, const std::string& key, bool create, PlacedText& out) {
  const std::string fillKey = "F" + key, outlineKey = "O" + key;
  out.fill = texts_.Find(fillKey);
  out.outline = text.hasOutline ? texts_.Find(outlineKey) : nullptr;
  if (out.fill && (!text.hasOutline || out.outline)) return true;
  if (!create) return false;
  // Shaping a runaway text (a damaged term, say) takes minutes, and no label shows that much:
  // it is drawn cut, said once per picture, since the cut picture is kept under this key.
  size_t length = 0;
  for (const TextRun& run : text.runs) length += run.utf8.size();
  DrawText cut;
  if (length > kMaxDrawnTextBytes) {
    Log::Warning("Renderer: a text of " + std::to_string(length) + " bytes is drawn cut to " +
                 std::to_string(kMaxDrawnTextBytes) + ": \"" + Log::Printable(text.runs.front().utf8) + "\"");
    cut = text;
    size_t left = kMaxDrawnTextBytes;
    for (TextRun& run : cut.runs) {
      run.utf8 = std::string(Utf8Prefix(run.utf8, left));
      left -= run.utf8.size();
    }
  }
  ShapedText shaped = shaper_.Render(length > kMaxDrawnTextBytes ? cut : text);
  if (!shaped.fill) return false;
  size_t bytes = size_t(shaped.fill->w) * size_t(shaped.fill->h) * 4;
  out.fill = Upload(shaped.fill.release());
  if (!out.fill) return false;
  texts_.Insert(fillKey, out.fill, bytes);
  out.outline = nullptr;
  if (shaped.outline) {
    out.outline = Upload(shaped.outline.release());
    if (out.outline) texts_.Insert(outlineKey, out.outline, bytes);
  }
  return true;
}

void SdlRenderer::PositionText(const DrawText& text, SDL_Texture* fill, PlacedText& out) {
  int tw = 0, th = 0;
  SDL_QueryTexture(fill, nullptr, nullptr, &tw, &th);
  const int pad = text.hasOutline ? std::max(1, int(std::lround(text.outlinePixels))) : 0;
  const float cw = float(tw - 2 * pad), ch = float(th - 2 * pad);
  const int column = TextShaper::Column(text), row = int(text.align) / 3;
  const PixelRect& b = text.box;
  float x = column == 0 ? b.x : column == 1 ? b.x + (b.w - cw) / 2 : b.x + b.w - cw;
  float y = row == 0 ? b.y : row == 1 ? b.y + (b.h - ch) / 2 : b.y + b.h - ch;
  out.dst = {std::round(x) - pad, std::round(y) - pad, float(tw), float(th)};
  out.center = {b.x + b.w / 2 - out.dst.x, b.y + b.h / 2 - out.dst.y};
}

bool SdlRenderer::PlaceText(const DrawText& text, bool create, PlacedText& out) {
  out.alpha = 0;
  out.standIn = false;
  bool any = false;
  for (const auto& run : text.runs) {
    out.alpha = std::max(out.alpha, run.color.a);
    any = any || !run.utf8.empty();
  }
  if (!any || text.fontPixels <= 0) return false;

  out.exactKey = TextShaper::CacheKey(text);
  out.restKey = out.exactKey;
  const bool scaled = text.restFontPixels > 0 && std::lround(text.restFontPixels) != std::lround(text.fontPixels);
  if (!scaled || TextTextures(text, out.exactKey, false, out)) {
    if (!out.fill && !TextTextures(text, out.exactKey, create, out)) return false;
    PositionText(text, out.fill, out);
    return true;
  }
  // The same text at rest, laid out in its box at rest; k turns rest pixels into drawn ones.
  const float k = text.fontPixels / text.restFontPixels;
  DrawText rest = text;
  rest.fontPixels = text.restFontPixels;
  rest.outlinePixels = text.outlinePixels / k;
  rest.minFontPixels = text.minFontPixels / k;
  rest.box = {0, 0, text.box.w / k, text.box.h / k};
  out.restKey = TextShaper::CacheKey(rest);
  // While the size animates (the text was drawn last frame, at another size), the text at rest
  // stands in; once the size holds, the next frame renders it sharp. Bounds take whichever
  // picture there is.
  const bool resizing = textRestLast_.count(out.restKey) > 0 && textExactLast_.count(out.exactKey) == 0;
  if (!create || resizing) {
    if (TextTextures(rest, out.restKey, create, out)) {
      PlacedText local;
      PositionText(rest, out.fill, local);
      const PixelRect& b = text.box;
      out.dst = {b.x + local.dst.x * k, b.y + local.dst.y * k, local.dst.w * k, local.dst.h * k};
      out.center = {b.x + b.w / 2 - out.dst.x, b.y + b.h / 2 - out.dst.y};
      out.standIn = true;
      return true;
    }
    if (!create) return false;
  }
  if (!TextTextures(text, out.exactKey, true, out)) return false;
  PositionText(text, out.fill, out);
  return true;
}

void SdlRenderer::DrawTextCommand(const DrawText& text) {
  PlacedText placed;
  if (!PlaceText(text, true, placed) || placed.alpha <= 0) return;
  if (!SetClip(text.clipped, text.clip)) return;
  bool oneColor = std::all_of(text.runs.begin(), text.runs.end(),
                              [&](const TextRun& r) { return r.color == text.runs.front().color; });
  auto copy = [&](SDL_Texture* t) {
    if (text.rotationDegrees == 0)
      SDL_RenderCopyF(renderer_, t, nullptr, &placed.dst);
    else
      SDL_RenderCopyExF(renderer_, t, nullptr, &placed.dst, text.rotationDegrees, &placed.center, SDL_FLIP_NONE);
  };
  if (placed.outline) {
    Tint(placed.outline, text.outlineColor, text.outlineColor.a * placed.alpha);
    copy(placed.outline);
  }
  Tint(placed.fill, oneColor ? text.runs.front().color : Color::White(), placed.alpha);
  copy(placed.fill);
}

namespace {

// Axis-aligned box around a rect turned by degrees about a point given relative to the rect.
PixelRect TurnedBounds(const PixelRect& r, float degrees, float centerX, float centerY) {
  if (degrees == 0) return r;
  const float rad = degrees * float(M_PI) / 180.0f, c = std::cos(rad), s = std::sin(rad);
  const float px = r.x + centerX, py = r.y + centerY;
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (auto [x, y] : {std::pair{r.x, r.y}, {r.x + r.w, r.y}, {r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}}) {
    float ox = x - px, oy = y - py;
    float tx = px + ox * c - oy * s, ty = py + ox * s + oy * c;
    x0 = std::min(x0, tx), y0 = std::min(y0, ty), x1 = std::max(x1, tx), y1 = std::max(y1, ty);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

bool SdlRenderer::OutsideWindow(const DrawSprite& s) const {
  const PixelRect window{0, 0, float(outWidth_), float(outHeight_)};
  if (s.clipped && !DamageTracker::Intersects(s.clip, window)) return true;
  return !DamageTracker::Intersects(TurnedBounds(s.dest, s.rotationDegrees, s.dest.w * s.pivotX, s.dest.h * s.pivotY),
                                    window);
}

bool SdlRenderer::CommandBounds(const DrawCommand& command, bool previous, PixelRect& out) {
  if (command.kind == DrawCommand::Kind::Sprite) {
    const DrawSprite& s = command.sprite;
    out = TurnedBounds(s.dest, s.rotationDegrees, s.dest.w * s.pivotX, s.dest.h * s.pivotY);
    return true;
  }
  PlacedText placed;
  if (!PlaceText(command.text, !previous, placed)) {
    // Empty text covers nothing; a known text whose picture is gone cannot be bounded.
    bool any = false;
    for (const auto& run : command.text.runs) any = any || !run.utf8.empty();
    out = {};
    return !any;
  }
  out = TurnedBounds({placed.dst.x, placed.dst.y, placed.dst.w, placed.dst.h}, command.text.rotationDegrees,
                     placed.center.x, placed.center.y);
  return true;
}

SDL_Surface* SdlRenderer::ReadPixels() const {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return nullptr;
  SurfaceHandle surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!surface) return nullptr;
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch) != 0) {
    Log::Warning(std::string("Renderer: cannot read pixels: ") + SDL_GetError());
    return nullptr;
  }
  return surface.release();
}

bool SdlRenderer::SaveScreenshot(const std::string& file) const {
  SurfaceHandle surface(ReadPixels());
  if (!surface) return false;
  bool ok = IMG_SavePNG(surface.get(), file.c_str()) == 0;
  if (!ok) Log::Warning("Screenshot: cannot write " + file + ": " + IMG_GetError());
  return ok;
}

}  // namespace engine
