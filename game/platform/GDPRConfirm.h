#pragma once

#include "game/foundation/RecordFields.h"

// The privacy consent record, stored under "GDPRConfirm": whether the consent dialog is still
// to be shown and what the player answered.
struct GDPRConfirm {
  bool firstShow = true;
  bool agree = true;

  QB_FIELDS(firstShow, agree)
};
