#include "engine/localization/DesktopLocalization.h"

#include "engine/core/Log.h"
#include "engine/localization/SystemLocale.h"
#include "engine/services/PreferenceStore.h"

namespace engine {
namespace {

// What the game stores and sets: the language subtag, or one of the two Chinese codes.
bool IsLanguageCode(std::string_view code) { return !code.empty() && SystemLocale::CodeFromLocale(code) == code; }

}  // namespace

DesktopLocalization::DesktopLocalization(TermTable terms, PreferenceStore* prefs, std::string_view langOption,
                                         std::string_view osCode)
    : terms_(std::move(terms)), prefs_(prefs) {
  std::optional<std::string> remembered = prefs_ ? prefs_->GetString(kCodeKey) : std::nullopt;
  // --lang takes the same forms as the OS locale: "pt_BR" and "pt-BR" both mean "pt".
  const std::string option = langOption.empty() ? std::string() : SystemLocale::CodeFromLocale(langOption);
  if (!langOption.empty() && option.empty())
    Log::Warning("Localization: --lang \"" + Log::Printable(langOption) + "\" names no language; ignored");
  if (remembered && !remembered->empty() && !IsLanguageCode(*remembered)) {
    Log::Warning("Localization: the remembered language \"" + Log::Printable(*remembered) +
                 "\" is not a language code; ignored");
    remembered.reset();
  }
  if (!option.empty()) {
    code_ = option;  // an explicit choice on the command line wins every time
  } else if (remembered && !remembered->empty()) {
    code_ = *remembered;
  } else if (!osCode.empty()) {
    code_ = std::string(osCode);
  } else {
    Log::Info("Localization: no language in the OS locale; using en");
    code_ = "en";
  }
  if (prefs_ && remembered != code_) prefs_->SetString(kCodeKey, code_);
  // Terms missing in a language read in the table's first one; say so when that is all of them.
  if (!terms_.languages().empty() && terms_.ColumnOf(code_) < 0)
    Log::Warning("Localization: no texts in \"" + code_ + "\"; falling back to " + terms_.languages().front());
}

void DesktopLocalization::SetCurrentLanguageCode(std::string_view code) {
  if (!IsLanguageCode(code)) {
    Log::Warning("Localization: \"" + Log::Printable(code) + "\" is not a language code; ignored");
    return;
  }
  code_ = std::string(code);
  if (prefs_) prefs_->SetString(kCodeKey, code_);
}

}  // namespace engine
