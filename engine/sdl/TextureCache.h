#pragma once

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>

struct SDL_Texture;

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
  // Takes ownership of texture (bytes = its pixel memory) and drops old entries over budget.
  void Insert(const std::string& key, SDL_Texture* texture, size_t bytes);
  // Starts a new frame: entries used before it may be dropped again.
  void BeginFrame() { ++frame_; }
  // Frees every texture (before the renderer goes away).
  void Clear();
  // Frees textures not used for the last frames, e.g. of a screen that was closed.
  void DropUnusedSince(int frames);

  size_t bytes() const { return bytes_; }
  size_t size() const { return entries_.size(); }
  size_t budget() const { return budget_; }
  void SetBudget(size_t bytes);

 private:
  struct Entry {
    SDL_Texture* texture;
    size_t bytes;
    long long lastFrame;
    std::list<std::string>::iterator lru;
  };
  void Evict();
  void Erase(std::unordered_map<std::string, Entry>::iterator it);

  size_t budget_;
  size_t bytes_ = 0;
  long long frame_ = 0;
  bool warnedOverBudget_ = false;
  std::unordered_map<std::string, Entry> entries_;
  std::list<std::string> lru_;  // most recent first
};

}  // namespace engine
