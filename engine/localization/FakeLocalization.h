#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/localization/Localization.h"
#include "engine/localization/TermTable.h"

namespace engine {

// An in-memory localization service for tests: settable code and terms, and a record of every
// code set.
class FakeLocalization : public Localization {
 public:
  explicit FakeLocalization(std::string code = "en", TermTable terms = {});

  std::string CurrentLanguageCode() const override { return code_; }
  void SetCurrentLanguageCode(std::string_view code) override;
  const TermTable& Terms() const override { return terms_; }

  // Replaces the terms.
  void SetTerms(TermTable terms) { terms_ = std::move(terms); }
  // Every code passed to SetCurrentLanguageCode, in order.
  const std::vector<std::string>& setCodes() const { return setCodes_; }
  void ClearSetCodes() { setCodes_.clear(); }

 private:
  std::string code_;
  TermTable terms_;
  std::vector<std::string> setCodes_;
};

}  // namespace engine
