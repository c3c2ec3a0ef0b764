/*
 * Passes events, level results and purchases on to the services through ForEach, which gets the
 * matching ones from GetAnalyticsItems. Init fills the service list, replays the stored custom
 * dimensions and only then publishes the manager as the GameAnalytics sink. Ad events and ad
 * errors are first looked up in fixed tables, and names not found there are dropped. Custom
 * dimensions set with save are held in a record that OnPause writes out.
 */
#include "game/platform/AnalyticsManager.h"

#include <algorithm>
#include <array>
#include <sstream>

#include "game/foundation/Messenger.h"
#include "game/foundation/QBLog.h"
#include "game/foundation/QBPlayerPrefs.h"
#include "game/foundation/RecordStore.h"
#include "game/platform/EventDefine.h"

namespace {

// One row of the table that splits a flat ad event name into the form and action the services
// take: banner_show becomes ADBanner and Open.
struct AdEventName {
  const char* event;
  const char* form;
  const char* action;
};

// The ad events that are reported, with their form and action; every other event is not.
constexpr std::array<AdEventName, 16> kAdEvents{{
    {"banner_request", EventDefine::ADBanner, EventDefine::Request},
    {"banner_loaded", EventDefine::ADBanner, EventDefine::Loaded},
    {"banner_failed", EventDefine::ADBanner, EventDefine::Fail},
    {"banner_click", EventDefine::ADBanner, EventDefine::Click},
    {"banner_show", EventDefine::ADBanner, EventDefine::Open},
    {"interstitial_request", EventDefine::ADInterstitial, EventDefine::Request},
    {"interstitial_loaded", EventDefine::ADInterstitial, EventDefine::Loaded},
    {"interstitial_failed", EventDefine::ADInterstitial, EventDefine::Fail},
    {"interstitial_opened", EventDefine::ADInterstitial, EventDefine::Open},
    {"interstitial_click", EventDefine::ADInterstitial, EventDefine::Click},
    {"rewardvideo_request", EventDefine::ADRewardVideo, EventDefine::Request},
    {"rewardvideo_loaded", EventDefine::ADRewardVideo, EventDefine::Loaded},
    {"rewardvideo_failed", EventDefine::ADRewardVideo, EventDefine::Fail},
    {"rewardvideo_click", EventDefine::ADRewardVideo, EventDefine::Click},
    {"rewardvideo_opened", EventDefine::ADRewardVideo, EventDefine::Open},
    {"rewardvideo_finished", EventDefine::ADRewardVideo, EventDefine::Finished},
}};

void Debug(const std::string& text) { QBLog::Debug(AnalyticsManager::Tag, text); }

}  // namespace

void AnalyticsManager::Init(Services items) {
  // A second call is ignored whole: the services it brings are destroyed with the argument, and
  // those in use stay.
  if (ready_) return;
  if (!items.empty()) analyticsList = std::move(items);
  for (auto& service : analyticsList) service->Init();
  // Comes after each service's Init, so that the replayed dimensions reach services that have
  // already started.
  LoadCustomDimension();
  if (subscribeAdEvents) subscribeAdEvents(*this);
  // The handler looks the manager up through a Ref on each pause change, so it does nothing once
  // the manager is gone.
  engine::Ref<AnalyticsManager> self(this);
  pauseToken_ = engine()->onApplicationPause.Add([self](bool paused) {
    if (AnalyticsManager* manager = self.Get()) paused ? manager->OnPause() : manager->OnResume();
  });
  // Set before the broadcast, as is the sink below, so a listener to the message finds isReady
  // true and can send events at once.
  ready_ = true;
  GameAnalytics::Set(this);
  Messenger::Broadcast(MESSAGE_ANALYTICS_INIT);
}

void AnalyticsManager::OnDestroy() {
  // Clears the sink only while it is still this manager, so one set later by another object stays
  // in place.
  if (GameAnalytics::Get() == this) GameAnalytics::Set(nullptr);
  // Token 0 means nothing was subscribed, as when Init never ran.
  if (pauseToken_) engine()->onApplicationPause.Remove(pauseToken_);
  pauseToken_ = 0;
}

