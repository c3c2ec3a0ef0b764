#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/foundation/GameAnalytics.h"
#include "game/foundation/Singleton.h"
#include "game/platform/AnalyticsAbstract.h"
#include "game/platform/GaCustomDimension.h"

// The one way events reach analytics: it fans each event out to every service (or to the
// first of one kind), each translating it into its own form. Until Init nothing is sent.
// It is the table's GameAnalytics sink from Init on. Main thread only.
class AnalyticsManager : public Singleton<AnalyticsManager>, public GameAnalytics {
 public:
  using Mode = AnalyticsAbstract::Mode;
  using Services = std::vector<std::unique_ptr<AnalyticsAbstract>>;

  static constexpr const char* MESSAGE_ANALYTICS_INIT = "MESSAGE_ANALYTICS_INIT";
  static constexpr const char* Tag = "[QB.ANALYTICS]";
  static constexpr const char* PrefsKey_CustomDimension = "QB_CustomDimension";
  static constexpr const char* PrefsKey_IsTablet = "QB_IsTablet";
  static constexpr int GameTimeMore20m = 1200;
  static constexpr int GameTimeMore30m = 1800;
  static constexpr int GameTimeMore40m = 2400;

  // Subscribes the manager's OnAdEvent and OnAdSdkErrorEvent to the ad layer's
  // "MESSAGE_ADSDK_EVENT" and "MESSAGE_ADSDK_ERROR_EVENT" messages. The ad layer sits beside
  // this folder, so the link that knows both fills it; Init calls it when it is set.
  static inline std::function<void(AnalyticsManager&)> subscribeAdEvents;

  GaCustomDimension customDimension;
  bool saveCustomDimension = false;
  Services analyticsList;
  bool logGameTimeMore20m = true;
  bool logGameTimeMore30m = true;
  bool logGameTimeMore40m = true;

  bool isReady() const { return ready_; }

  // Once: takes the services, starts each, replays the stored custom dimensions, listens to
  // the ad layer, becomes the table's analytics sink and says so on the event bus.
  void Init(Services items);

  void OnEvent(const std::string& eventName, Mode mode = Mode::Undefine);
  void OnEvent(const std::string& eventName, float value, Mode mode = Mode::Undefine);
  // The form every game event is sent in: {eventName: value}.
  void OnEvent(const std::string& eventName, const std::string& value, Mode mode = Mode::Undefine);
  void OnEvent(const std::string& eventName, const char* value, Mode mode = Mode::Undefine) {
    OnEvent(eventName, std::string(value), mode);
  }
  void OnEvent(const std::string& eventName, const AnalyticsValues& values, Mode mode = Mode::Undefine);
  // A self-promotion event; the package identifier is sent without its dots.
  void OnAdRecommendEvent(const std::string& eventName, const std::string& packageName);
  void SetCustomDimension01(const std::string& tag, bool save);
  void SetCustomDimension02(const std::string& tag, bool save);
  void SetCustomDimension03(const std::string& tag, bool save);
  void OnResume();
  // Also writes the custom-dimension record once a saving change was made.
  void OnPause();
  void StartLevel(const std::string& level01, const std::string& level02);
  void FinishLevel(const std::string& level01, const std::string& level02, int score);
  void FinishLevel(const std::string& level01, const std::string& level02);
  void FailLevel(const std::string& level01, const std::string& level02);
  void BusinessEvent(const std::string& itemId, const std::string& currency, int amount, float price,
                     const std::string& receipt);

  // An ad event by its name (banner_loaded, ...) from the adapter whose provider is adType.
  void OnAdEvent(const std::string& adEvent, const std::string& adType);
  // An ad-layer error by its name (fetch_remoteconfig_error, ...).
  void OnAdSdkErrorEvent(const std::string& error);

  // Once per installation: "Tablet" or "Phone".
  void LogIsTablet(bool isTablet);
  // Once per run each, when the play time in whole seconds reaches 20, 30 and 40 minutes.
  void LogGameTimeSpan(int seconds);

  // "key=value," for each entry (log lines only).
  static std::string DictionaryToStr(const AnalyticsValues& values);
  // The selected services: all for Undefine, else the first of that kind (or none).
  std::vector<AnalyticsAbstract*> GetAnalyticsItems(Mode mode);

  // GameAnalytics: the table's events.
  void SendEvent(const std::string& name, const std::string& value) override { OnEvent(name, value); }
  void SendFrameworkEvent(const std::string& name) override { OnEvent(name); }
  void SendRecommendEvent(const std::string& name, const std::string& packageName) override {
    OnAdRecommendEvent(name, packageName);
  }

 protected:
  void OnDestroy() override;

 private:
  void LoadCustomDimension();
  void SetDimension(const char* operation, void (AnalyticsAbstract::*give)(const std::string&),
                    void (GaCustomDimension::*keep)(const std::string&), const std::string& tag, bool save);
  template <class Call>
  void ForEach(Call call, Mode mode = Mode::Undefine) {
    for (AnalyticsAbstract* service : GetAnalyticsItems(mode)) call(*service);
  }

  bool ready_ = false;
  int pauseToken_ = 0;
};
