/*
 * Handles a click on a campaign by reporting it and then opening its link.
 */
#include "game/ads/QBSelfAdUtils.h"

#include "engine/services/Services.h"
#include "engine/services/UrlOpener.h"
#include "game/ads/SelfAdCampaign.h"
#include "game/foundation/GameAnalytics.h"
#include "game/foundation/QBLog.h"

void QBSelfAdUtils::OpenAd(const SelfAdCampaign& adUnit) {
  engine::UrlOpener* opener = engine::Services::Current().urlOpener;
  if (!opener) {
    QBLog::Warning("QBSelfAdUtils: no URL opener on this platform; " + adUnit.id + " not opened");
    return;
  }
  opener->Open(adUnit.url);
}

void QBSelfAdUtils::OnAdClick(const SelfAdCampaign& adUnit, const std::string& recommendEvent) {
  // Sent before the link is tried, so the click is counted even when the platform has no opener
  // and OpenAd merely logs.
  GameAnalytics::SendRecommend(recommendEvent, adUnit.id);
  QBLog::Debug("OnAdClick : " + adUnit.url);
  OpenAd(adUnit);
}
