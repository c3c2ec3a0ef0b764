/*
 * Collects memory figures from the kernel, the renderer's texture caches, the sprite and font
 * libraries and malloc, then formats them as log lines. Take fills a snapshot, and Line and
 * LargestLine only read it, so both describe the same moment.
 */
#include "engine/sdl/MemoryReport.h"

#include <fstream>
#include <sstream>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SpriteLibrary.h"

namespace engine {

size_t MemoryReport::ReadRssAnon() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("RssAnon:", 0) != 0) continue;
    // 8 is the length of "RssAnon:". The kernel gives the value in KiB after padding that >>
    // skips, so 1234 becomes 1263616 bytes.
    std::istringstream fields(line.substr(8));
    size_t kib = 0;
    fields >> kib;
    return kib * 1024;
  }
  // Also reached when the file opens but has no such field.
  return 0;
}

MemoryReport MemoryReport::Take(SdlRenderer& renderer, const SpriteLibrary& sprites, const FontLibrary& fonts) {
  MemoryReport r;
  r.rssAnon = ReadRssAnon();
  r.spriteTextures = renderer.spriteCache().size();
  r.spriteTextureBytes = renderer.spriteCache().bytes();
  r.textTextures = renderer.textCache().size();
  r.textTextureBytes = renderer.textCache().bytes();
  r.sourceBytes = sprites.sourceBytes();
  r.openFonts = fonts.openFonts();
  r.largestSprites = renderer.spriteCache().Largest(12);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 33)
  const struct mallinfo2 info = mallinfo2();
  // uordblks leaves out the blocks malloc maps on their own, so they are added here. heapMapped is
  // thus a part of heapInUse and must not be added to it again.
  r.heapInUse = info.uordblks + info.hblkhd;
  r.heapFree = info.fordblks;
  r.heapMapped = info.hblkhd;
#endif
  return r;
}

std::string MemoryReport::Line() const {
  // The shift rounds down: 1536 bytes show as 1 KiB and 1023 as 0 KiB.
  auto kib = [](size_t bytes) { return std::to_string(bytes >> 10) + " KiB"; };
  return "Memory: RssAnon " + kib(rssAnon) + ", sprite textures " + std::to_string(spriteTextures) + " " +
         kib(spriteTextureBytes) + ", text textures " + std::to_string(textTextures) + " " + kib(textTextureBytes) +
         ", sources " + kib(sourceBytes) + ", fonts open " + std::to_string(openFonts) + ", malloc in use " +
         kib(heapInUse) + " (mapped " + kib(heapMapped) + "), malloc free " + kib(heapFree);
}

std::string MemoryReport::LargestLine() const {
  std::string line = "Memory: largest sprite textures";
  for (const auto& [key, bytes] : largestSprites) line += " " + key + " " + std::to_string(bytes >> 10) + " KiB;";
  return line;
}

}  // namespace engine
