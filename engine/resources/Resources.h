#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/ImageSize.h"

namespace engine {

class Node;

// A sprite found in a folder listing: its file name without extension and its resource path.
struct SpriteAsset {
  std::string name;  // "g_card_letter_a_small_1"
  std::string path;  // "poker/g_card_letter_a_small_1"
};

// Everything the game loads by resource path, relative to the assets root. Main thread only.
class Resources {
 public:
  // Makes a view tree under parent (which may be null) and returns its root.
  using Builder = std::function<Node*(Node* parent)>;

  // The folder resource paths are resolved against (the app passes --assets).
  static void SetAssetsRoot(std::string root);
  static const std::string& AssetsRoot();

  // Registers (or replaces) the builder of the template at path, e.g. "Prefabs/UITipWin".
  static void RegisterTemplate(std::string path, Builder builder);
  static bool HasTemplate(std::string_view path);
  // Removes every registered template (tests start from a clean registry).
  static void ClearTemplates();
  // Builds the template under parent; a miss logs an error and returns null.
  static Node* Instantiate(std::string_view path, Node* parent);

  // File of the sprite at path ("Img/Bg10" -> <root>/Img/Bg10.svg or .png; "file:///abs/picture"
  // -> that raster file outside the assets, as the renderer reads it); empty when missing.
  static std::string SpriteFile(std::string_view path);
  static bool HasSprite(std::string_view path);
  // Native size of the sprite (parsed from the file once, then cached); a miss logs a warning.
  static std::optional<ImageSize> SpriteSize(std::string_view path);
  // Every sprite directly inside folder, sorted by name; an unknown folder logs a warning.
  static std::vector<SpriteAsset> LoadAllSprites(std::string_view folder);

  // Contents of a text asset ("Level/level1"): the file as named, or with .txt/.csv/.json/.conf/.bytes.
  static std::optional<std::string> LoadText(std::string_view path);
  // The file LoadText would read for path; empty when there is none (nothing is logged).
  static std::string TextFile(std::string_view path);

  // Absolute file path of a streaming asset ("Sound/se_btnclick.wav"), whether or not it exists.
  static std::string StreamingAssetPath(std::string_view path);
};

}  // namespace engine
