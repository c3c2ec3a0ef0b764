#pragma once

#include <string>
#include <string_view>

#include "engine/localization/Localization.h"
#include "engine/localization/TermTable.h"

namespace engine {

class PreferenceStore;

// The desktop localization service. The current code comes from the app's --lang value when
// given (read like a locale: "pt_BR" gives "pt", "zh_HK" gives "zh-TW"), else from the code
// remembered in the preference store, else from the OS locale, else "en"; every change is
// remembered in the store.
class DesktopLocalization : public Localization {
 public:
  // The preference key the current code is remembered under.
  static constexpr const char* kCodeKey = "Localization.CurrentLanguageCode";

  // prefs may be null (nothing remembered); langOption is the app's --lang value or empty;
  // osCode is the OS locale's code (SystemLocale::CodeFromEnvironment) or empty.
  DesktopLocalization(TermTable terms, PreferenceStore* prefs, std::string_view langOption, std::string_view osCode);

  std::string CurrentLanguageCode() const override { return code_; }
  void SetCurrentLanguageCode(std::string_view code) override;
  const TermTable& Terms() const override { return terms_; }

 private:
  TermTable terms_;
  PreferenceStore* prefs_;
  std::string code_;
};

}  // namespace engine
