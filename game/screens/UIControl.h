#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/solitaire/Define.h"

// The scene's root controller: fits the layout to the screen and holds the values every
// screen shares (mode of the current deal, screen matching, new-day flag).
class UIControl : public engine::Component {
 public:
  static inline engine::Ref<UIControl> gUIControl;

  Define::GameMode gameMode = Define::GameMode::normal;
  int currentDailyLevel = 0;
  bool isMatchWidth = false;
  bool isNewDay = false;

  // Plays a sound effect when the stored sound switch is on; every game sound goes through here.
  static void PlayAudio(const std::string& clipname);
  // Whether a screen of this size is narrower than 9:16 and so matches its width.
  static bool IsMatchWidth(int pixelWidth, int pixelHeight);

  Define::GameMode GetGameMode() const { return gameMode; }
  void SetGameMode(Define::GameMode mode) { gameMode = mode; }
  int GetCurrentDailyLevel() const { return currentDailyLevel; }
  void SetCurrentDailyLevel(int level) { currentDailyLevel = level; }
  bool GetIsMatchWidth() const { return isMatchWidth; }
  bool GetIsNewDay() const { return isNewDay; }
  void SetIsNewDay(bool newDay) { isNewDay = newDay; }

 protected:
  // Screen matching, the static reference and the frame rate, before anything else runs.
  void Awake() override;
  void OnDestroy() override;
};
