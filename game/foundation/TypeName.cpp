/*
 * Turns a mangled type name into a short readable one: the C++ ABI library demangles it, one pass
 * removes namespace and class qualifiers, and another tightens the commas.
 */
#include "game/foundation/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace {

// "engine::detail::Foo<game::Bar>" -> "Foo<Bar>": drops every qualifier, also inside arguments.
std::string DropQualifiers(std::string name) {
  // Removed first, because its bracket and space would start new segments and leave "(anonymous "
  // in the result.
  static const std::string kAnonymous = "(anonymous namespace)::";
  for (size_t at; (at = name.find(kAnonymous)) != std::string::npos;) name.erase(at, kAnonymous.size());
  std::string result;
  result.reserve(name.size());
  size_t segmentStart = 0;  // where the current identifier run begins in result
  for (size_t i = 0; i < name.size(); ++i) {
    if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
      // In "game::Bar" the segment starts at 0, so "game" is erased here and "Bar" follows.
      result.erase(segmentStart);
      ++i;
      continue;
    }
    result.push_back(name[i]);
    const char c = name[i];
    if (c == '<' || c == ',' || c == ' ' || c == '(' || c == '*' || c == '&') segmentStart = result.size();
  }
  // Template argument lists read "A,B" as in the game's delegate shapes.
  std::string compact;
  compact.reserve(result.size());
  for (size_t i = 0; i < result.size(); ++i) {
    if (result[i] == ' ' && i > 0 && result[i - 1] == ',') continue;
    compact.push_back(result[i]);
  }
  return compact;
}

}  // namespace

std::string DemangledTypeName(const std::type_info& type) {
  int status = 0;
  // The demangler allocates with malloc, hence std::free; when it fails, the mangled name is used
  // instead.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  const std::string name = (status == 0 && demangled) ? demangled.get() : type.name();
  return DropQualifiers(name);
}
