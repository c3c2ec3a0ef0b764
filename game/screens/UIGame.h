#pragma once

#include <optional>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TweenAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/screens/UIGameLinks.h"
#include "game/screens/UIGameTemplate.h"
#include "game/framework/UIDialog.h"
#include "game/solitaire/GameSession.h"

class DataSolitaireRule;
class SolverAtTable;
class UICard;

// The card table screen: owns the rule object and its piles, keeps the game session (score,
// moves, clock, flags, input lock, undo button) that the piles report every move to, and
// carries the table's buttons, the wand, auto-complete and the hand-off to the win flow.
class UIGame : public UIDialog, public GameSession {
 public:
  static constexpr const char* TemplatePath = "Prefabs/UIGame";
  static constexpr int WinBonus = 3000;
  // Normal deals come from table 2 at or above this win ratio (0.8 as a float).
  // Compared in double precision, so a stored ratio of exactly 0.80 stays below it.
  static constexpr double HardTableRatio = 0.800000011920929;
  static constexpr int LevelsPerTable = 200;
  static constexpr int EasyGames = 6;
  static constexpr float WinDialogDelay = 2.8f;

  // Steps owned by later screens and records; empty ones are skipped.
  static inline UIGameLinks links;

  engine::Ref<engine::Button> mBtnUndo;
  engine::Ref<engine::Node> mUndoIcon, mUndoIconGray;
  engine::Ref<engine::Text> textScore, textTime, textMove;
  int scoreNum = 0;
  int timeNum = 0;
  int moveNum = 0;
  // Whether the move history holds every move since the deal. A saved game comes back without its
  // history, so its card moves before the save are not known.
  bool historyFromDeal = true;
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
  engine::Node* deckSlotParentLeft = nullptr;
  engine::Node* drawSlotParentLeft = nullptr;
  std::vector<engine::Node*> winSlotParent;
  std::vector<engine::Node*> winSlotParentLeft;
  std::vector<engine::Node*> playSlotParent;
  engine::Ref<engine::Node> mMask;
  engine::Ref<engine::Node> mVictory, mVictory2;
  engine::Ref<engine::Node> mBtnAutoPlay;
  engine::Ref<engine::Node> mMagicWand;
  engine::Ref<engine::Node> mMagicWandTipNormal, mMagicWandTipAdd;
  engine::Ref<engine::Node> mMagicWandFail;
  engine::Ref<engine::Text> textMagicWand;
  engine::Ref<engine::Text> textModeName;
  std::vector<engine::Ref<engine::TweenAnimation>> animsBottom;
  engine::Ref<engine::TweenAnimation> animPlayBottom;
  engine::RoutineHandle handleAutoPlay;
  std::unique_ptr<DataSolitaireRule> solitaireRule;
  // The solver watching the table: dead-end notice, warning before a losing move, line hints.
  engine::Ref<SolverAtTable> solverAtTable;
  int Level1Index = 0;
  int Level2Index = 0;
  bool bottomIsDown = false;
  bool isLogined = false;
  bool isShowingMagicFail = false;

  // Fired once when the deal on the table is won, after the bonus, the statistics and the
  // clearing of the saved game; the win flow (celebration, dialogs) hangs here.
  engine::Event<> onWin;

  UIGame();
  ~UIGame() override;

  // Registers "Prefabs/UIGame", "Prefabs/UITipGame", "Prefabs/UICard", "Prefabs/UIHintBox"
  // and the foundation effects.
  static void RegisterTemplates();
  // Builds the screen from its template under parent.
  static UIGame* Create(engine::Node* parent);
  // Takes the views its template made and wires the buttons; the template calls it before
  // the screen wakes.
  void TakeParts(const UIGameTemplate::Parts& parts);

  // scoreNum += score (x 20 when needtimes) and shows it.
  void AddScore(int score, bool needtimes) override;
  // moveNum += count and shows it.
  void AddMove(int count) override;
  // Starts the clock unless it is ticking; the first tick comes a second later.
  void StartTimeCountDown() override;
  // Stops the clock, keeping the time.
  void PauseTimeCountDown();
  // Ends the clock routine.
  void StopTimeCountDown();
  void SetCanClick(bool canclick) override { canClick = canclick; }
  void SetCanHint(bool canhint) override { canHint = canhint; }
  // Enables or greys the undo button; nothing when the state is unchanged.
  void SetUndoBtnCanClick(bool can) override;
  bool UndoBtnCanClick() const { return undoCanClick_; }

