#pragma once

#include <functional>

#include "game/foundation/Singleton.h"

// The age the player gave at the age gate (never asked in this game); 0 means not asked yet.
class AgeGateController : public Singleton<AgeGateController> {
 public:
  static constexpr const char* AgeKey = "Prefs_AgeGate_Age";
  // Below this age ads are for children ("age_opts" "forchild"); the ad layer fills it.
  static inline std::function<int()> forChildAge;

  int GetUserAge() const;
  // Stores the age at once.
  void SetUserAge(int age);
  // Whether the gate is still to be passed.
  bool AgeGateOn() const { return GetUserAge() == 0; }
  bool IsADForChild() const;
};
