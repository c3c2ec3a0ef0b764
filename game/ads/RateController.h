#pragma once

#include <functional>
#include <limits>
#include <string>

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

#include "game/foundation/RecordFields.h"
#include "game/foundation/RecordRange.h"
#include "game/foundation/Singleton.h"

// Whether and when to ask the player for a store rating, and what a rating does. The cadence
// comes from the ad configuration ("app_opts" "rate_pop"); the first star of any value ends
// every further prompt.
class RateController : public Singleton<RateController> {
 public:
  static constexpr const char* SaveKey = "RateCtrlSaveDate";

  // The stored record: {"askedRateTime":3,"isRated":false}.
  struct RateCtrlSaveDate {
    int askedRateTime = 0;  // win checks made while not rated
    bool isRated = false;   // the player gave a star rating

    QB_FIELDS(askedRateTime, isRated)

    std::string RangeProblem() const {
      return FirstOutOfRange({{"askedRateTime", askedRateTime, 0, std::numeric_limits<int>::max()}});
    }
  };

  // Which store the running build rates in.
  enum class StorePlatform { None, Android, IPhone };

  // The build's store: Android and iOS builds have one, desktop builds none.
#if defined(__ANDROID__)
  static constexpr StorePlatform kBuildPlatform = StorePlatform::Android;
#elif defined(__APPLE__) && (defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE)
  static constexpr StorePlatform kBuildPlatform = StorePlatform::IPhone;
#else
  static constexpr StorePlatform kBuildPlatform = StorePlatform::None;
#endif

  // The platform glue fills these: the store ShowRate uses, the running app's package
  // identifier and the URL opener. Without an opener nothing is opened.
  static inline StorePlatform platform = kBuildPlatform;
  static inline std::string applicationIdentifier;
  static inline std::function<void(const std::string& url)> openUrl;

  RateCtrlSaveDate saveData;  // loaded on Awake

  // The player has rated.
  bool rated() const { return saveData.isRated; }

  // Win check: counts the ask while unrated; true every "app_opts" "rate_pop"-th check once the
  // ad configuration is ready (a check before that still counts).
  bool IsShowRate();
  // Marks the player as rated and saves; a passing star also opens the store page.
  void Rate(int star, const std::string& iOSAppId);
  // Whether a star sends the player to the store (five).
  static bool IsRatePass(int star);
  // Opens the store page of this app on phones; nothing elsewhere.
  void ShowRate(const std::string& appId);
  // Sets the rated flag and saves.
  void SetRated(bool rated);
  // Writes the record.
  void Save();

  // The store page ShowRate opens on a platform: "" when there is none to open.
  static std::string StoreUrl(StorePlatform store, const std::string& appId, const std::string& packageId);
  // The Android store page of a package; "" for an empty package or one that is not a package
  // name (letters, digits, "_" and ".").
  static std::string AndroidStoreUrl(const std::string& packageId);
  // The iOS write-review page of an app id; "" for an empty or non-numeric id.
  static std::string IosReviewUrl(const std::string& appId);

 protected:
  // Loads the record; an absent or damaged one starts at (0, false) and is written on the
  // first change.
  void Awake() override;
};
