/*
 * Appends a string only when a linear search does not find it.
 */
#include "game/platform/GaCustomDimension.h"

#include <algorithm>

void GaCustomDimension::AddOnce(std::vector<std::string>& list, const std::string& s) {
  if (std::find(list.begin(), list.end(), s) == list.end()) list.push_back(s);
}
