/*
 * Keeps the language code and terms in memory and logs each code set, without validating it.
 */
#include "engine/localization/FakeLocalization.h"

namespace engine {

FakeLocalization::FakeLocalization(std::string code, TermTable terms)
    : code_(std::move(code)), terms_(std::move(terms)) {}

void FakeLocalization::SetCurrentLanguageCode(std::string_view code) {
  code_ = std::string(code);
  setCodes_.push_back(code_);
}

}  // namespace engine
