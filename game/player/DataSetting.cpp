#include "game/player/DataSetting.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/localization/Localization.h"
#include "engine/localization/TermTable.h"
#include "game/foundation/GameSaveData.h"
#include "game/foundation/RecordParseError.h"
#include "game/foundation/RecordStore.h"

namespace {

bool Contains(const std::vector<int>& set, int index) { return std::find(set.begin(), set.end(), index) != set.end(); }

}  // namespace

void DataSetting::Awake() {
  // A missing record is written with its defaults at once. So is a damaged one (the store has
  // kept its text aside and logged it) and one whose values had to be repaired: left as it
  // was, the same damage would be found and logged again at every start.
  bool writeBack = true;
  try {
    if (std::optional<DataSettingSave> stored = RecordStore::Load<DataSettingSave>(SaveName)) {
      save = std::move(*stored);
      writeBack = save.repaired;
    } else {
      save = DataSettingSave();
    }
  } catch (const RecordParseError&) {
    save = DataSettingSave();
  }
  if (writeBack) Save();
}

void DataSetting::SetGameSound(bool sound) {
  save.sound = sound;
  Save();
}

void DataSetting::SetGameMusic(bool music) {
  save.music = music;
  Save();
}

void DataSetting::SetIsDraw3Card(bool isthree) {
  save.isDraw3Card = isthree;
  Save();
}

void DataSetting::SetIsLeftHand(bool isleft) {
  save.isLeftHand = isleft;
  Save();
}

void DataSetting::SetNotification(bool state) {
  save.notification = state;
  Save();
}

void DataSetting::SetBgUseIndex(int index) {
  save.bgIndex = index;
  Save();
}

void DataSetting::SetCardFrontUseIndex(int index) {
  save.cardFrontIndex = index;
  Save();
}

void DataSetting::SetCardBackUseIndex(int index) {
  save.cardBackIndex = index;
  Save();
}

void DataSetting::SetLanguage(int language) {
  save.language = language;
  if (IsKnownLanguage(language)) {
    if (engine::Localization* localization = engine::Localization::Current()) {
      localization->SetCurrentLanguageCode(LanguageCode(language));
    } else {
      engine::Log::Warning("DataSetting.SetLanguage: no localization service installed");
    }
  } else {
    engine::Log::Warning("DataSetting.SetLanguage: unknown language " + std::to_string(language) +
                         " stored but not applied");
  }
  Save();
}

int DataSetting::GetLanguageIndex() const { return save.language >= 1 && save.language <= 11 ? save.language : 0; }

std::string DataSetting::GetTextByKey(const std::string& key) const {
  const engine::Localization* localization = engine::Localization::Current();
  if (!localization) {
    engine::Log::Warning("DataSetting.GetTextByKey: no localization service installed; showing the key " + key);
    return key;
  }
  // The column is found by the language's code, so a term file with its columns in another
  // order still reads right.
  return localization->GetTermInColumn(key, localization->Terms().ColumnOf(LanguageCode(GetLanguageIndex())));
}

bool DataSetting::GetBgIsUnlock(int index) const { return Contains(save.unlockBg, index); }
bool DataSetting::GetCardFrontIsUnlock(int index) const { return Contains(save.unlockCardFront, index); }
bool DataSetting::GetCardBackIsUnlock(int index) const { return Contains(save.unlockCardBack, index); }

void DataSetting::UnlockBgIndex(int index) {
  if (!Contains(save.unlockBg, index)) save.unlockBg.push_back(index);
  Save();
}

void DataSetting::UnlockCardFrontIndex(int index) {
  if (!Contains(save.unlockCardFront, index)) save.unlockCardFront.push_back(index);
  Save();
}

void DataSetting::UnlockCardBackIndex(int index) {
  if (!Contains(save.unlockCardBack, index)) save.unlockCardBack.push_back(index);
  Save();
}

void DataSetting::Save() { GameSaveData::Save(SaveName, save); }
