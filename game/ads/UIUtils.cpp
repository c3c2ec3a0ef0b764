/*
 * Shows a local picture on an image, accepting its path with or without the file scheme.
 */
#include "game/ads/UIUtils.h"

#include "engine/ui/Image.h"
#include "game/ads/AdUtils.h"
#include "game/foundation/QBLog.h"

namespace {

constexpr std::string_view kFileScheme = "file://";

}  // namespace

void UIUtils::SetTexture(engine::Image* image, const std::string& path, const std::function<void()>& callback) {
  const std::string local = path.find(kFileScheme) == std::string::npos ? std::string(kFileScheme) + path : path;
  const std::string file = local.substr(local.find(kFileScheme) + kFileScheme.size());
  if (path.empty() || !AdUtils::isFileExists(file)) {
    QBLog::Debug("OnSetTexture www.error: no such file, localUrl: " + local);
  } else if (image) {
    image->SetSprite(local);
  }
  if (callback) callback();
}