// The pointers are borrowed from analyticsList and are good only while its services live. With
// services of kinds Firebase, Umeng and Firebase, Undefine gives all three and Firebase gives just
// the first one.
std::vector<AnalyticsAbstract*> AnalyticsManager::GetAnalyticsItems(Mode mode) {
  std::vector<AnalyticsAbstract*> items;
  for (auto& service : analyticsList) {
    if (mode == Mode::Undefine) {
      items.push_back(service.get());
    } else if (service->GetMode() == mode) {
      items.push_back(service.get());
      break;
    }
  }
  return items;
}

void AnalyticsManager::OnEvent(const std::string& eventName, Mode mode) {
  Debug("OnEvent eventName : " + eventName);
  ForEach([&](AnalyticsAbstract& service) { service.OnEvent(eventName); }, mode);
}

void AnalyticsManager::OnEvent(const std::string& eventName, float value, Mode mode) {
  std::ostringstream text;
  // Default stream format, so the log shows 1234567 as 1.23457e+06; the services get the float
  // itself.
  text << value;
  Debug("OnEvent eventName : " + eventName + " ,value : " + text.str());
  ForEach([&](AnalyticsAbstract& service) { service.OnEvent(eventName, value); }, mode);
}

void AnalyticsManager::OnEvent(const std::string& eventName, const std::string& value, Mode mode) {
  // Goes through the list overload, so services receive one entry: name "Level" with value "3"
  // arrives as {Level: 3}.
  OnEvent(eventName, AnalyticsValues{{eventName, value}}, mode);
}

void AnalyticsManager::OnEvent(const std::string& eventName, const AnalyticsValues& values, Mode mode) {
  // An event with an empty list is dropped for all services, not sent as a bare name.
  if (values.empty()) {
    Debug("OnEvent values is empty, eventName: " + eventName);
    return;
  }
  Debug("OnEvent eventName : " + eventName);
  ForEach([&](AnalyticsAbstract& service) { service.OnEvent(eventName, values); }, mode);
}

void AnalyticsManager::OnAdRecommendEvent(const std::string& eventName, const std::string& packageName) {
  std::string value = packageName;
  std::erase(value, '.');
  ForEach([&](AnalyticsAbstract& service) { service.OnRecommendEvent(eventName, value); });
}

// Shared body of the three setters. The services get the tag at once, the record only with save.
// The two method pointers must belong to the same dimension, or a replay after a restart would
// give the tag to another one.
void AnalyticsManager::SetDimension(const char* operation, void (AnalyticsAbstract::*give)(const std::string&),
                                    void (GaCustomDimension::*keep)(const std::string&), const std::string& tag,
                                    bool save) {
  Debug(std::string(operation) + " tag: " + tag);
  ForEach([&](AnalyticsAbstract& service) { (service.*give)(tag); });
  if (!save) return;
  // Makes OnPause write the record; until then the new tag is held in memory only.
  saveCustomDimension = true;
  (customDimension.*keep)(tag);
}

void AnalyticsManager::SetCustomDimension01(const std::string& tag, bool save) {
  SetDimension("SetCustomDimension01", &AnalyticsAbstract::SetCustomDimension01,
               &GaCustomDimension::SetCustomDimension01, tag, save);
}

void AnalyticsManager::SetCustomDimension02(const std::string& tag, bool save) {
  SetDimension("SetCustomDimension02", &AnalyticsAbstract::SetCustomDimension02,
               &GaCustomDimension::SetCustomDimension02, tag, save);
}

void AnalyticsManager::SetCustomDimension03(const std::string& tag, bool save) {
  SetDimension("SetCustomDimension03", &AnalyticsAbstract::SetCustomDimension03,
               &GaCustomDimension::SetCustomDimension03, tag, save);
}

void AnalyticsManager::OnResume() {
  ForEach([](AnalyticsAbstract& service) { service.OnResume(); });
}

void AnalyticsManager::OnPause() {
  ForEach([](AnalyticsAbstract& service) { service.OnPause(); });
  if (saveCustomDimension) QBPlayerPrefs::SaveJsonData(PrefsKey_CustomDimension, customDimension);
}

void AnalyticsManager::StartLevel(const std::string& level01, const std::string& level02) {
  ForEach([&](AnalyticsAbstract& service) { service.StartLevel(level01, level02); });
}

void AnalyticsManager::FinishLevel(const std::string& level01, const std::string& level02, int score) {
  ForEach([&](AnalyticsAbstract& service) { service.FinishLevel(level01, level02, score); });
}

