#pragma once

#include "game/platform/AnalyticsAbstract.h"

namespace engine {
class CloudAnalytics;
}

// The cloud analytics platform: named events with named parameters. It is ready only when the
// platform passed its dependency check; events whose name holds ":" (the framework's own) are
// not sent to it.
class FirebaseAnalytics : public AnalyticsAbstract {
 public:
  // `platformReady`: the bootstrap's dependency check succeeded.
  FirebaseAnalytics(engine::CloudAnalytics* platform, bool platformReady);

  void Init() override;
  void OnEvent(const std::string& eventName) override;
  void OnEvent(const std::string& eventName, float value) override;
  void OnEvent(const std::string& eventName, const AnalyticsValues& values) override;
  void OnAdEvent(const std::string& adForm, const std::string& adAction, const std::string& adType) override;
  void OnRecommendEvent(const std::string& eventName, const std::string& value) override;
  void OnBusinessEvent(const std::string& itemId, const std::string& currency, int amount, float price,
                       const std::string& receipt) override;
  Mode GetMode() const override { return Mode::Firebase; }

 private:
  bool Sends(const std::string& eventName) const;

  engine::CloudAnalytics* platform_;
  bool platformReady_;
};
