/*
 * Broadcasts ad and error messages after LinkPlatform and AnalyticsManager's Init have run, and
 * checks which of them arrive as records in the harness's game analytics, and under which ids.
 */
#include "game/screens/PlatformLinks.h"

#include <gtest/gtest.h>

#include "game/ads/AdBase.h"
#include "game/ads/AdSdk.h"
#include "game/foundation/Messenger.h"
#include "game/foundation/SingletonRegistry.h"
#include "game/platform/AnalyticsManager.h"
#include "game/platform/GaAnalytics.h"
#include "tests/support/Harness.h"

namespace {

struct Provider : AdBase {
  // Becomes the last part of the ad record's id, as in ADBanner:Loaded:admob.
  std::string ToString() const override { return "admob"; }
};

TEST(PlatformLinks, TheOrchestratorsAdAndErrorMessagesReachAnalyticsByName) {
  engine::testing::Harness harness;
  // The singletons and the static subscribeAdEvents link would otherwise carry over into the next
  // test.
  harness.AddTeardown([] {
    SingletonRegistry::ResetAll();
    AnalyticsManager::subscribeAdEvents = nullptr;
  });
  LinkPlatform();
  AnalyticsManager::Services services;
  services.push_back(std::make_unique<GaAnalytics>());
  AnalyticsManager::Instance()->Init(std::move(services));

  Provider ad;
  Messenger::Broadcast<AdBase*, AdBase::AdEvent>(AdSdk::MESSAGE_ADSDK_EVENT, &ad, AdBase::AdEvent::banner_loaded);
  Messenger::Broadcast<AdBase*, AdBase::AdEvent>(AdSdk::MESSAGE_ADSDK_EVENT, &ad, AdBase::AdEvent::rewardvideo_closed);
  Messenger::Broadcast<AdSdkError>(AdSdk::MESSAGE_ADSDK_ERROR_EVENT, AdSdkError::fetch_remoteconfig_error);
  Messenger::Broadcast<AdSdkError>(AdSdk::MESSAGE_ADSDK_ERROR_EVENT, AdSdkError::rewardinti_show_nofill);

  std::vector<std::string> ids;
  for (const engine::AnalyticsRecord& r : harness.gameAnalytics().records) ids.push_back(r.id);
  // Four messages leave two records: the closed reward video is just logged, and
  // rewardinti_show_nofill adds none.
  EXPECT_EQ(ids, (std::vector<std::string>{"ADBanner:Loaded:admob", "SdkError:Remoteconfig_Fetch"}));
  EXPECT_TRUE(harness.log().Contains("OnAdEvent : rewardvideo_closed"));
}

}  // namespace
