#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class FontLibrary;
class SdlRenderer;
class SpriteLibrary;

// Where the process's private memory goes, for the memory benchmark and a log line on request.
struct MemoryReport {
  size_t rssAnon = 0;  // private resident bytes (/proc/self/status), 0 where unknown
  size_t spriteTextures = 0, spriteTextureBytes = 0;
  size_t textTextures = 0, textTextureBytes = 0;
  size_t sourceBytes = 0;                                      // SVG text held by the sprite library
  size_t openFonts = 0;                                        // FreeType faces open, one per size
  size_t heapInUse = 0;                                        // malloc'd and not freed (glibc only)
  size_t heapFree = 0;                                         // freed but kept by malloc, in its arenas
  size_t heapMapped = 0;                                       // large blocks malloc mapped on their own
  std::vector<std::pair<std::string, size_t>> largestSprites;  // key and bytes

  // Gathers the figures now.
  static MemoryReport Take(SdlRenderer& renderer, const SpriteLibrary& sprites, const FontLibrary& fonts);
  // This process's RssAnon in bytes; 0 where /proc is missing.
  static size_t ReadRssAnon();
  // One log line: "Memory: ..." in KiB.
  std::string Line() const;
  // One log line naming the largest sprite textures.
  std::string LargestLine() const;
};

}  // namespace engine
