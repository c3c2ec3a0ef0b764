#pragma once

#include <memory>
#include <string>

#include "game/ads/RemoteConfigProvider.h"

namespace engine {
class RemoteSettings;
}

// The configuration held by the engine's remote-settings service (Services::Current().
// remoteSettings). Ready once the service holds at least one setting; never ready on a
// platform without the service.
class EngineRemoteConfig : public RemoteConfigProvider {
 public:
  bool inited = false;
  bool ready = false;

  ~EngineRemoteConfig() override;

  // Once: listens to the service's update notification.
  void Init() override;
  // ready = the service holds more than zero settings.
  bool Ready() override;
  // StringValue(key).
  std::string GetValue(const std::string& key) override;
  RemoteMode GetMode() override { return RemoteMode::Engine; }
  // The service's value of key read as a number, a boolean, a text; 0, false, "" when absent.
  double DoubleValue(const std::string& key) override;
  bool BoolValue(const std::string& key) override;
  std::string StringValue(const std::string& key) override;
  // The service replaced its settings: only reported; parsed fields are a start-up snapshot.
  void HandleRemoteSettings();

 private:
  // The installed service, null on a platform without one.
  engine::RemoteSettings* Service() const;

  // Read by the service's listener, which may outlive this provider.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
