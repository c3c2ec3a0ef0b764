#include "game/ads/RateController.h"

void RateController::Awake() {}
bool RateController::IsShowRate() { return false; }
void RateController::Rate(int, const std::string&) {}
bool RateController::IsRatePass(int star) { return star > 4; }
void RateController::ShowRate(const std::string&) {}
void RateController::SetRated(bool rated) { saveData.isRated = rated; }
void RateController::Save() {}
std::string RateController::AndroidStoreUrl(const std::string& packageId) { return "market://details?id=" + packageId; }
std::string RateController::IosReviewUrl(const std::string&) { return ""; }
