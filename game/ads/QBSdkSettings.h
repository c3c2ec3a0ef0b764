#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/ads/RemoteMode.h"
#include "game/foundation/RecordFields.h"

// The ad framework's build settings, the JSON text resource "QBSdk/Settings". Members the text
// leaves out keep the defaults below.
class QBSdkSettings {
 public:
  static constexpr const char* ResourcePath = "QBSdk/Settings";

  std::string adTestDevice;
  bool isInfoLogEnable = true;
  bool isDebugLogEnable = true;
  bool isWarringLogEnable = true;
  bool isExceptionLogEnable = true;
  bool isLogEnable = false;
  RemoteMode remoteConfigMode = RemoteMode::Engine;
  bool isAdmobOpenbidding = false;
  bool isForceAdLocalConfig = false;
  std::string umengAppKey;
  std::string umengChannel;
  // Where the engine's remote-settings service fetches from; "" leaves it unconfigured.
  std::string remoteSettingsUrl;
  // This app's package identifier: its own campaigns are never promoted to it.
  std::string applicationIdentifier;
  // The asset server of the self-promotion campaigns ("http://host/"); "" means no campaigns.
  std::string selfAdServerUrl;

  QB_FIELDS(adTestDevice, isInfoLogEnable, isDebugLogEnable, isWarringLogEnable, isExceptionLogEnable, isLogEnable,
            remoteConfigMode, isAdmobOpenbidding, isForceAdLocalConfig, umengAppKey, umengChannel, remoteSettingsUrl,
            applicationIdentifier, selfAdServerUrl)

  // The settings read from a text; none (and a warning) when it is not a settings object. An
  // unknown remoteConfigMode number is replaced by Engine with a warning.
  static std::optional<QBSdkSettings> Parse(std::string_view text);
  // The shipped settings, loaded once and cached; none when the resource is missing or unreadable.
  static const std::optional<QBSdkSettings>& Instance();
  // Forgets the cached settings, so that the next Instance() loads again.
  static void ResetInstance();
};
