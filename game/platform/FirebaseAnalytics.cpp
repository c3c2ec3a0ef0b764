/*
 * Turns analytics calls into LogEvent calls on the cloud platform. Init decides whether the
 * service is ready, and while it is not, sends are dropped without an error. Named events go
 * through Sends, which also filters by name; ad, recommendation and purchase events check only
 * isReady.
 */
#include "game/platform/FirebaseAnalytics.h"

#include "engine/services/CloudAnalytics.h"

namespace {

// The platform's standard purchase event.
constexpr const char* kPurchaseEvent = "purchase";

}  // namespace

FirebaseAnalytics::FirebaseAnalytics(engine::CloudAnalytics* platform, bool platformReady)
    : platform_(platform), platformReady_(platformReady) {}

// A ready service has a platform pointer, which is why the senders below use platform_ without a
// null check.
void FirebaseAnalytics::Init() { isReady = platformReady_ && platform_ != nullptr; }

bool FirebaseAnalytics::Sends(const std::string& eventName) const {
  // "SdkError:Remoteconfig_Fetch" is held back, "GameTimeMore20Min" goes out.
  return isReady && eventName.find(':') == std::string::npos;
}

void FirebaseAnalytics::OnEvent(const std::string& eventName) {
  if (Sends(eventName)) platform_->LogEvent(eventName, {});
}

void FirebaseAnalytics::OnEvent(const std::string& eventName, float value) {
  if (Sends(eventName)) platform_->LogEvent(eventName, {{eventName, static_cast<double>(value)}});
}

void FirebaseAnalytics::OnEvent(const std::string& eventName, const AnalyticsValues& values) {
  if (!Sends(eventName)) return;
  std::vector<engine::CloudAnalytics::Parameter> parameters;
  for (const auto& [key, value] : values) parameters.push_back({key, value});
  platform_->LogEvent(eventName, parameters);
}

void FirebaseAnalytics::OnAdEvent(const std::string& adForm, const std::string& adAction, const std::string& adType) {
  // The form becomes the event name and the action the parameter name: a loaded banner goes out as
  // ADBanner with {Loaded: adType}.
  if (isReady) platform_->LogEvent(adForm, {{adAction, adType}});
}

void FirebaseAnalytics::OnRecommendEvent(const std::string& eventName, const std::string& value) {
  if (isReady) platform_->LogEvent(eventName, {{eventName, value}});
}

void FirebaseAnalytics::OnBusinessEvent(const std::string& itemId, const std::string& currency, int amount, float price,
                                        const std::string& receipt) {
  if (!isReady) return;
  std::vector<engine::CloudAnalytics::Parameter> parameters;
  // Empty texts are left out, while amount and price are sent even when zero; the receipt is not
  // passed on.
  if (!itemId.empty()) parameters.push_back({"itemId", itemId});
  if (!currency.empty()) parameters.push_back({"currency", currency});
  parameters.push_back({"amount", static_cast<double>(amount)});
  parameters.push_back({"price", static_cast<double>(price)});
  platform_->LogEvent(kPurchaseEvent, parameters);
}
