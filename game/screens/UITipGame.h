#pragma once

#include "engine/core/Ref.h"
#include "engine/core/TweenAnimation.h"
#include "game/framework/UIFloatDialog.h"

namespace engine {
class Node;
}

// The game menu over the table: new game, replay, daily challenge and statistics.
class UITipGame : public UIFloatDialog {
 public:
  static constexpr const char* TemplatePath = "Prefabs/UITipGame";

  engine::Ref<engine::Node> mReplayBtn, mReplayGrayBtn;
  engine::Ref<engine::Node> mDailyTip;
  engine::Ref<engine::TweenAnimation> animPlayButton;

  // Registers "Prefabs/UITipGame".
  static void RegisterTemplate();
  // Makes the menu under parent and shows it with its animation; null when the template is missing.
  static UITipGame* Open(engine::Node* parent);

  // Sets the badges and the replay button for the table's state, then shows.
  void Show(bool playAnim) override;
  // Fits to the safe area once, like a screen.
  void AdaptiveScreen() override;

  // New game: an abandoned deal counts as lost; then a normal deal after the close.
  void BtnPlay();
  // The play button's two halves, also offered elsewhere: the deal on the table counts as lost
  // and an ad may come between; then a normal deal starts.
  static void GiveUpDeal();
  static void DealNormal();
  // The same deal again after the close.
  void BtnReplay();
  // The daily screen after the close.
  void BtnDaily();
  // The statistics dialog after the close.
  void BtnStatistics();

 protected:
  void Awake() override;
};