void AnalyticsManager::FinishLevel(const std::string& level01, const std::string& level02) {
  ForEach([&](AnalyticsAbstract& service) { service.FinishLevel(level01, level02); });
}

void AnalyticsManager::FailLevel(const std::string& level01, const std::string& level02) {
  ForEach([&](AnalyticsAbstract& service) { service.FailLevel(level01, level02); });
}

void AnalyticsManager::BusinessEvent(const std::string& itemId, const std::string& currency, int amount, float price,
                                     const std::string& receipt) {
  ForEach([&](AnalyticsAbstract& service) { service.OnBusinessEvent(itemId, currency, amount, price, receipt); });
}

void AnalyticsManager::OnAdEvent(const std::string& adEvent, const std::string& adType) {
  Debug("OnAdEvent : " + adEvent);
  // Compares the whole text, case included: "banner_show" is found, "Banner_Show" is not.
  auto it = std::find_if(kAdEvents.begin(), kAdEvents.end(),
                         [&](const AdEventName& known) { return adEvent == known.event; });
  if (it == kAdEvents.end()) return;
  Debug(std::string("OnAdEvent adForm: ") + it->form + ",adAction:" + it->action + ",adType:" + adType);
  ForEach([&](AnalyticsAbstract& service) { service.OnAdEvent(it->form, it->action, adType); });
}

void AnalyticsManager::OnAdSdkErrorEvent(const std::string& error) {
  std::optional<std::string> name = EventDefine::SdkErrorEventKey(error);
  if (!name) return;
  Debug("OnEvent eventName : " + *name);
  // These names start with "SdkError:", and FirebaseAnalytics skips names with a colon, so it does
  // not send them.
  ForEach([&](AnalyticsAbstract& service) { service.OnEvent(*name); });
}

void AnalyticsManager::LogIsTablet(bool isTablet) {
  // The stored flag means "already reported", not "is a tablet": it becomes true on phones too.
  if (QBPlayerPrefs::GetBool(PrefsKey_IsTablet, false)) return;
  OnEvent(isTablet ? "Tablet" : "Phone");
  QBPlayerPrefs::SaveBool(PrefsKey_IsTablet, true);
}

void AnalyticsManager::LogGameTimeSpan(int seconds) {
  // Ties a limit in seconds to the member flag that lets it be reported once and to its event
  // name.
  struct Span {
    int seconds;
    bool AnalyticsManager::*pending;
    const char* event;
  };
  const std::array<Span, 3> spans{{{GameTimeMore20m, &AnalyticsManager::logGameTimeMore20m, "GameTimeMore20Min"},
                                   {GameTimeMore30m, &AnalyticsManager::logGameTimeMore30m, "GameTimeMore30Min"},
                                   {GameTimeMore40m, &AnalyticsManager::logGameTimeMore40m, "GameTimeMore40Min"}}};
  for (const Span& span : spans) {
    // Skipped limits are caught up: a first call with 1900 seconds sends the 20 and 30 minute
    // events, and a later one with 2400 sends the last.
    if (seconds < span.seconds || !(this->*span.pending)) continue;
    this->*span.pending = false;
    OnEvent(span.event);
  }
}

std::string AnalyticsManager::DictionaryToStr(const AnalyticsValues& values) {
  std::string text;
  // The last entry gets its comma too: {a: 1, b: 2} gives "a=1,b=2,".
  for (const auto& [key, value] : values) text += key + "=" + value + ",";
  return text;
}

// A damaged record is kept aside by the record store and replaced by an empty one.
void AnalyticsManager::LoadCustomDimension() {
  customDimension = RecordStore::LoadOrDefault<GaCustomDimension>(PrefsKey_CustomDimension);
  // Looping over a copy keeps the lists fixed whatever the setters do to customDimension. The tags
  // pass false for save because they are already in the record and a replay must not mark it as
  // changed.
  const GaCustomDimension stored = customDimension;
  for (const std::string& tag : stored.customDimension01) SetCustomDimension01(tag, false);
  for (const std::string& tag : stored.customDimension02) SetCustomDimension02(tag, false);
  for (const std::string& tag : stored.customDimension03) SetCustomDimension03(tag, false);
}
