#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/ads/TestAdNetwork.h"
#include "engine/services/MemoryRemoteSettings.h"

struct Options;

// `--ads test`: the local test network and the ad configuration it runs with, which turns every
// format on (banner, interstitials after every game, rewarded videos, rewarded interstitials,
// the app-open ad on return after ten minutes away), so anyone can watch the whole ad flow.
// The network's delay, fill and failures, and any configuration key, can be changed with
// --ads-delay, --ads-fill, --ads-failure and an --ads-settings file.
class TestAds {
 public:
  // Null (and error says why) when the settings file is missing or wrong.
  static std::unique_ptr<TestAds> Create(const Options& options, std::string& error);

  engine::TestAdNetwork& network() { return *network_; }
  engine::MemoryRemoteSettings& configuration() { return configuration_; }

  // The configuration keys of a test run, over the shipped table's.
  static std::map<std::string, std::string> TestConfiguration();
  // Reads a settings file's text into the network's settings and configuration overrides;
  // false (and error) for text that is not such an object.
  static bool ParseSettings(const std::string& text, engine::TestAdNetworkSettings& settings,
                            std::map<std::string, std::string>& configuration, std::string& error);

 private:
  std::unique_ptr<engine::TestAdNetwork> network_;
  engine::MemoryRemoteSettings configuration_;
};
