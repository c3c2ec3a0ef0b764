/*
 * Turns the game's analytics calls into records for the engine's game-analytics service. Init
 * settles which service is used and sets isReady, which guards each use of service_. The event
 * methods meet in the two short OnEvent overloads, level results in Progression and custom
 * dimensions in Dimension, so each record layout is written in one place.
 */
#include "game/platform/GaAnalytics.h"

#include <cmath>

#include "engine/services/GameAnalyticsService.h"
#include "engine/services/Services.h"
#include "game/foundation/QBLog.h"

namespace {

constexpr const char* kDesign = "design";

}  // namespace

GaAnalytics::GaAnalytics(engine::GameAnalyticsService* service) : service_(service) {}

void GaAnalytics::Init() {
  // A service passed to the constructor wins; the installed one is looked up here, not at
  // construction, so it may be installed in between.
  if (!service_) service_ = engine::Services::Current().gameAnalytics;
  isReady = service_ != nullptr;
}

void GaAnalytics::OnEvent(const std::string& eventName) {
  if (isReady) service_->Record({kDesign, eventName, std::nullopt, {}});
}

void GaAnalytics::OnEvent(const std::string& eventName, float value) {
  if (isReady) service_->Record({kDesign, eventName, value, {}});
}

// Joins the values to the name with colons, in the container's own order, and drops the keys:
// "Shop" with the values "Coins", "" and "Top" gives "Shop:Coins:Top".
void GaAnalytics::OnEvent(const std::string& eventName, const AnalyticsValues& values) {
  std::string id = eventName;
  int appended = 0;
  for (const auto& entry : values) {
    // Skipped before the count, so an empty value neither leaves a double colon nor uses up one of
    // the places.
    if (entry.second.empty()) continue;
    if (appended == kMaxIdentifierValues) break;
    id += ":" + entry.second;
    ++appended;
  }
  QBLog::Debug("GA OnEvent:" + id);
  OnEvent(id);
}

void GaAnalytics::OnPause() {
  if (isReady) service_->Flush();
}

void GaAnalytics::OnAdEvent(const std::string& adForm, const std::string& adAction, const std::string& adType) {
  OnEvent(adForm + ":" + adAction + ":" + adType);
}

void GaAnalytics::OnRecommendEvent(const std::string& eventName, const std::string& value) {
  OnEvent(eventName + ":" + value);
}

void GaAnalytics::Progression(const std::string& status, const std::string& level01, const std::string& level02,
                              const int* score) {
  if (!isReady) return;
  engine::AnalyticsRecord record{"progression", level01 + ":" + level02, std::nullopt, {{"status", status}}};
  // A null score leaves the value unset, which keeps a level without a score apart from one that
  // scored 0.
  if (score) record.value = *score;
  service_->Record(record);
}

void GaAnalytics::StartLevel(const std::string& level01, const std::string& level02) {
  Progression("start", level01, level02, nullptr);
}

void GaAnalytics::FinishLevel(const std::string& level01, const std::string& level02, int score) {
  Progression("complete", level01, level02, &score);
}

void GaAnalytics::FinishLevel(const std::string& level01, const std::string& level02) {
  Progression("complete", level01, level02, nullptr);
}

void GaAnalytics::FailLevel(const std::string& level01, const std::string& level02) {
  Progression("fail", level01, level02, nullptr);
}

void GaAnalytics::OnBusinessEvent(const std::string& itemId, const std::string& currency, int amount, float price,
                                  const std::string& receipt) {
  if (!isReady) return;
  // The store's price in cents; the receipt is not kept on this platform.
  const double cents = std::round(static_cast<double>(price) * 100.0);
  // Rounding matters because a float price of 4.99 is really about 4.9899998: times 100 that is
  // 498.99998, which would truncate to 498 but rounds to 499.
  service_->Record({"business", itemId, cents, {{"currency", currency}, {"cartType", "GooglePlay"}}});
}

void GaAnalytics::Dimension(const char* slot, const std::string& s) {
  if (isReady) service_->Record({"dimension", slot, std::nullopt, {{"value", s}}});
}

void GaAnalytics::SetCustomDimension01(const std::string& s) { Dimension("customDimension01", s); }
void GaAnalytics::SetCustomDimension02(const std::string& s) { Dimension("customDimension02", s); }
void GaAnalytics::SetCustomDimension03(const std::string& s) { Dimension("customDimension03", s); }
