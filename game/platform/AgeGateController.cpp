/*
 * Reads and writes one stored age, and compares it with a supplied limit.
 */
#include "game/platform/AgeGateController.h"

#include "game/foundation/QBPlayerPrefs.h"

int AgeGateController::GetUserAge() const { return QBPlayerPrefs::GetInt(AgeKey, 0); }

void AgeGateController::SetUserAge(int age) { QBPlayerPrefs::SaveInt(AgeKey, age); }

bool AgeGateController::IsADForChild() const {
  const int age = GetUserAge();
  // An unset limit gives false; with a limit of 13, age 12 gives true and 13 false.
  return age != 0 && forChildAge && age < forChildAge();
}
