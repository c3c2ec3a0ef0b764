#pragma once

#include <string>
#include <vector>

#include "game/foundation/RecordFields.h"

// The custom dimensions the analytics services were given with saving asked for, kept so
// that every run gives them again. Lists missing from a stored record read as empty.
struct GaCustomDimension {
  std::vector<std::string> customDimension01;
  std::vector<std::string> customDimension02;
  std::vector<std::string> customDimension03;

  // Adds the tag to its list unless it is there already.
  void SetCustomDimension01(const std::string& s) { AddOnce(customDimension01, s); }
  void SetCustomDimension02(const std::string& s) { AddOnce(customDimension02, s); }
  void SetCustomDimension03(const std::string& s) { AddOnce(customDimension03, s); }

  QB_FIELDS(customDimension01, customDimension02, customDimension03)

 private:
  static void AddOnce(std::vector<std::string>& list, const std::string& s);
};
