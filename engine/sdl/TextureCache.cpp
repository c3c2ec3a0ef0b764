/*
 * Keeps SDL textures by string key within a byte budget. The map owns the textures and the list
 * holds the same keys by recency; entries point into the list, so both and the byte count must
 * change together. Lookups and inserts stamp the current frame and time, which eviction and the
 * timed drops compare against, so the frame counter has to advance before old entries can be
 * evicted.
 */
#include "engine/sdl/TextureCache.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

TextureCache::~TextureCache() { Clear(); }

SDL_Texture* TextureCache::Find(const std::string& key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return nullptr;
  it->second.lastFrame = frame_;
  it->second.lastTime = now_;
  // Splicing moves the node without invalidating the iterator stored in the entry.
  lru_.splice(lru_.begin(), lru_, it->second.lru);
  return it->second.texture.get();
}

void TextureCache::Insert(const std::string& key, SDL_Texture* texture, size_t bytes) {
  if (!texture) return;
  auto old = entries_.find(key);
  // Removes the old entry first, so its bytes aren't counted twice.
  if (old != entries_.end()) Erase(old);
  lru_.push_front(key);
  entries_.emplace(key, Entry{TextureHandle(texture), bytes, frame_, now_, lru_.begin()});
  bytes_ += bytes;
  // The new entry carries the current frame, so it survives this even when larger than the budget.
  Evict();
}

void TextureCache::Evict() {
  while (bytes_ > budget_ && !lru_.empty()) {
    auto it = entries_.find(lru_.back());
    if (it->second.lastFrame == frame_) {
      // Everything left is on screen now; dropping it would only rasterise it again next frame.
      if (!warnedOverBudget_) {
        Log::Warning("Textures: one frame needs " + std::to_string(bytes_ >> 10) + " KiB, over the cache budget of " +
                     std::to_string(budget_ >> 10) + " KiB");
        warnedOverBudget_ = true;
      }
      return;
    }
    Erase(it);
  }
}

void TextureCache::Erase(std::unordered_map<std::string, Entry>::iterator it) {
  bytes_ -= it->second.bytes;
  lru_.erase(it->second.lru);
  entries_.erase(it);
}

void TextureCache::Clear() {
  entries_.clear();  // the handles free the textures
  lru_.clear();
  bytes_ = 0;
}

void TextureCache::DropUnusedSince(int frames) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    auto next = std::next(it);
    // At frame 10 with frames 3, an entry last used in frame 7 goes and one from 8 stays.
    if (frame_ - it->second.lastFrame >= frames) Erase(it);
    it = next;
  }
}

size_t TextureCache::DropUnusedFor(double seconds) {
  size_t freed = 0;
  for (auto it = entries_.begin(); it != entries_.end();) {
    auto next = std::next(it);
    if (it->second.lastFrame != frame_ && now_ - it->second.lastTime >= seconds) {
      freed += it->second.bytes;
      Erase(it);
    }
    it = next;
  }
  return freed;
}

std::vector<std::pair<std::string, size_t>> TextureCache::Largest(size_t n) const {
  std::vector<std::pair<std::string, size_t>> out;
  out.reserve(entries_.size());
  for (const auto& [key, entry] : entries_) out.emplace_back(key, entry.bytes);
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
    // Equal sizes are ordered by key, since map order is unspecified.
    return a.second != b.second ? a.second > b.second : a.first < b.first;
  });
  if (out.size() > n) out.resize(n);
  return out;
}

void TextureCache::SetBudget(size_t bytes) {
  budget_ = bytes;
  Evict();
}

}  // namespace engine
