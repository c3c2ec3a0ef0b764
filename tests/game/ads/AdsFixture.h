#pragma once

#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/resources/Resources.h"
#include "game/ads/AdSdk.h"
#include "game/ads/RemoteConfigProvider.h"

namespace ads_test {

// A fresh folder of its own under the system's temporary directory (test processes run side
// by side), removed with everything in it at the end.
class ScratchDir {
 public:
  explicit ScratchDir(const std::string& name)
      : path_(std::filesystem::temp_directory_path() /
              (name + "-" + std::to_string(::getpid()) + "-" + std::to_string(++Counter()))) {
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return path_.string(); }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }

 private:
  static int& Counter() {
    static int counter = 0;
    return counter;
  }
  std::filesystem::path path_;
};

// Points the resource root somewhere for one test and puts it back.
class AssetsRootScope {
 public:
  explicit AssetsRootScope(const std::string& root = SOLITAIRE_ASSETS_DIR)
      : previous_(engine::Resources::AssetsRoot()), mode_(AdSdk::REMOTECONFIG_MODE) {
    engine::Resources::SetAssetsRoot(root);
  }
  ~AssetsRootScope() {
    engine::Resources::SetAssetsRoot(previous_);
    AdSdk::REMOTECONFIG_MODE = mode_;
  }

 private:
  std::string previous_;
  RemoteMode mode_;
};

// A provider of a chosen mode whose answers and readiness the test sets.
class FakeProvider : public RemoteConfigProvider {
 public:
  FakeProvider(RemoteMode mode, std::map<std::string, std::string> values, bool ready = true)
      : mode_(mode),
        values_(std::make_shared<std::map<std::string, std::string>>(std::move(values))),
        ready_(std::make_shared<bool>(ready)) {}

  void Init() override { ++inits; }
  bool Ready() override { return *ready_; }
  std::string GetValue(const std::string& key) override {
    auto it = values_->find(key);
    return it == values_->end() ? "" : it->second;
  }
  RemoteMode GetMode() override { return mode_; }
  double DoubleValue(const std::string&) override { return 2.5; }
  bool BoolValue(const std::string&) override { return true; }
  std::string StringValue(const std::string& key) override { return "s:" + key; }

  // Shared with the test, which keeps changing them after the provider went to AdConfig.
  std::shared_ptr<bool> readyFlag() { return ready_; }
  std::shared_ptr<std::map<std::string, std::string>> valuesRef() { return values_; }

  int inits = 0;

 private:
  RemoteMode mode_;
  std::shared_ptr<std::map<std::string, std::string>> values_;
  std::shared_ptr<bool> ready_;
};

}  // namespace ads_test
