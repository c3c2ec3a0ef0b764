#pragma once

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/sdl/SdlHandles.h"

namespace engine {

// Least-recently-used textures bounded by their pixel bytes. Textures drawn this frame are
// never dropped, so a frame that needs more than the budget still draws (and logs once).
class TextureCache {
 public:
  explicit TextureCache(size_t budgetBytes) : budget_(budgetBytes) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The texture under key, marked as used this frame; null when absent.
  SDL_Texture* Find(const std::string& key);
  // Whether key is cached, without counting it as used.
  bool Contains(const std::string& key) const { return entries_.count(key) > 0; }
  // Takes ownership of texture (bytes = its pixel memory) and drops old entries over budget.
  void Insert(const std::string& key, SDL_Texture* texture, size_t bytes);
  // Starts a new frame: entries used before it may be dropped again.
  void BeginFrame() { ++frame_; }
  // The time (seconds) that Find and Insert record as an entry's last use.
  void SetTime(double seconds) { now_ = seconds; }
  // Frees every texture (before the renderer goes away).
  void Clear();
  // Frees textures not used for the last frames, e.g. of a screen that was closed.
  void DropUnusedSince(int frames);
  // Frees textures last used at least seconds ago, except those used this frame; returns the
  // bytes freed.
  size_t DropUnusedFor(double seconds);

  // The n largest entries (key, bytes), largest first, for memory reports.
  std::vector<std::pair<std::string, size_t>> Largest(size_t n) const;

  size_t bytes() const { return bytes_; }
  size_t size() const { return entries_.size(); }
  size_t budget() const { return budget_; }
  void SetBudget(size_t bytes);

 private:
  struct Entry {
    TextureHandle texture;
    size_t bytes;
    long long lastFrame;
    double lastTime;
    std::list<std::string>::iterator lru;
  };
  void Evict();
  void Erase(std::unordered_map<std::string, Entry>::iterator it);

  size_t budget_;
  size_t bytes_ = 0;
  long long frame_ = 0;
  double now_ = 0;
  bool warnedOverBudget_ = false;
  std::unordered_map<std::string, Entry> entries_;
  std::list<std::string> lru_;  // most recent first
};

}  // namespace engine
