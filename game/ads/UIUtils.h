#pragma once

#include <functional>
#include <string>

namespace engine {
class Image;
}  // namespace engine

// Small view helpers of the ad layer.
class UIUtils {
 public:
  // Puts the picture of a local file (a cached download) on image, then runs callback (also
  // when the file is missing, after a debug line). The path may carry "file://" already.
  static void SetTexture(engine::Image* image, const std::string& path, const std::function<void()>& callback);
};
