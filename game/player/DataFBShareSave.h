#pragma once

#include "game/foundation/RecordFields.h"

// The share record, stored under "DataFBShareSave": the day of the month of the
// last share.
class DataFBShareSave {
 public:
  int shareTime = 0;

  QB_FIELDS(shareTime)
};
