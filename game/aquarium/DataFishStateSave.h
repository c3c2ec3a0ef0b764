#pragma once

#include <limits>
#include <string>

#include "game/foundation/RecordFields.h"
#include "game/foundation/RecordRange.h"

// One fish in the tank: its species level and its production clock.
class DataFishStateSave {
 public:
  // recordTime after a new-day reset: the reward is ready whatever the period.
  static constexpr int ResetRecordTime = 86400;
  // rewardType values.
  static constexpr int RewardUndecided = 0;
  static constexpr int RewardRare = 1;
  static constexpr int RewardCoins = 2;

  int fishLevel = 1;
  // Start of the running period, in seconds since local midnight.
  int recordTime = 0;
  int rewardType = RewardUndecided;
  // The local date the period began on (days since 1970-01-01), so that a clock set back is
  // told apart from midnight passing; 0 in records written before it was kept.
  int recordDay = 0;

  QB_FIELDS(fishLevel, recordTime, rewardType, recordDay)

  std::string RangeProblem() const {
    return FirstOutOfRange({{"fishLevel", fishLevel, 1, 13},
                            {"recordTime", recordTime, 0, ResetRecordTime},
                            {"rewardType", rewardType, RewardUndecided, RewardCoins},
                            {"recordDay", recordDay, 0, std::numeric_limits<int>::max()}});
  }
};
