#pragma once

#include <string>

#include "game/foundation/RecordFields.h"
#include "game/foundation/Singleton.h"

// Whether and when to ask the player for a store rating, and what a rating does.
class RateController : public Singleton<RateController> {
 public:
  static constexpr const char* SaveKey = "RateCtrlSaveDate";

  // The stored record: {"askedRateTime":3,"isRated":false}.
  struct RateCtrlSaveDate {
    int askedRateTime = 0;  // win checks made while not rated
    bool isRated = false;   // the player gave a star rating

    QB_FIELDS(askedRateTime, isRated)
  };

  RateCtrlSaveDate saveData;  // loaded on Awake

  // The player has rated.
  bool rated() const { return saveData.isRated; }

  // Win check: counts the ask while unrated; true every "app_opts" "rate_pop"-th check once the
  // ad configuration is ready.
  bool IsShowRate();
  // Marks the player as rated and saves; a passing star opens the store page.
  void Rate(int star, const std::string& iOSAppId);
  // Whether a star sends the player to the store (five).
  static bool IsRatePass(int star);
  // Opens the store page on phones; nothing elsewhere.
  void ShowRate(const std::string& appId);
  // Sets the rated flag and saves.
  void SetRated(bool rated);
  // Writes the record.
  void Save();

  // The Android store page of a package.
  static std::string AndroidStoreUrl(const std::string& packageId);
  // The iOS write-review page of an app id; "" for an empty id.
  static std::string IosReviewUrl(const std::string& appId);

 protected:
  void Awake() override;
};
