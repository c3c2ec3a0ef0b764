/*
 * Logs the readiness of each adapter the client reports, then raises mediation_inited, after
 * MarkInited has already run.
 */
#include "game/ads/AdAdmobM.h"

#include "game/foundation/QBLog.h"

void AdAdmobM::OnClientInitialized(const std::vector<engine::AdAdapterStatus>& statuses) {
  MarkInited();
  for (const engine::AdAdapterStatus& status : statuses) {
    QBLog::IntegrationLog("Init...AdSdk Adapter: " + status.name + (status.ready ? " is initialized." : " not ready."));
  }
  SafeCallback(AdEvent::mediation_inited);
}
