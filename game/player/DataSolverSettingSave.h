#pragma once

#include "game/foundation/RecordFields.h"

// The switches of the solver at the table, stored under "DataSolverSettingSave" apart from the
// settings record.
struct DataSolverSettingSave {
  bool deadEndNotice = true;     // tell when the deal on the table can no longer be won
  bool warnLosingMove = false;   // ask before a move that makes the deal unwinnable
  bool lineHints = false;        // hints follow a known winning line
  bool fourColourSuits = false;  // card fronts with a colour per suit

  QB_FIELDS(deadEndNotice, warnLosingMove, lineHints, fourColourSuits)
};
