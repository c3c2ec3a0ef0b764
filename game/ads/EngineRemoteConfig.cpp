/*
 * Forwards configuration lookups to the engine's remote-settings service, which is looked up again
 * on each call instead of being kept. Values are not cached here, so a read gives what the service
 * holds at that moment, or the zero, false or empty fallback without a service. Init adds one
 * update listener, and a shared flag ties that listener to this object's lifetime.
 */
#include "game/ads/EngineRemoteConfig.h"

#include "engine/services/RemoteSettings.h"
#include "engine/services/Services.h"
#include "game/foundation/QBLog.h"

namespace {

engine::RemoteSettings* Installed() { return engine::Services::Current().remoteSettings; }

std::string BoolText(bool value) { return value ? "True" : "False"; }

}  // namespace

EngineRemoteConfig::~EngineRemoteConfig() {
  // The service may already be gone at shutdown, so it is not called; the listener it keeps
  // sees the flag and does nothing.
  *alive_ = false;
}

engine::RemoteSettings* EngineRemoteConfig::Service() const { return Installed(); }

void EngineRemoteConfig::Init() {
  if (inited) return;
  // Set before the service is checked, so a platform without one logs the warning once, and a
  // later Init call does not try again.
  inited = true;
  engine::RemoteSettings* service = Service();
  if (!service) {
    QBLog::Warning("EngineRemoteConfig: this platform has no remote settings; the remote configuration stays off");
    return;
  }
  // The listener captures a raw this, so it must test the flag before touching the object. The
  // weak pointer fails to lock once the provider's members are destroyed, and the flag already
  // reads false while the destructor runs.
  std::weak_ptr<bool> alive = alive_;
  service->AddUpdatedListener([this, alive] {
    if (std::shared_ptr<bool> living = alive.lock(); living && *living) HandleRemoteSettings();
  });
}

bool EngineRemoteConfig::Ready() {
  engine::RemoteSettings* service = Service();
  // The field is a by-product of this call and goes stale until the next one.
  ready = service && service->Count() > 0;
  return ready;
}

std::string EngineRemoteConfig::GetValue(const std::string& key) { return StringValue(key); }

double EngineRemoteConfig::DoubleValue(const std::string& key) {
  engine::RemoteSettings* service = Service();
  const double value = service ? static_cast<double>(service->GetFloat(key, 0)) : 0;
  QBLog::Debug("EngineRemoteConfig DoubleValue key: " + key + ", value: " + std::to_string(value));
  return value;
}

bool EngineRemoteConfig::BoolValue(const std::string& key) {
  engine::RemoteSettings* service = Service();
  const bool value = service && service->GetBool(key, false);
  QBLog::Debug("EngineRemoteConfig BoolValue key: " + key + ", value: " + BoolText(value));
  return value;
}

std::string EngineRemoteConfig::StringValue(const std::string& key) {
  engine::RemoteSettings* service = Service();
  std::string value = service ? service->GetString(key, "") : "";
  QBLog::Debug("EngineRemoteConfig StringValue key: " + key + ", value: " + value);
  return value;
}

void EngineRemoteConfig::HandleRemoteSettings() {
  engine::RemoteSettings* service = Service();
  QBLog::Debug("EngineRemoteConfig HandleRemoteSettings count: " + std::to_string(service ? service->Count() : 0));
}
