#pragma once

#include <string>
#include <utility>
#include <vector>

// Event values by name, in the order they were given.
using AnalyticsValues = std::vector<std::pair<std::string, std::string>>;

// One analytics service as the manager sees it. Every operation does nothing here; a service
// translates those it supports into its own form.
class AnalyticsAbstract {
 public:
  enum class Mode { Undefine = 0, Facebook = 1, GA = 2, Firebase = 3, Umeng = 4, Huawei = 5 };

  virtual ~AnalyticsAbstract() = default;

  virtual void Init() {}
  virtual void StartLevel(const std::string& level01, const std::string& level02) {}
  virtual void FinishLevel(const std::string& level01, const std::string& level02, int score) {}
  virtual void FinishLevel(const std::string& level01, const std::string& level02) {}
  virtual void FailLevel(const std::string& level01, const std::string& level02) {}
  virtual void OnEvent(const std::string& eventName) {}
  virtual void OnEvent(const std::string& eventName, float value) {}
  virtual void OnEvent(const std::string& eventName, const AnalyticsValues& values) {}
  virtual void OnResume() {}
  virtual void OnPause() {}
  virtual void OnAdEvent(const std::string& adForm, const std::string& adAction, const std::string& adType) {}
  virtual void OnRecommendEvent(const std::string& eventName, const std::string& value) {}
  virtual void OnBusinessEvent(const std::string& itemId, const std::string& currency, int amount, float price,
                               const std::string& receipt) {}
  virtual void SetCustomDimension01(const std::string& s) {}
  virtual void SetCustomDimension02(const std::string& s) {}
  virtual void SetCustomDimension03(const std::string& s) {}
  virtual Mode GetMode() const { return Mode::Undefine; }

  bool isReady = false;
};
