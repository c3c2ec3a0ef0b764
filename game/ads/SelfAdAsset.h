#pragma once

#include <string>

// One icon or picture of a campaign: remote until it is cached, then the local file.
struct SelfAdAsset {
  // Broadcast with the asset when its file has just arrived.
  static constexpr const char* AD_ASSET_DOWNLOAD_COMPLETED = "AD_ASSET_DOWNLOAD_COMPLETED";
  // Pictures are asked for with this delay and get this many attempts after the first.
  static constexpr float kPictureDelay = 2.5f;
  static constexpr int kPictureRetry = 1;

  std::string id;        // package identifier of the promoted app
  std::string assetUrl;  // the remote URL, replaced by the local path once cached
  int priority = 1;
  bool isLoaded = false;

  SelfAdAsset() = default;
  SelfAdAsset(std::string url, int priority, std::string id)
      : id(std::move(id)), assetUrl(std::move(url)), priority(priority) {}

  std::string ToString() const;
};
