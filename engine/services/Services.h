#pragma once

#include <string>

namespace engine {

class PreferenceStore;
class Clock;
class Random;
class RemoteSettings;
class LocalNotifications;
class GameAnalyticsService;
class CloudAnalytics;
class AdNetworkClient;
class HttpLoader;
class UrlOpener;

// The platform services the game reaches. The desktop app fills it with the real
// implementations at start; the test harness fills it with in-memory fakes. Later
// services (localization, sound, HTTP, ads, ...) are added here as they arrive.
struct Services {
  PreferenceStore* prefs = nullptr;
  Clock* clock = nullptr;
  Random* random = nullptr;
  // Null when the platform has no remote settings at all.
  RemoteSettings* remoteSettings = nullptr;
  // Null where the platform has none (or, for the game-analytics service, it is switched off).
  LocalNotifications* notifications = nullptr;
  GameAnalyticsService* gameAnalytics = nullptr;
  CloudAnalytics* cloudAnalytics = nullptr;
  // Null when the platform serves no ads (the desktop game without --ads test).
  AdNetworkClient* ads = nullptr;
  // Null when nothing may be fetched over the network.
  HttpLoader* http = nullptr;
  // Null when links cannot be opened on this platform.
  UrlOpener* urlOpener = nullptr;
  // Where downloaded files are kept between runs; empty when there is no such folder.
  std::string cacheDirectory;

  // The current set. Never null members once the app or the harness has installed one.
  static Services& Current();
  // Installs a set and returns the previous one (the harness restores it when it ends).
  static Services Install(const Services& services);
};

}  // namespace engine
