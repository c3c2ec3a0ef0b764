#pragma once

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "game/solitaire/TableWatch.h"

class UIGame;
class UITipLosingMove;

// The solver at the game screen's table: it has every settled position checked by the
// winnability watch, tells the player calmly when the deal can no longer be won (with a rewind
// to the last winnable position and a new game), asks before a move that would lose a winnable
// deal, and lets the hint follow a known winning line. Each behaviour follows its switch in
// DataSolverSetting.
class SolverAtTable : public engine::Component {
 public:
  static constexpr const char* NoticePath = "Prefabs/UISolverNotice";

  // Registers the notice and the warning dialog.
  static void RegisterTemplates();

  // Hint: shows the next move of the known winning line when line hints are on. False when
  // there is no such line (the usual hint is shown instead).
  bool HintAlongLine();
  // Asked before a player's card move. False when the move would lose a winnable deal and the
  // warning is on: the warning dialog asks, and play runs when the player goes ahead.
  bool ConfirmMove(int from, int to, int count, std::function<void()> play);
  // The notice's buttons.
  void BtnRewind();
  void BtnNewGame();

  TableWatch& Watch() { return *watch_; }
  bool NoticeShown() const;
  // The warning dialog while it asks, or null.
  UITipLosingMove* Warning() const { return warning_.Get(); }
  bool Rewinding() const { return rewinding_; }
  // The history depth below which nothing can be undone (after a wand move).
  int UndoFloor() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void TableChanged();
  engine::Routine ObserveWhenSettled();
  // No card in flight back to the stock and none held by a drag: the piles hold the position.
  bool Settled() const;
  void Observe();
  void OnVerdict(levelgen::Verdict verdict);
  void ShowNotice(bool show);
  engine::Routine Rewind(int depth);
  void ApplySwitches();
  // Whether any switch needs the watch; with all of them off nothing is checked.
  static bool WatchWanted();

  std::unique_ptr<TableWatch> watch_;
  UIGame* game_ = nullptr;
  engine::Ref<engine::Node> notice_;
  engine::Ref<engine::Node> rewindButton_;
  engine::Ref<UITipLosingMove> warning_;
  bool observePending_ = false;
  bool rewinding_ = false;
  bool fourColour_ = false;  // the fronts the cards wear
  int historyToken_ = 0;
  int settingToken_ = 0;
  int verdictToken_ = 0;
};
