#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class DataSolitaireRule;

// The card table screen: owns the rule object and its piles, and keeps the game session
// (score, moves, clock, flags, input lock, undo button) that the piles report every move to.
class UIGame : public engine::Component {
 public:
  static constexpr const char* TemplatePath = "Prefabs/UIGame";
  static constexpr int WinBonus = 3000;

  static inline engine::Ref<UIGame> gInstance;

  engine::Ref<engine::Button> mBtnUndo;
  engine::Ref<engine::Node> mUndoIcon, mUndoIconGray;
  engine::Ref<engine::Text> textScore, textTime, textMove;
  int scoreNum = 0;
  int timeNum = 0;
  int moveNum = 0;
  bool isDraw3Card = false;
  bool isAutoPlay = false;
  bool isWin = false;
  bool isPlayingGame = false;
  bool canClick = true;
  bool canHint = true;
  bool isCounting = false;
  engine::RoutineHandle handleTimeCount;

  engine::Node* tableParent = nullptr;
  engine::Node* deckSlotParent = nullptr;
  engine::Node* drawSlotParent = nullptr;
  std::vector<engine::Node*> winSlotParent;
  std::vector<engine::Node*> playSlotParent;
  engine::Ref<engine::Node> mMask;
  engine::Ref<engine::Node> mBtnAutoPlay;
  std::unique_ptr<DataSolitaireRule> solitaireRule;

  // Fired once when the deal on the table is won, after the bonus is added; the win flow
  // (statistics, coins, celebration, win dialog) hangs here.
  engine::Event<> onWin;

  UIGame();
  ~UIGame() override;

  // Registers "Prefabs/UIGame", "Prefabs/UICard", "Prefabs/UIHintBox" and the foundation effects.
  static void RegisterTemplates();
  // Builds the screen from its template under parent.
  static UIGame* Create(engine::Node* parent);

  // scoreNum += score (x 20 when needtimes) and shows it.
  void AddScore(int score, bool needtimes);
  // moveNum += count and shows it.
  void AddMove(int count);
  // Starts the clock unless it is ticking; the first tick comes a second later.
  void StartTimeCountDown();
  // Stops the clock, keeping the time.
  void PauseTimeCountDown();
  // Ends the clock routine.
  void StopTimeCountDown();
  void SetCanClick(bool canclick) { canClick = canclick; }
  void SetCanHint(bool canhint) { canHint = canhint; }
  // Enables or greys the undo button; nothing when the state is unchanged.
  void SetUndoBtnCanClick(bool can);
  bool UndoBtnCanClick() const { return undoCanClick_; }

  // New game on the given line: clears the table and session, takes the draw mode from the
  // settings and deals. False (no game in play) when the line cannot be dealt.
  bool PlayLevel(int level, int chapter);
  // The same deal again.
  bool ReplayGame();
  // Continues the saved game in progress, if any: true when one was rebuilt.
  bool RestoreSavedGame();
  // Takes over a saved game's counters (the score as displayed) and draw mode.
  void RestoreCounters(int moves, int seconds, int score, bool draw3);
  // Resets counters, texts, flags, the history and the table.
  void ClearData();
  // Shows the auto-complete button exactly when the rest can be played out.
  void CheckForAutoPlay();
  // Whether the auto-complete button is offered.
  bool CanAutoPlay() const { return canAutoPlay_; }
  // Ends the game when every foundation is full: bonus, flags, then onWin.
  void CheckAndShowWin();
  // Recycles the waste when the stock is empty and nothing moves.
  void BtnResetDeckCard();
  // Reverses the newest move unless one of its piles is still animating.
  void BtnUndo();
  // Shows one possible move while hints are allowed; the clock pauses.
  void BtnHint();
  // Plays the rest of the game out, one move whenever no card is moving.
  void BtnAutoPlay();

  // "mm:ss" with at least two digits each.
  static std::string FormatTime(int seconds);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Routine TimeCount();
  engine::Routine AutoPlay();
  void ShowScore();
  void ShowMove();
  void ShowTime();

  bool undoCanClick_ = true;
  bool canAutoPlay_ = false;
  engine::RoutineHandle handleAutoPlay_;
};
