#pragma once

#include "game/ads/RemoteMode.h"

// Process-wide settings of the ad layer.
class AdSdk {
 public:
  // The provider mode the ad configuration looks for; the framework settings asset may change it.
  static inline RemoteMode REMOTECONFIG_MODE = RemoteMode::Engine;
};
