#pragma once

#include <string>
#include <string_view>

#include "game/foundation/JsonToken.h"

// Small JSON helpers of the framework.
class JsonExtensions {
 public:
  // Whether the trimmed text is an object or array that parses; a parse failure is logged.
  static bool IsValidJson(std::string_view json);
  // Renames the token's member in place, keeping its value and position among its siblings.
  // InvalidOperationError "The parent is missing." for a token without a parent;
  // std::invalid_argument when the parent already has a member named newName.
  static void Rename(const JsonToken& token, const std::string& newName);
};
