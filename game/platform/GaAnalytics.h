#pragma once

#include "game/platform/AnalyticsAbstract.h"

namespace engine {
class GameAnalyticsService;
}

// The game-analytics service: every event becomes a custom event whose identifier carries the
// event's values ("UIGameButton:Theme"). Without the platform's service it stays not ready.
class GaAnalytics : public AnalyticsAbstract {
 public:
  // At most this many values are appended to an identifier.
  static constexpr int kMaxIdentifierValues = 4;

  // The engine's installed service when none is given.
  explicit GaAnalytics(engine::GameAnalyticsService* service = nullptr);

  void Init() override;
  void StartLevel(const std::string& level01, const std::string& level02) override;
  void FinishLevel(const std::string& level01, const std::string& level02, int score) override;
  void FinishLevel(const std::string& level01, const std::string& level02) override;
  void FailLevel(const std::string& level01, const std::string& level02) override;
  void OnEvent(const std::string& eventName) override;
  void OnEvent(const std::string& eventName, float value) override;
  void OnEvent(const std::string& eventName, const AnalyticsValues& values) override;
  // Flushes what the service holds, so a run ended while paused loses nothing.
  void OnPause() override;
  void OnAdEvent(const std::string& adForm, const std::string& adAction, const std::string& adType) override;
  void OnRecommendEvent(const std::string& eventName, const std::string& value) override;
  void OnBusinessEvent(const std::string& itemId, const std::string& currency, int amount, float price,
                       const std::string& receipt) override;
  void SetCustomDimension01(const std::string& s) override;
  void SetCustomDimension02(const std::string& s) override;
  void SetCustomDimension03(const std::string& s) override;
  Mode GetMode() const override { return Mode::GA; }

 private:
  void Progression(const std::string& status, const std::string& level01, const std::string& level02, const int* score);
  void Dimension(const char* slot, const std::string& s);

  engine::GameAnalyticsService* service_;
};
