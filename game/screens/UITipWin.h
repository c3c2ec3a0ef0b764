#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/screens/WinFlowLinks.h"
#include "game/framework/UIFloatDialog.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

class UIIncText;

// The dialog after a won deal: counts up the deal's score, time and moves, shows the coins and
// the progress towards the next aquarium fish (one every 20 wins), and offers the next deal (or
// the calendar after a daily deal). It cannot be closed before the play button shows, and the
// back key never closes it.
class UITipWin : public UIFloatDialog {
 public:
  static constexpr const char* TemplatePath = "Prefabs/UITipWin";
  // Wins between two fish.
  static constexpr int WinsPerFish = 20;

  // Steps owned by later screens and records; empty ones are skipped.
  static inline WinFlowLinks links;

  engine::Ref<UIIncText> textScore, textMoves, textTime;
  engine::Ref<engine::Text> textScoreName, textMovesName, textTimeName;
  engine::Ref<engine::Text> textPoneBtn;
  engine::Ref<engine::Text> textCoin;
  engine::Ref<engine::Node> transformBox;
  engine::Ref<engine::Node> transformBg;
  engine::Ref<engine::Node> mFish;
  std::vector<engine::Ref<engine::Node>> mFishs;  // one picture per fish level, level 1 first
  engine::Ref<engine::Image> imgBar;
  engine::Ref<engine::Text> textBar;
  engine::Ref<engine::Node> mBtnShare;
  engine::Ref<engine::Node> mBtnPlay;
  // A daily deal's card moves against its par, under the counters; hidden without a par.
  engine::Ref<engine::Text> textPar;

  // Registers "Prefabs/UITipWin".
  static void RegisterTemplate();

  // The thresholds in use: the linked aquarium's, else the shipped 0, 20, ..., 240.
  static std::vector<int> FishUnlockLevelList();

  // Next deal (normal mode) or back to the calendar (daily mode), after the close.
  void BtnPlay();
  // Ignored until the play button shows; then ends the deal and closes.
  void BtnClose();
  // Sharing is not offered: nothing happens.
  void BtnShare();
  // The win dialog stays until one of its buttons closes it.
  void BackKey() override;

 protected:
  void Awake() override;
  // Coins, counters, play label, the win sound and the fish progress.
  void BeforeShow() override;
  // Label widths, the count-up and the promotion icon.
  void AfterShow() override;

 private:
  // Fills the bar for the total wins and starts its routine; false when the last fish is unlocked.
  bool CheckAndUnlockFish(int winTimes);
  // The layout without the fish block.
  void LayOutWithoutFish();
  // Shows the daily deal's card moves against par, the counters moved up to make room; hides the
  // line when the deal has no par.
  void ShowPar();
  engine::Routine BarRoutine(int a, int b, int i);
  engine::Routine CountUp();
  // After the close, in both modes: the bottom bar and the aquarium invitation after the first win.
  static void AfterNormalClose();

  bool fishShown_ = false;
};
