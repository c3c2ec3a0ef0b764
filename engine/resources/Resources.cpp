/*
 * Turns resource paths into files under one assets root, and keeps a registry of builders that
 * make view trees by path. The root, the builders and the cached sprite sizes share one registry
 * object without a lock. Sprite lookups go through SpriteFile and text lookups through TextFile;
 * both try extensions in a fixed order and return an empty string on a miss, which SpriteSize and
 * LoadText then log. A template has to be registered before Instantiate can build it.
 */
#include "engine/resources/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <unordered_map>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct Registry {
  std::string root = "assets";
  // std::less<> allows a lookup by string_view without building a std::string first.
  std::map<std::string, Resources::Builder, std::less<>> templates;
  // Cached native sizes; a failed parse is cached as nullopt so the file is read once.
  std::unordered_map<std::string, std::optional<ImageSize>> spriteSizes;
};

// The registry is built on first use, so even a static initializer in another source file can
// register a template.
Registry& State() {
  static Registry registry;
  return registry;
}

// Binary mode keeps the bytes unchanged, which the PNG parser depends on. An empty file gives an
// empty string, not nullopt.
std::optional<std::string> ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  return std::move(out).str();
}

// The error_code overload reports a failed query as false instead of throwing.
bool IsFile(const fs::path& file) {
  std::error_code ec;
  return fs::is_regular_file(file, ec);
}

// Resource paths are relative and never climb out of the assets root.
bool IsSafeRelative(std::string_view path) {
  // Path components are compared whole: "a..b" passes, while "a/../b" is refused although it would
  // stay inside the root.
  if (path.empty() || path.front() == '/') return false;
  const fs::path p(path);
  return std::none_of(p.begin(), p.end(), [](const fs::path& part) { return part == ".."; });
}

}  // namespace

void Resources::SetAssetsRoot(std::string root) {
  State().root = std::move(root);
  // Sizes are cached under the path as given, without the root, so entries from the old root would
  // answer for different files.
  State().spriteSizes.clear();
}

const std::string& Resources::AssetsRoot() { return State().root; }

void Resources::RegisterTemplate(std::string path, Builder builder) {
  State().templates.insert_or_assign(std::move(path), std::move(builder));
}

bool Resources::HasTemplate(std::string_view path) { return State().templates.find(path) != State().templates.end(); }

void Resources::ClearTemplates() { State().templates.clear(); }

Node* Resources::Instantiate(std::string_view path, Node* parent) {
  const auto it = State().templates.find(path);
  if (it == State().templates.end()) {
    Log::Error("Resources: no template registered at \"" + std::string(path) + "\"");
    return nullptr;
  }
  Node* root = it->second(parent);
  if (!root) Log::Error("Resources: template \"" + std::string(path) + "\" built nothing");
  return root;
}

std::string Resources::SpriteFile(std::string_view path) {
  // A downloaded picture is named by its absolute path and is always a raster.
  constexpr std::string_view kFileScheme = "file://";
  if (path.substr(0, kFileScheme.size()) == kFileScheme) {
    const fs::path file(std::string(path.substr(kFileScheme.size())));
    return file.is_absolute() && IsFile(file) ? file.string() : std::string();
  }
  if (!IsSafeRelative(path)) return {};
  const fs::path base = fs::path(State().root) / fs::path(path);
  for (const char* ext : {".svg", ".png"}) {
    fs::path candidate = base;
    // Appending keeps a dot in the name: "icon.v2" becomes "icon.v2.svg", where replace_extension
    // would give "icon.svg".
    candidate += ext;
    if (IsFile(candidate)) return candidate.string();
  }
  // A path that already names its extension.
  if (base.has_extension() && IsFile(base)) return base.string();
  return {};
}

bool Resources::HasSprite(std::string_view path) { return !SpriteFile(path).empty(); }

std::optional<ImageSize> Resources::SpriteSize(std::string_view path) {
  auto& cache = State().spriteSizes;
  const std::string key(path);
  // A missing file is cached too, so its warning appears once per path, and a file added later is
  // not noticed until SetAssetsRoot clears the cache.
  if (const auto it = cache.find(key); it != cache.end()) return it->second;

  std::optional<ImageSize> size;
  const std::string file = SpriteFile(path);
  if (file.empty()) {
    Log::Warning("Resources: sprite not found: \"" + key + "\"");
  } else if (const auto bytes = ReadFile(file)) {
    // Whatever is not named exactly ".svg" goes to the PNG parser, so a picture in another format
    // gets a warning and no size.
    size = fs::path(file).extension() == ".svg" ? ParseSvgSize(*bytes) : ParsePngSize(*bytes);
    if (!size) Log::Warning("Resources: cannot read the size of sprite \"" + key + "\" from " + file);
  }
  cache.emplace(key, size);
  return size;
}

std::vector<SpriteAsset> Resources::LoadAllSprites(std::string_view folder) {
  std::vector<SpriteAsset> sprites;
  const fs::path dir = fs::path(State().root) / fs::path(folder);
  std::error_code ec;
  if (!IsSafeRelative(folder) || !fs::is_directory(dir, ec)) {
    Log::Warning("Resources: sprite folder not found: \"" + std::string(folder) + "\"");
    return sprites;
  }
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    if (!entry.is_regular_file(ec)) continue;
    const fs::path& file = entry.path();
    if (file.extension() != ".svg" && file.extension() != ".png") continue;
    std::string name = file.stem().string();
    // A picture present as both .svg and .png is one sprite.
    if (std::any_of(sprites.begin(), sprites.end(), [&](const SpriteAsset& s) { return s.name == name; })) continue;
    // The path is built without an extension, so SpriteFile resolves it later and prefers the
    // .svg.
    std::string path = std::string(folder);
    if (!path.empty() && path.back() != '/') path += '/';
    path += name;
    sprites.push_back({std::move(name), std::move(path)});
  }
  // Directory iteration order is unspecified; sorting makes the result repeatable.
  std::sort(sprites.begin(), sprites.end(), [](const SpriteAsset& a, const SpriteAsset& b) { return a.name < b.name; });
  return sprites;
}

std::string Resources::TextFile(std::string_view path) {
  if (!IsSafeRelative(path)) return {};
  const fs::path base = fs::path(State().root) / fs::path(path);
  // The exact name comes first, so "a.csv" is found as it stands before "a.csv.txt" is tried.
  if (IsFile(base)) return base.string();
  for (const char* ext : {".txt", ".csv", ".json", ".conf", ".bytes"}) {
    fs::path candidate = base;
    candidate += ext;
    if (IsFile(candidate)) return candidate.string();
  }
  return {};
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
  if (const std::string file = TextFile(path); !file.empty()) return ReadFile(file);
  Log::Warning("Resources: text asset not found: \"" + std::string(path) + "\"");
  return std::nullopt;
}

std::string Resources::StreamingAssetPath(std::string_view path) {
  return (fs::path(State().root) / fs::path(path)).string();
}

}  // namespace engine
