#pragma once

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "game/aquarium/DataFishStateSave.h"
#include "game/foundation/RecordFields.h"
#include "game/foundation/RecordRange.h"

// The tank's record, stored under "DataGameFishSave": the fish owned, the three upgrades, the
// unlocked species and the tutorial and reminder bookkeeping. A default-made record is a new
// tank.
class DataGameFishSave {
 public:
  bool hadShowedGuide = false;  // the first visit's free fish has been offered
  int unlockFishLevel = 1;      // highest species level that may be bought
  int maxFishCount = 5;         // tank capacity
  float reduceFishCoinRate = 1.0f;
  float rareAppearRate = 0.0f;
  int notificaitionIndex = 0;  // the collection reminder last scheduled, 0 for none
  int notificaitionTimes = 0;  // reminders scheduled since the last new day
  // In order of purchase. Entries are shared so that a fish on screen keeps its entry by
  // identity while others are bought and sold.
  std::vector<std::shared_ptr<DataFishStateSave>> ownFishList;

  QB_FIELDS(hadShowedGuide, unlockFishLevel, maxFishCount, reduceFishCoinRate, rareAppearRate, notificaitionIndex,
            notificaitionTimes, ownFishList)

  // The rates move in float steps of 0.05, so their ends are allowed a little slack.
  std::string RangeProblem() const {
    constexpr float kSlack = 0.01f;
    if (!(reduceFishCoinRate >= 0.5f - kSlack && reduceFishCoinRate <= 1.0f + kSlack))
      return "reduceFishCoinRate " + std::to_string(reduceFishCoinRate) + " is outside 0.5 to 1";
    if (!(rareAppearRate >= -kSlack && rareAppearRate <= 0.5f + kSlack))
      return "rareAppearRate " + std::to_string(rareAppearRate) + " is outside 0 to 0.5";
    for (const std::shared_ptr<DataFishStateSave>& fish : ownFishList)
      if (!fish) return "ownFishList holds an empty entry";
    constexpr int kMax = std::numeric_limits<int>::max();
    return FirstOutOfRange({{"unlockFishLevel", unlockFishLevel, 1, 13},
                            {"maxFishCount", maxFishCount, 5, 20},
                            {"notificaitionIndex", notificaitionIndex, 0, kMax},
                            {"notificaitionTimes", notificaitionTimes, 0, kMax}});
  }
};