  // New deal chosen by mode and statistics: daily date, easy table, then table 1 or 2.
  void StartGame();
  // New game on the given line (clears the table and session, draw mode from the settings).
  // False (no game in play) when the line cannot be dealt.
  bool PlayLevel(int level, int chapter);
  // The same deal again; mode, draw mode and play state stay.
  bool ReplayGame();
  // Continues the saved game in progress, if any: true when one was rebuilt. A damaged
  // record is set aside and cleared, and the table stays empty.
  bool AutoStartGame();
  // Takes over a saved game's counters (the score as displayed) and draw mode.
  void RestoreCounters(int moves, int seconds, int score, bool draw3) override;
  // Resets counters, texts, flags, the history and the table.
  void ClearData();
  // Shows the auto-complete button exactly when the rest can be played out.
  void CheckForAutoPlay() override;
  // Whether the auto-complete button is offered.
  bool CanAutoPlay() const { return canAutoPlay_; }
  // Ends the game when every foundation is full: bonus, statistics, coins, then onWin.
  void CheckAndShowWin() override;
  // Ends the deal after a win: cards off the table, the play button calls again.
  void SetGameEnd();
  // Re-places stock, waste and foundations for the stored hand setting.
  void RefreshHandType();
  // Shows the wand count, or the add badge when none is left.
  void RefreshMagicWandTip();
  // "DAILY" or "CLASSIC", translated.
  void RefreshModeText();
  // Brings the bottom bar back when it is hidden.
  void SetBottomUp();
  // Slides the table out (x 1000) or back (x 0) in 0.3 s.
  void MoveTableAni(bool isForward);
  // Jumps to the daily screen.
  void ShowDaily();
  DataSolitaireRule* GetRule() const { return solitaireRule.get(); }
  // The win ratio and games played the deal choice uses (statistics, or fallbacks).
  double WinRatio() const;
  int PlayTimes() const;

  // Pauses the clock and opens the game menu.
  void BtnShowTipGame();
  // Recycles the waste when the stock is empty and nothing moves.
  void BtnResetDeckCard() override;
  // Reverses the newest move unless one of its piles is still animating.
  void BtnUndo();
  // Shows one possible move while hints are allowed; the clock pauses.
  void BtnHint();
  // Spends a wand on the lowest face-down card that fits a foundation (or says there is none).
  void BtnMagicWand();
  // Plays the rest of the game out, one move whenever no card is moving.
  void BtnAutoPlay();
  // Pauses the clock and jumps to the aquarium.
  void BtnSeavale();
  // Pauses the clock and jumps to the themes.
  void BtnTheme();
  // Pauses the clock and opens the options.
  void BtnOption();
  // Hides the bottom bar, or brings it back.
  void BtnSetBottomUpDown();

  // Counts the open pop-ups; with none, asks for the quit prompt (never closes the table).
  void BackKey() override;
  // Brings the bottom bar back, then shows.
  void Show(bool playAnim) override;
  // The first show restores the saved game.
  void AfterShow() override;

  // The session as the table reads it.
  bool IsDraw3Card() const override { return isDraw3Card; }
  // Par of the daily deal on the table in the draw mode it is played with; none outside the
  // daily challenge or without a par for it.
  std::optional<int> DailyPar() const;
  bool IsAutoPlay() const override { return isAutoPlay; }
  bool IsWin() const override { return isWin; }
  bool IsPlayingGame() const override { return isPlayingGame; }
  int ScoreNum() const override { return scoreNum; }
  int MoveNum() const override { return moveNum; }
  int TimeNum() const override { return timeNum; }
  // The deal's mode is the root controller's (normal without one).
  Define::GameMode GetGameMode() const override;
  void SetGameMode(Define::GameMode mode) override;
  void PlayAudio(const std::string& clipname) override;
  // The solver at the table may hold a losing move back to ask first.
  bool ConfirmMove(int from, int to, int count, std::function<void()> play) override;
  int CardFrontIndex() const override;
  int CardBackIndex() const override;
  bool FourColourSuits() const override;

  // "mm:ss" with at least two digits each.
  static std::string FormatTime(int seconds);
  // The daily start and win reports (log line and analytics event).
  static void SendStartDailyGameLog(int month, int day);
  static void SendWinDailytGameLog(int month, int day);

 protected:
  // Creation: fits the safe area, prepares the wand and bottom bar, listens to the keys,
  // builds the table, then lays it out for the stored hand and clears the session.
  void Awake() override;
  void Start() override;
  // Routines end with the screen; their one-off views must not stay up half-played.
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // The wand's failure notice in the player's language, the wand's resting place, and where
  // the bottom bar slides to.
  void PrepareWandAndBar();
  void ListenToKeys();
  // The rule object with its cards and piles, tableau piles on their anchors.
  void BuildTable();
  engine::Routine TimeCount();
  engine::Routine AutoPlay();
  engine::Routine MagicWandAni(engine::Ref<UICard> card);
  engine::Routine MagicWandFail();
  engine::Routine WinHandOff();
  void ShowScore();
  void ShowMove();
  void ShowTime();
  void BeginPlaying();
  int MagicWandNum() const;
  // Whether a key shortcut may act on the table: shown, no pop-up on it, nothing animating under the mask.
  bool KeysReachTable() const;

  engine::Ref<engine::Text> magicWandFailText_;
  bool undoCanClick_ = true;
  bool canAutoPlay_ = false;
  engine::Vec3 wandHome_;
  engine::RoutineHandle handleWin_;
  int undoKeyToken_ = 0, hintKeyToken_ = 0;
};
