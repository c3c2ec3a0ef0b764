#pragma once

#include <vector>

#include "game/foundation/RecordFields.h"

// The settings record, stored under "DataSettingSave". A fresh record (also the one a stored
// text is read into) holds the defaults and takes its language from the localization service.
class DataSettingSave {
 public:
  // Backgrounds, card fronts and card backs are each numbered 0 to ThemeCount - 1.
  static constexpr int ThemeCount = 20;

  // Defaults, then InitLanguage.
  DataSettingSave();
  // Defaults without asking the localization service (the holder's slot before it loads).
  struct Blank {};
  explicit DataSettingSave(Blank);

  bool sound = true;
  bool music = true;
  bool notification = true;
  bool isDraw3Card = false;
  bool isLeftHand = false;
  int bgIndex = 9;
  int cardFrontIndex = 4;
  int cardBackIndex = 0;
  std::vector<int> unlockBg;
  std::vector<int> unlockCardFront;
  std::vector<int> unlockCardBack;
  int language = 0;  // a Language value; anything else reads as English

  // Set when loading had to repair a stored value (not stored itself).
  bool repaired = false;

  QB_FIELDS(sound, music, notification, isDraw3Card, isLeftHand, bgIndex, cardFrontIndex, cardBackIndex, unlockBg,
            unlockCardFront, unlockCardBack, language)

  // A stored record only adds to the unlock sets: 0 to 19 stay unlocked whatever was stored.
  // A theme index outside 0 to 19 goes back to its default.
  void OnAfterDeserialize();

  // Picks the language from the localization service's current code (run by the constructor).
  void InitLanguage();

  // 0, 1, ..., 19: what every unlock set holds at least.
  static std::vector<int> DefaultUnlocks();
};
