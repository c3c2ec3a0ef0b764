#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Puts values into a translated pattern: "{0}" takes values[0], "{1}" values[1], and so on,
// wherever the language puts them. A value whose place holder the translation lacks is added at
// the end after a space, so a number is never lost to a faulty cell; a place holder without a
// value stays as it is.
std::string FillPlaceholders(std::string_view pattern, const std::vector<std::string>& values);

}  // namespace engine
