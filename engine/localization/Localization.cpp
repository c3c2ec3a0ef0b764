/*
 * Looks terms up with a fallback from language to English to key, and holds the installed service.
 */
#include "engine/localization/Localization.h"

#include "engine/localization/TermTable.h"

namespace engine {

namespace {
Localization* installed = nullptr;
}

std::string Localization::GetTerm(std::string_view key) const {
  return GetTermInColumn(key, Terms().ColumnOf(CurrentLanguageCode()));
}

std::string Localization::GetTermInColumn(std::string_view key, int column) const {
  const TermTable& terms = Terms();
  // ColumnOf gives -1 for a language the table lacks.
  if (column >= 0) {
    if (auto term = terms.Find(key, column)) return *term;
  }
  if (auto english = terms.Find(key, 0)) return *english;
  return std::string(key);
}

std::vector<std::string> Localization::Languages() const { return Terms().languages(); }

Localization* Localization::Current() { return installed; }

Localization* Localization::Install(Localization* service) {
  Localization* previous = installed;
  // Only the pointer is kept; the caller owns the service and can reinstall the returned one
  // later.
  installed = service;
  return previous;
}

}  // namespace engine
