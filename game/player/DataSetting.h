#pragma once

#include <string>

#include "game/foundation/Singleton.h"
#include "game/player/DataSettingSave.h"
#include "game/player/Language.h"

// The player's preferences. Loads its record when first touched and writes the whole record
// after every change.
class DataSetting : public Singleton<DataSetting> {
 public:
  // The record key.
  static constexpr const char* SaveName = "DataSettingSave";

  DataSettingSave save{DataSettingSave::Blank{}};  // loaded on Awake

  bool GetGameSound() const { return save.sound; }
  bool GetGameMusic() const { return save.music; }
  bool GetIsDraw3Card() const { return save.isDraw3Card; }
  bool GetIsLeftHand() const { return save.isLeftHand; }
  bool GetNotification() const { return save.notification; }
  int GetLanguage() const { return save.language; }
  int GetBgIndex() const { return save.bgIndex; }
  int GetCardFrontIndex() const { return save.cardFrontIndex; }
  int GetCardBackIndex() const { return save.cardBackIndex; }

  // Each setter stores its field and saves the record.
  void SetGameSound(bool sound);
  void SetGameMusic(bool music);
  void SetIsDraw3Card(bool isthree);
  void SetIsLeftHand(bool isleft);
  void SetNotification(bool state);
  void SetBgUseIndex(int index);
  void SetCardFrontUseIndex(int index);
  void SetCardBackUseIndex(int index);
  // Stores language; a known value also becomes the localization service's current language.
  void SetLanguage(int language);

  // language when it is 1 to 11, otherwise 0.
  int GetLanguageIndex() const;
  // The term key in column GetLanguageIndex of the term table (the key itself when missing).
  std::string GetTextByKey(const std::string& key) const;
  // Ads are muted when music or sound is off.
  bool IsAdMute() const { return !save.music || !save.sound; }

  bool GetBgIsUnlock(int index) const;
  bool GetCardFrontIsUnlock(int index) const;
  bool GetCardBackIsUnlock(int index) const;
  // Each adds the index to its unlock set and saves.
  void UnlockBgIndex(int index);
  void UnlockCardFrontIndex(int index);
  void UnlockCardBackIndex(int index);

  // Writes the record under SaveName.
  void Save();

 protected:
  // Loads the record; a missing one is written at once with the defaults.
  void Awake() override;
};
