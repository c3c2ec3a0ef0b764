/*
 * Builds the default settings record and mends one read from storage. Default construction fills
 * the fields first, then takes the language from the localization service, setting its current
 * code again on the way. A theme index mended after loading raises repaired, which makes
 * DataSetting::Awake write the record back.
 */
#include "game/player/DataSettingSave.h"

#include <algorithm>
#include <string>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/localization/Localization.h"
#include "game/player/Language.h"

DataSettingSave::DataSettingSave() : DataSettingSave(Blank{}) { InitLanguage(); }

DataSettingSave::DataSettingSave(Blank)
    : unlockBg(DefaultUnlocks()), unlockCardFront(DefaultUnlocks()), unlockCardBack(DefaultUnlocks()) {}

std::vector<int> DataSettingSave::DefaultUnlocks() {
  std::vector<int> all(ThemeCount);
  for (int i = 0; i < ThemeCount; ++i) all[i] = i;
  return all;
}

void DataSettingSave::OnAfterDeserialize() {
  // A theme index outside the sets (an edited record) would name no theme, or overflow when
  // turned into a theme number: it goes back to its default.
  const DataSettingSave defaults(Blank{});
  // The pointers let the fallback land in the record itself: a bgIndex of 20 becomes 9, while 19
  // stays. The defaults come from Blank because the default constructor would run InitLanguage and
  // switch the service's language again.
  for (auto [index, fallback, name] : {std::tuple{&bgIndex, defaults.bgIndex, "bgIndex"},
                                       std::tuple{&cardFrontIndex, defaults.cardFrontIndex, "cardFrontIndex"},
                                       std::tuple{&cardBackIndex, defaults.cardBackIndex, "cardBackIndex"}}) {
    if (*index >= 0 && *index < ThemeCount) continue;
    engine::Log::Warning(std::string("DataSettingSave: ") + name + " " + std::to_string(*index) + " is outside 0 to " +
                         std::to_string(ThemeCount - 1) + "; using " + std::to_string(fallback));
    *index = fallback;
    repaired = true;
  }
  // Absent defaults go behind the stored entries: {3, 25} keeps both and gains 19 more. This
  // leaves repaired alone, so it causes no write-back by itself.
  for (std::vector<int>* set : {&unlockBg, &unlockCardFront, &unlockCardBack}) {
    for (int index : DefaultUnlocks())
      if (std::find(set->begin(), set->end(), index) == set->end()) set->push_back(index);
  }
}

void DataSettingSave::InitLanguage() {
  engine::Localization* localization = engine::Localization::Current();
  if (!localization) {
    engine::Log::Warning("InitLanguage: no localization service installed; using Engilsh");
    language = static_cast<int>(Language::Engilsh);
    return;
  }
  const std::string code = localization->CurrentLanguageCode();
  engine::Log::Info("InitLanguage: Device CurrentLanguageCode -> " + engine::Log::Printable(code));
  // Step away first so that the assignment below is always a change for the service.
  localization->SetCurrentLanguageCode(code == "en" ? "fr" : "en");
  const int value = LanguageFromCode(code);
  // When a code other than "en" gives a negative value, the service stays on the "en" set above,
  // in step with the fallback.
  if (value >= 0) {
    language = value;
    localization->SetCurrentLanguageCode(code);
  } else {
    language = static_cast<int>(Language::Engilsh);
  }
}
