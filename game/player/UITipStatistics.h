#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/framework/UIFloatDialog.h"

namespace engine {
class Text;
}

// The statistics dialog: games played and won, win ratio, fewest moves, best time and best
// score, for both draw modes together and for each one. Resets through the confirmation.
class UITipStatistics : public UIFloatDialog {
 public:
  static constexpr const char* TemplatePath = "Prefabs/UITipStatistics";

  engine::Ref<engine::Text> AllGamePlayed, AllGameWon, AllWinRatio, AllBestMoves, AllBestTime, AllBestScore;
  engine::Ref<engine::Text> Mode1GamePlayed, Mode1GameWon, Mode1WinRatio, Mode1BestMoves, Mode1BestTime, Mode1BestScore;
  engine::Ref<engine::Text> Mode2GamePlayed, Mode2GameWon, Mode2WinRatio, Mode2BestMoves, Mode2BestTime, Mode2BestScore;

  // Registers "Prefabs/UITipStatistics".
  static void RegisterTemplate();

  // Fills every figure from the statistics; also the refresh after a reset.
  void SetText();
  // Opens the reset confirmation for the statistics.
  void BtnReset();
  // Sharing is not offered on this platform: nothing happens.
  void BtnShare();

  // The texts of the figures: ratio 0.67 as "67%"; 999 moves, 3599 s and score 0 as "---",
  // "--:--" and "---" (none yet); 130 s as "02:10".
  static std::string RatioText(double ratio);
  static std::string MovesText(int moves);
  static std::string TimeText(int seconds);
  static std::string ScoreText(int score);

  // Shrinks a label's font (down to a floor) until its text fits the width: translations run
  // longer than English. Used by the statistics dialogs and the score board.
  static void FitLabel(engine::Node* label, float width);

 protected:
  void Awake() override;
  void BeforeShow() override;
};
