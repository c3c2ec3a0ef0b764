/*
 * Reads the settings resource on first use and keeps the outcome for the whole process. Instance
 * loads the text and passes it to Parse, which turns unreadable input into an empty result.
 */
#include "game/ads/QBSdkSettings.h"

#include "engine/resources/Resources.h"
#include "game/foundation/QBLog.h"
#include "game/foundation/RecordJson.h"
#include "game/foundation/RecordParseError.h"

namespace {

std::optional<QBSdkSettings>& Cache() {
  static std::optional<QBSdkSettings> settings;
  return settings;
}

// Separate from the cache because an empty cache may also mean a failed load. With this flag set,
// a failure is remembered and not retried until ResetInstance.
bool& Loaded() {
  static bool loaded = false;
  return loaded;
}

}  // namespace

std::optional<QBSdkSettings> QBSdkSettings::Parse(std::string_view text) {
  std::optional<QBSdkSettings> settings;
  try {
    settings = RecordJson::FromTextOrNull<QBSdkSettings>(text);
  } catch (const RecordParseError& error) {
    QBLog::Warning(std::string("QBSdkSettings: ") + ResourcePath + " is not readable: " + error.what());
    return std::nullopt;
  }
  if (!settings) {
    QBLog::Warning(std::string("QBSdkSettings: ") + ResourcePath + " holds no settings");
    return std::nullopt;
  }
  // The range test relies on Undefine and Firebase being the lowest and highest modes; a mode
  // added outside them would be replaced by Engine.
  const int mode = static_cast<int>(settings->remoteConfigMode);
  if (mode < static_cast<int>(RemoteMode::Undefine) || mode > static_cast<int>(RemoteMode::Firebase)) {
    QBLog::Warning("QBSdkSettings: unknown remoteConfigMode " + std::to_string(mode) + ", using Engine");
    settings->remoteConfigMode = RemoteMode::Engine;
  }
  return settings;
}

const std::optional<QBSdkSettings>& QBSdkSettings::Instance() {
  if (!Loaded()) {
    Loaded() = true;
    if (std::optional<std::string> text = engine::Resources::LoadText(ResourcePath)) Cache() = Parse(*text);
  }
  return Cache();
}

void QBSdkSettings::ResetInstance() {
  Loaded() = false;
  Cache().reset();
}
