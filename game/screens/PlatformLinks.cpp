#include "game/screens/PlatformLinks.h"

#include "game/ads/AdConfig.h"
#include "game/player/NotificationManager.h"

namespace {

std::optional<NotificationConfig> ReadNotificationConfig() {
  AdConfig* config = AdConfig::Instance();
  if (!config || !config->ready) return std::nullopt;
  const AdConfig::Opts opts = config->GetOpts("notification");
  NotificationConfig notification;
  notification.exe = AdConfig::GetOptAsInt(opts, "exe", notification.exe);
  notification.img = AdConfig::GetOptAsString(opts, "img", "");
  notification.open = AdConfig::GetOptAsString(opts, "open", "");
  notification.timespan = AdConfig::GetOptAsString(opts, "timespan", "");
  notification.push_topic = AdConfig::GetOptAsString(opts, "push_topic", "");
  return notification;
}

}  // namespace

void LinkPlatform() { NotificationManager::configSource = ReadNotificationConfig; }
