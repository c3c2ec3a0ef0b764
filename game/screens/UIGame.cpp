/*
 * Runs the card table from creation to the win hand-off. The template hands its views to
 * TakeParts, Awake builds the rule object on those anchors, and a fresh deal, a replay or a
 * restored save then fills the piles. Play comes back in through the session calls, which update
 * score, moves and clock and test for auto-complete and the win. ClearData is the shared reset: it
 * runs before cards are put on the table and stops the auto-complete and win routines. The wand
 * flight, auto-complete and the victory wait run as routines while the mask is up, and the mask
 * also keeps the key shortcuts off the table.
 */
#include "game/screens/UIGame.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "engine/core/Tween.h"
#include "engine/resources/Resources.h"
#include "engine/services/Clock.h"
#include "engine/services/Services.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"
#include "game/foundation/RecordStore.h"
#include "game/player/DataSetting.h"
#include "game/player/DataSolverSetting.h"
#include "game/foundation/GameAnalytics.h"
#include "game/screens/GameStatistics.h"
#include "game/screens/SolverAtTable.h"
#include "game/screens/UIControl.h"
#include "game/screens/UIGameTemplate.h"
#include "game/screens/UITipGame.h"
#include "game/framework/TermText.h"
#include "game/framework/UIFloatDialog.h"
#include "game/solitaire/DataLevelCsv.h"
#include "game/solitaire/DataGamePlaying.h"
#include "game/solitaire/DataMoveHistory.h"
#include "game/solitaire/DataSolitaireRule.h"
#include "game/solitaire/Define.h"
#include "game/solitaire/UIHintBox.h"
#include "game/solitaire/UICard.h"
#include "game/solitaire/UIDeckSlot.h"
#include "game/solitaire/UIDrawSlot.h"
#include "game/solitaire/UIPlaySlot.h"
#include "game/solitaire/UIPokerDown.h"
#include "game/solitaire/UIWinSlot.h"

using engine::Node;
using engine::Vec3;

namespace {

// Passed to the rule's Deal and compared with the saved LastChapter in PlayTimes, so a change here
// also changes how older saves are counted.
constexpr int kEasyChapter = 4;
constexpr int kDailyChapter = 3;
constexpr float kWandFlyTime = 0.8f;
// The notice fades in for 0.2 s, holds until 1.3 s and fades out over the last 0.2 s of its 1.5 s
// rise. The rise has to last at least the hold plus two fades, or MagicWandFail hides the notice
// before it has faded.
constexpr float kFailFade = 0.2f, kFailHold = 1.1f, kFailRise = 1.5f, kFailRiseY = 100;

// A missing root, path or component all end in an empty reference, so the caller needs a single
// test.
template <class C>
engine::Ref<C> ComponentAt(Node* root, std::string_view path) {
  Node* node = root ? root->FindPath(path) : nullptr;
  return engine::Ref<C>(node ? node->GetComponent<C>() : nullptr);
}

// Pads without cutting: 7 gives "07" and 123 gives "123".
std::string TwoDigits(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

// A missing engine or layer counts as zero dialogs, so it blocks neither the keys nor the quit
// prompt.
int ActiveFloatDialogs(const engine::Engine* owner, const char* layer) {
  Node* canvas = owner ? owner->Find(layer) : nullptr;
  return canvas ? static_cast<int>(canvas->GetComponentsInChildren<UIFloatDialog>().size()) : 0;
}

}  // namespace

// Both are defined here, not in the header, because the unique_ptr to DataSolitaireRule needs the
// complete class to delete it and the header only declares the name.
UIGame::UIGame() = default;
UIGame::~UIGame() = default;

void UIGame::RegisterTemplates() {
  UICard::RegisterTemplate();
  UIHintBox::RegisterTemplate();
  UIPokerDown::RegisterTemplates();
  UITipGame::RegisterTemplate();
  SolverAtTable::RegisterTemplates();
  engine::ui::RegisterTemplate(TemplatePath, [] { return UIGameTemplate::Describe(); });
}

// Gives null when the template yields no node or the node carries no UIGame, so callers have to
// test the result.
UIGame* UIGame::Create(Node* parent) {
  Node* node = engine::Resources::Instantiate(TemplatePath, parent);
  return node ? node->GetComponent<UIGame>() : nullptr;
}

// Awake gives up while tableParent is null, so the parts have to be in place before the screen
// wakes.
void UIGame::TakeParts(const UIGameTemplate::Parts& parts) {
  tableParent = parts.table;
  deckSlotParent = parts.deckSlot;
  drawSlotParent = parts.drawSlot;
  deckSlotParentLeft = parts.deckSlotLeft;
  drawSlotParentLeft = parts.drawSlotLeft;
  winSlotParent.assign(parts.winSlot.begin(), parts.winSlot.end());
  winSlotParentLeft.assign(parts.winSlotLeft.begin(), parts.winSlotLeft.end());
  playSlotParent.assign(parts.playSlot.begin(), parts.playSlot.end());

  auto text = [](Node* node) { return node ? node->GetComponent<engine::Text>() : nullptr; };
  textScore = text(parts.textScore);
  textTime = text(parts.textTime);
  textMove = text(parts.textMove);
  textModeName = text(parts.textModeName);
  textMagicWand = text(parts.textMagicWand);
  mBtnUndo = parts.btnUndo ? parts.btnUndo->GetComponent<engine::Button>() : nullptr;
  mUndoIcon = parts.undoIcon;
  mUndoIconGray = parts.undoIconGray;
  mMagicWandTipNormal = parts.magicWandTipNormal;
  mMagicWandTipAdd = parts.magicWandTipAdd;
  mMask = parts.mask;
  mVictory = parts.victory;
  mVictory2 = parts.victory2;
  mBtnAutoPlay = parts.btnAutoPlay;
  mMagicWand = parts.magicWand;
  mMagicWandFail = parts.magicWandFail;
  magicWandFailText_ = text(parts.magicWandFailText);
  // Replaces the list instead of adding to it, so taking parts a second time would not leave two
  // slides driving the bar.
  if (parts.bottomSlide) animsBottom.assign(1, parts.bottomSlide);
  animPlayBottom = parts.playAttention;

  // The member pointer is copied into the handler, since wire's own parameters are gone by the
  // time a click arrives.
  auto wire = [this](Node* button, void (UIGame::*action)()) {
    SetBtnOnClick(button ? button->GetComponent<engine::Button>() : nullptr, [this, action] { (this->*action)(); });
  };
  wire(parts.btnShowTipGame, &UIGame::BtnShowTipGame);
  wire(parts.btnTheme, &UIGame::BtnTheme);
  wire(parts.btnSeavale, &UIGame::BtnSeavale);
  wire(parts.btnMagicWand, &UIGame::BtnMagicWand);
  wire(parts.btnHint, &UIGame::BtnHint);
  wire(parts.btnUndo, &UIGame::BtnUndo);
  wire(parts.btnSetBottomUpDown, &UIGame::BtnSetBottomUpDown);
  wire(parts.btnAutoPlay, &UIGame::BtnAutoPlay);
  wire(parts.btnOption, &UIGame::BtnOption);
}

// BuildTable has to come before RefreshHandType, which does nothing without the rule object.
// ClearData comes last so that it also resets the new table and the undo button.
void UIGame::Awake() {
  AdaptiveScreen();
  if (!tableParent) {
    // Leaving here keeps solitaireRule null, one reason why the buttons and checks below test it
    // before use.
    engine::Log::Error("UIGame: the screen has no Table");
    return;
  }
  PrepareWandAndBar();
  ListenToKeys();
  BuildTable();
  solverAtTable = node()->AddComponent<SolverAtTable>();
  RefreshHandType();
  RefreshMagicWandTip();
  ClearData();
}

void UIGame::PrepareWandAndBar() {
  // The template's English text stays when the term table has no such term.
  if (engine::Text* notice = magicWandFailText_.Get())
    TermText::Attach(*notice->node(), "MAGIC_WAND_NONE", notice->text());
  // MagicWandAni and OnDisable both return the wand to this place after it has flown to a card.
  wandHome_ = {UIGameTemplate::WandHomeX, UIGameTemplate::WandHomeY, 0};
  for (const engine::Ref<engine::TweenAnimation>& slide : animsBottom) {
    if (engine::TweenAnimation* content = slide.Get()) {
      // The bar slides down from where the layout put it.
      content->from = content->node()->localPosition();
      content->to = content->from - Vec3{0, UIGameTemplate::BottomHideDistance, 0};
    }
  }
}

void UIGame::ListenToKeys() {
  // Desktop shortcuts: Ctrl+Z undoes, H hints, as the buttons would.
  engine::UiSystem* ui = engine() ? engine::UiSystem::For(*engine()) : nullptr;
  if (!ui) return;
  // The handlers hold a reference instead of this, so a key pressed after the screen is gone finds
  // null and does nothing.
  engine::Ref<UIGame> self(this);
  undoKeyToken_ = ui->input().Action("undo").Add([self] {
    if (UIGame* game = self.Get(); game && game->KeysReachTable()) game->BtnUndo();
  });
  hintKeyToken_ = ui->input().Action("hint").Add([self] {
    if (UIGame* game = self.Get(); game && game->KeysReachTable()) game->BtnHint();
  });
}

// Only the tableau piles are placed here. Stock, waste and foundations depend on the hand setting
// and get their anchors in RefreshHandType.
void UIGame::BuildTable() {
  solitaireRule = std::make_unique<DataSolitaireRule>(*this);
  solitaireRule->Init(tableParent);
  // Stops at the shorter list, so a pile without an anchor stays where Init left it.
  for (size_t i = 0; i < solitaireRule->playSlot.size() && i < playSlotParent.size(); ++i)
    solitaireRule->playSlot[i]->SetParent(playSlotParent[i]);
}

void UIGame::Start() {
  RefreshModeText();
  if (links.fixUnlockFishLevel) {
    const GameStatistics* statistics = GameStatistics::Get();
    links.fixUnlockFishLevel(statistics ? statistics->WinTimes() : 0);
  }
}

// The key actions belong to the UI system, not to this screen, so its handlers are taken off with
// the tokens ListenToKeys kept.
void UIGame::OnDestroy() {
  if (engine::UiSystem* ui = engine() ? engine::UiSystem::For(*engine()) : nullptr) {
    ui->input().Action("undo").Remove(undoKeyToken_);
    ui->input().Action("hint").Remove(hintKeyToken_);
  }
}

void UIGame::OnDisable() {
  if (isShowingMagicFail) {
    if (Node* notice = mMagicWandFail.Get()) notice->SetActive(false);
    // MagicWandFail can no longer reset this itself; left true, it would keep BtnMagicWand from
    // showing the notice again.
    isShowingMagicFail = false;
  }
  if (Node* wand = mMagicWand.Get(); wand && wand->activeSelf()) {
    wand->SetLocalPosition(wandHome_);
    if (wand->ChildCount() > 0) wand->GetChild(0)->SetLocalEulerAngles({0, 0, 0});
    wand->SetActive(false);
    // The wand flight raised this mask and its routine is no longer there to lower it. After a win
    // the mask belongs to the victory view, so it is left alone.
    if (Node* mask = mMask.Get(); mask && !isWin) mask->SetActive(false);
  }
}

bool UIGame::KeysReachTable() const {
  const Node* mask = mMask.Get();
  const engine::Engine* owner = engine();
  return node()->activeInHierarchy() && !(mask && mask->activeSelf()) &&
         ActiveFloatDialogs(owner, "CanvasFloat") == 0 && ActiveFloatDialogs(owner, "CanvasAd") == 0;
}

void UIGame::Show(bool playAnim) {
  SetBottomUp();
  UIDialog::Show(playAnim);
}

// Works once per screen: isLogined turns later shows away, so hiding and showing the table does
// not rebuild it from the save over the game in play.
void UIGame::AfterShow() {
  if (isLogined) return;
  AutoStartGame();
  isLogined = true;
  const UIControl* control = UIControl::gUIControl.Get();
  if (control && control->isNewDay && links.recordLastDayCoin) links.recordLastDayCoin();
}

void UIGame::BackKey() {
  const engine::Engine* owner = engine();
  const int floats = ActiveFloatDialogs(owner, "CanvasFloat");
  const int ads = ActiveFloatDialogs(owner, "CanvasAd");
  engine::Log::Info("uiList.Length " + std::to_string(floats) + " uiList2.Length " + std::to_string(ads));
  if (floats == 0 && ads == 0 && links.showQuit) links.showQuit();
}

// Sums stop at the integer limits instead of wrapping. With needtimes a score of 5 counts 100, and
// the -5 that BtnUndo passes for such a move takes the same 100 off again.
void UIGame::AddScore(int score, bool needtimes) {
  scoreNum = engine::SaturatingAdd(scoreNum, needtimes ? engine::SaturatingMul(score, Define::ScoreTimes) : score);
  ShowScore();
}

void UIGame::AddMove(int count) {
  moveNum = engine::SaturatingAdd(moveNum, count);
  ShowMove();
}

// Minutes do not roll over into hours: 75 gives "01:15" and 3725 gives "62:05".
std::string UIGame::FormatTime(int seconds) { return TwoDigits(seconds / 60) + ":" + TwoDigits(seconds % 60); }

void UIGame::ShowScore() {
  if (engine::Text* text = textScore.Get()) text->SetText(std::to_string(scoreNum));
}

void UIGame::ShowMove() {
  if (engine::Text* text = textMove.Get()) text->SetText(std::to_string(moveNum));
}

void UIGame::ShowTime() {
  if (engine::Text* text = textTime.Get()) text->SetText(FormatTime(timeNum));
}

// Waits first and counts afterwards. A pause ends the routine and the next start begins a full
// second anew, so the part of a second already run is not counted.
engine::Routine UIGame::TimeCount() {
  while (true) {
    co_await engine::WaitSeconds{1.0f};
    engine::SaturatingIncrement(timeNum);
    ShowTime();
  }
}

void UIGame::StartTimeCountDown() {
  if (isCounting) return;
  handleTimeCount = StartRoutine(TimeCount());
  // Taken from the handle, so if the routine did not start, the flag stays false and a later call
  // can try again.
  isCounting = handleTimeCount.IsRunning();
}

// Ends the running routine but leaves timeNum, so StartTimeCountDown goes on from the same time
// with a new routine.
void UIGame::PauseTimeCountDown() {
  handleTimeCount.Stop();
  isCounting = false;
}

void UIGame::StopTimeCountDown() {
  handleTimeCount.Stop();
  handleTimeCount = {};
  isCounting = false;
}

// undoCanClick_ starts as true, so the first ClearData really passes the test below and greys the
// button and its icon.
void UIGame::SetUndoBtnCanClick(bool can) {
  if (undoCanClick_ == can) return;
  undoCanClick_ = can;
  if (engine::Button* button = mBtnUndo.Get()) {
    button->SetInteractable(can);
    button->SetPressScaleEnabled(can);
  }
  if (Node* icon = mUndoIcon.Get()) icon->SetActive(can);
  if (Node* icon = mUndoIconGray.Get()) icon->SetActive(!can);
}

Define::GameMode UIGame::GetGameMode() const {
  const UIControl* control = UIControl::gUIControl.Get();
  return control ? control->gameMode : Define::GameMode::normal;
}

void UIGame::SetGameMode(Define::GameMode mode) {
  if (UIControl* control = UIControl::gUIControl.Get()) control->gameMode = mode;
}

void UIGame::PlayAudio(const std::string& clipname) { UIControl::PlayAudio(clipname); }

// True lets the caller make the move at once; without a solver that is the answer for every move,
// and play is not run here.
bool UIGame::ConfirmMove(int from, int to, int count, std::function<void()> play) {
  SolverAtTable* solver = solverAtTable.Get();
  return !solver || solver->ConfirmMove(from, to, count, std::move(play));
}

int UIGame::CardFrontIndex() const {
  const DataSetting* setting = DataSetting::Instance();
  return setting ? setting->GetCardFrontIndex() : 0;
}

int UIGame::CardBackIndex() const {
  const DataSetting* setting = DataSetting::Instance();
  return setting ? setting->GetCardBackIndex() : 0;
}

bool UIGame::FourColourSuits() const {
  const DataSolverSetting* setting = DataSolverSetting::Instance();
  return setting && setting->GetFourColourSuits();
}

double UIGame::WinRatio() const {
  const GameStatistics* statistics = GameStatistics::Get();
  return statistics ? statistics->AllwinRatio() : 0.0;
}

int UIGame::PlayTimes() const {
  if (const GameStatistics* statistics = GameStatistics::Get()) return statistics->PlayTimes();
  // Without statistics, the last dealt line tells how far the easy games went: every easy
  // game deals the next easy line, and any other table comes only after them.
  const DataGamePlaying* playing = DataGamePlaying::Instance();
  if (!playing) return 0;
  const DataGamePlayingSave& save = playing->dataGamePlayingSave;
  if (save.LastChapter == kEasyChapter) return engine::SaturatingAdd(save.LastLevel, 1);
  // Chapter 0 stands for nothing dealt yet. Any other chapter means the easy games are over, so
  // the answer is just high enough to make StartGame skip them.
  return save.LastChapter == 0 ? 0 : EasyGames;
}

void UIGame::BeginPlaying() {
  isPlayingGame = true;
  if (engine::TweenAnimation* anim = animPlayBottom.Get()) {
    // The animation is paused before the position is set, as it could otherwise move the node away
    // again.
    anim->Pause();
    if (auto* rect = engine::RectTransform::Of(anim->node())) rect->SetAnchoredPosition({0, -10});
  }
}

// BeginPlaying turns isPlayingGame on before the deal, and ClearData leaves that flag alone, so it
// holds while the cards are dealt. A failed deal turns it off at the end.
void UIGame::StartGame() {
  BeginPlaying();
  ClearData();
  if (DataSetting* setting = DataSetting::Instance()) isDraw3Card = setting->GetIsDraw3Card();
  const UIControl* control = UIControl::gUIControl.Get();
  bool dealt = false;
  if (control && control->gameMode == Define::GameMode::daily) {
    const int day = links.selectDay ? links.selectDay() : 1;
    const int month = links.selectMonth ? links.selectMonth() : 1;
    if (!links.selectDay || !links.selectMonth)
      engine::Log::Warning("UIGame: no daily date selected; dealing 1 January");
    SendStartDailyGameLog(month, day);
    dealt = solitaireRule->Deal(DataLevelCsv::DailyLevelOf(month, day), kDailyChapter);
  } else {
    const int played = PlayTimes();
    if (played < EasyGames) {
      engine::Log::Info("chapter= " + std::to_string(kEasyChapter) + " level= " + std::to_string(played));
      if (const char* name = Define::FirstGamesRecord(played)) GameAnalytics::Send(name, "start");
      dealt = solitaireRule->Deal(played, kEasyChapter);
    } else {
      const bool hard = WinRatio() >= HardTableRatio;
      // A reference, so the step below lands in the member, and each of the two tables keeps its
      // own place.
      int& counter = hard ? Level2Index : Level1Index;
      if (++counter > LevelsPerTable) counter = 1;
      const int table = hard ? 2 : 1;
      engine::Log::Info("chapter= " + std::to_string(table) + " level= " + std::to_string(counter));
      dealt = solitaireRule->Deal(counter, table);
    }
  }
  if (!dealt) isPlayingGame = false;
  RefreshModeText();
}

// Unlike StartGame, this does not fall back to 1 January: without both date links there is no par.
std::optional<int> UIGame::DailyPar() const {
  const UIControl* control = UIControl::gUIControl.Get();
  const DataLevelCsv* levels = DataLevelCsv::Instance();
  if (!control || control->gameMode != Define::GameMode::daily || !levels || !links.selectDay || !links.selectMonth)
    return std::nullopt;
  return levels->GetDailyPar(DataLevelCsv::DailyLevelOf(links.selectMonth(), links.selectDay()), isDraw3Card);
}

bool UIGame::PlayLevel(int level, int chapter) {
  ClearData();
  if (DataSetting* setting = DataSetting::Instance()) isDraw3Card = setting->GetIsDraw3Card();
  // In play before the deal, so the piles record their face-up cards as they are dealt.
  BeginPlaying();
  // The result of the deal replaces the flag BeginPlaying set, and a missing rule object counts as
  // a failed deal.
  isPlayingGame = solitaireRule && solitaireRule->Deal(level, chapter);
  return isPlayingGame;
}

bool UIGame::ReplayGame() {
  const UIControl* control = UIControl::gUIControl.Get();
  if (control && control->gameMode == Define::GameMode::daily)
    SendStartDailyGameLog(links.selectMonth ? links.selectMonth() : 1, links.selectDay ? links.selectDay() : 1);
  ClearData();
  const bool dealt = solitaireRule && solitaireRule->DealWithoutShuffle();
  // Only a failure changes the flag. BeginPlaying is not called here, so a replay does not put a
  // stopped game into play.
  if (!dealt) isPlayingGame = false;
  return dealt;
}

bool UIGame::AutoStartGame() {
  DataGamePlaying* playing = DataGamePlaying::Instance();
  if (!playing || !playing->HasSavedGame() || !solitaireRule) return false;
  BeginPlaying();
  // Has to run before the restore: it zeroes the counters and sets historyFromDeal to true, which
  // would undo what RestoreCounters takes from the save.
  ClearData();
  if (!solitaireRule->SetSavedCards()) {
    // The rule has set the record aside and cleared it; play starts on an empty table.
    solitaireRule->Clear();
    isPlayingGame = false;
    if (engine::TweenAnimation* anim = animPlayBottom.Get()) anim->PlayForward();
  }
  RefreshModeText();
  // The saved position may already be one that can be played out, so the button is decided now
  // instead of after the next move.
  CheckForAutoPlay();
  return isPlayingGame;
}

// AddMove and AddScore add to what is there, so the counters have to be zero on entry, as
// ClearData leaves them.
void UIGame::RestoreCounters(int moves, int seconds, int score, bool draw3) {
  historyFromDeal = false;
  AddMove(moves);
  timeNum = seconds;
  ShowTime();
  // The saved score is the displayed one and already includes the factor; with true, a saved 100
  // would come back as 2000.
  AddScore(score, false);
  isDraw3Card = draw3;
}

// Leaves isPlayingGame and isDraw3Card as they are. StartGame and AutoStartGame count on the
// first, and ReplayGame keeps both for the same deal.
void UIGame::ClearData() {
  historyFromDeal = true;
  scoreNum = 0;
  moveNum = 0;
  timeNum = 0;
  ShowScore();
  ShowMove();
  ShowTime();
  canClick = true;
  canHint = true;
  isAutoPlay = false;
  isWin = false;
  canAutoPlay_ = false;
  handleAutoPlay.Stop();
  // A hand-off still waiting out its delay would otherwise open the win flow over the new deal.
  handleWin_.Stop();
  if (Node* button = mBtnAutoPlay.Get()) button->SetActive(false);
  // The auto-complete and win routines stopped above can no longer lower the mask they ran under.
  if (Node* mask = mMask.Get()) mask->SetActive(false);
  SetUndoBtnCanClick(false);
  StopTimeCountDown();
  if (DataMoveHistory* history = DataMoveHistory::Instance()) history->Clear();
  if (solitaireRule) solitaireRule->Clear();
}

void UIGame::CheckForAutoPlay() {
  // During auto-complete the button stays hidden, although moves keep asking for this check.
  if (isAutoPlay || !solitaireRule) return;
  canAutoPlay_ = solitaireRule->CheckCanAutoPlay();
  if (Node* button = mBtnAutoPlay.Get()) button->SetActive(canAutoPlay_);
}

// Safe to call after any move: it returns until the rule reports a win, and isWin keeps a second
// call from paying the same win again.
void UIGame::CheckAndShowWin() {
  if (isWin || !solitaireRule || !solitaireRule->CheckIsWin()) return;
  canAutoPlay_ = false;
  if (Node* button = mBtnAutoPlay.Get()) button->SetActive(false);
  if (Node* mask = mMask.Get()) mask->SetActive(true);
  isAutoPlay = false;
  const DataSetting* setting = DataSetting::Instance();
  const bool second = setting && setting->GetBgIndex() > 2;
  UIControl::PlayAudio(second ? "g_victory2" : "g_victory");
  if (Node* victory = (second ? mVictory2 : mVictory).Get()) victory->SetActive(true);
  handleAutoPlay.Stop();
  StopTimeCountDown();
  // A restored game's counters can be as large as its record held.
  for (const int counter : {moveNum, timeNum}) {
    // Moves and seconds each earn their own bonus. 120 moves give 3000 - 1200 = 1800 and 250
    // seconds give 500, so 2300 in all; from 300 upwards a counter earns nothing, and it never
    // costs points.
    const int bonus = engine::SaturatingSub(WinBonus, engine::SaturatingMul(10, counter));
    if (bonus > 0) scoreNum = engine::SaturatingAdd(scoreNum, bonus);
  }
  ShowScore();
  // Everything the win records lands in one commit: a crash never pays a win without counting
  // it, nor leaves the won game saved to be won again.
  RecordStore::Batch batch;
  if (GameStatistics* statistics = GameStatistics::Get()) {
    statistics->WinBattle(isDraw3Card, scoreNum, moveNum, timeNum);
    const engine::Clock* clock = engine::Services::Current().clock;
    const engine::DateTime today = clock ? clock->Now() : engine::DateTime{};
    // The last argument is true for draw-one games, the reverse of the first argument of WinBattle
    // above.
    statistics->SetDataScoreSave(today.year, today.month, today.day, scoreNum, !isDraw3Card);
  }
  if (DataGamePlaying* playing = DataGamePlaying::Instance()) playing->ClearSavedCardList();
  // Set before the links and onWin run, so a handler that leads back here stops at the first test.
  // It also ends the AutoPlay loop.
  isWin = true;
  const UIControl* control = UIControl::gUIControl.Get();
  if (control && control->gameMode == Define::GameMode::daily) {
    SendWinDailytGameLog(links.selectMonth ? links.selectMonth() : 1, links.selectDay ? links.selectDay() : 1);
    if (links.dailyWin) links.dailyWin(scoreNum);
  }
  if (links.setCoin) links.setCoin(10);
  // Committed before the hand-off and onWin, so whatever listens there finds the win already
  // stored.
  batch.Commit();
  handleWin_ = StartRoutine(WinHandOff());
  onWin.Invoke();
}

// Opens the win flow first and drops the mask afterwards, without a wait in between. Both victory
// views are hidden without asking which one was shown.
engine::Routine UIGame::WinHandOff() {
  co_await engine::WaitSeconds{WinDialogDelay};
  if (links.openWinFlow) links.openWinFlow();
  if (Node* victory = mVictory.Get()) victory->SetActive(false);
  if (Node* victory = mVictory2.Get()) victory->SetActive(false);
  if (Node* mask = mMask.Get()) mask->SetActive(false);
}

void UIGame::SetGameEnd() {
  isPlayingGame = false;
  // Has to come before ClearData, which clears the rule's table and would leave no cards to take
  // off.
  if (solitaireRule) solitaireRule->DisappearCard();
  if (engine::TweenAnimation* anim = animPlayBottom.Get()) anim->PlayForward();
  ClearData();
}

// Moves the piles to the anchors of the chosen hand, refreshes them there, and then leaves only
// that set of anchors active. Without settings the right-hand layout is used.
void UIGame::RefreshHandType() {
  if (!solitaireRule) return;
  const DataSetting* setting = DataSetting::Instance();
  const bool left = setting && setting->GetIsLeftHand();
  const std::vector<Node*>& wins = left ? winSlotParentLeft : winSlotParent;
  for (size_t i = 0; i < solitaireRule->winSlot.size() && i < wins.size(); ++i) {
    solitaireRule->winSlot[i]->SetParent(wins[i]);
    solitaireRule->winSlot[i]->SetParticleParent(wins[i], static_cast<int>(i));
  }
  solitaireRule->deckSlot->SetParent(left ? deckSlotParentLeft : deckSlotParent);
  solitaireRule->drawSlot->SetParent(left ? drawSlotParentLeft : drawSlotParent);
  solitaireRule->drawSlot->SetRefresh();
  solitaireRule->drawSlot->SetRefreshPos();
  solitaireRule->deckSlot->SetRefresh();
  for (UIWinSlot* slot : solitaireRule->winSlot) slot->SetRefresh();
  auto activate = [](const std::vector<Node*>& anchors, Node* deck, Node* draw, bool on) {
    for (Node* anchor : anchors)
      if (anchor) anchor->SetActive(on);
    if (deck) deck->SetActive(on);
    if (draw) draw->SetActive(on);
  };
  activate(winSlotParent, deckSlotParent, drawSlotParent, !left);
  activate(winSlotParentLeft, deckSlotParentLeft, drawSlotParentLeft, left);
}

// Without the link the count is 0, so BtnMagicWand takes the path that offers more wands.
int UIGame::MagicWandNum() const { return links.getMagicWandNum ? links.getMagicWandNum() : 0; }

void UIGame::RefreshMagicWandTip() {
  const int wands = MagicWandNum();
  if (Node* tip = mMagicWandTipNormal.Get()) tip->SetActive(wands > 0);
  if (Node* tip = mMagicWandTipAdd.Get()) tip->SetActive(wands <= 0);
  if (engine::Text* text = textMagicWand.Get()) text->SetText(std::to_string(wands));
}

void UIGame::RefreshModeText() {
  const UIControl* control = UIControl::gUIControl.Get();
  const bool daily = control && control->gameMode == Define::GameMode::daily;
  const DataSetting* setting = DataSetting::Instance();
  const std::string key = daily ? "DAILY" : "CLASSIC";
  if (engine::Text* text = textModeName.Get()) text->SetText(setting ? setting->GetTextByKey(key) : key);
}

void UIGame::SetBottomUp() {
  if (!bottomIsDown) return;
  for (const engine::Ref<engine::TweenAnimation>& anim : animsBottom)
    if (anim) anim->PlayBackwards();
  bottomIsDown = false;
}

// Forward runs from the resting place to the hidden one, as PrepareWandAndBar set them, and
// backwards brings the bar up again.
void UIGame::BtnSetBottomUpDown() {
  for (const engine::Ref<engine::TweenAnimation>& anim : animsBottom) {
    if (!anim) continue;
    if (bottomIsDown) {
      anim->PlayBackwards();
    } else {
      anim->PlayForward();
    }
  }
  // Flipped once after the loop, so every slide goes the same way. The sprite below then shows
  // what the next press will do: a hidden bar gets the up picture.
  bottomIsDown = !bottomIsDown;
  if (auto* image = ComponentAt<engine::Image>(node(), "Bottom/BtnSetBottomUpDown").Get())
    image->SetSprite(bottomIsDown ? "UI/Game/BtnBottomUp" : "UI/Game/BtnBottomDown");
}

void UIGame::MoveTableAni(bool isForward) {
  if (tableParent) engine::Tween::LocalMoveX(tableParent, isForward ? 1000.0f : 0.0f, 0.3f);
}

void UIGame::ShowDaily() {
  if (links.jumpDaily) links.jumpDaily();
}

void UIGame::BtnShowTipGame() {
  PauseTimeCountDown();
  if (UIControl* control = UIControl::gUIControl.Get()) {
    control->ShowTipGame(true);
    return;
  }
  // Without a root controller the menu is opened directly, on the float layer if there is one and
  // otherwise under this screen's parent.
  Node* layer = engine() ? engine()->Find("CanvasFloat") : nullptr;
  UITipGame::Open(layer ? layer : node()->parent());
}

void UIGame::BtnSeavale() {
  PauseTimeCountDown();
  GameAnalytics::Send(Define::UMENG_CLICK_MENU_BUTTON, "Seavale");
  if (links.unlockSeavale) links.unlockSeavale();
  if (links.jumpSeavale) links.jumpSeavale();
}

void UIGame::BtnTheme() {
  PauseTimeCountDown();
  GameAnalytics::Send(Define::UMENG_CLICK_MENU_BUTTON, "Theme");
  if (links.jumpTheme) links.jumpTheme();
}

void UIGame::BtnOption() {
  PauseTimeCountDown();
  if (links.openOption) links.openOption();
}

void UIGame::BtnResetDeckCard() {
  engine::Log::Info("BtnResetDeckCard");
  if (!canClick || !isPlayingGame || !solitaireRule) return;
  // A stock that still has cards must be drawn first, and with both piles empty there is nothing
  // to turn over.
  if (!solitaireRule->deckSlot->cardList.empty() || solitaireRule->drawSlot->cardList.empty()) return;
  UIControl::PlayAudio("se_resetdeckcard");
  solitaireRule->ResetDeckCard();
}

// Pop takes the move out of the history before it is checked, so each refusal below has to push it
// back, or that step would be lost for good.
void UIGame::BtnUndo() {
  if (!isPlayingGame || !solitaireRule) return;
  DataMoveHistory* history = DataMoveHistory::Instance();
  if (!history) return;
  std::shared_ptr<Move> move = history->Pop();
  if (!move) return;
  // A move that may not be undone stays; the button is greyed while it is the newest.
  if (!move->canUndo) {
    history->moveList.push_back(move);
    return;
  }
  if (solitaireRule->GetSlotState(move->to) != UISlot::SlotState::none ||
      solitaireRule->GetSlotState(move->from) != UISlot::SlotState::none) {
    history->moveList.push_back(move);
    engine::Log::Info("slot is playing animation");
    return;
  }
  AddScore(-move->score, true);
  AddMove(-1);
  solitaireRule->Undo(*move);
  std::shared_ptr<Move> newest = history->Peek();
  // Looks at the move that is now the newest; an empty history gives null and greys the button.
  SetUndoBtnCanClick(newest && newest->canUndo);
  // Taking a move back can undo the position that made auto-complete possible, so the offer is
  // checked again.
  CheckForAutoPlay();
}

void UIGame::BtnHint() {
  if (!canHint || !isPlayingGame || !solitaireRule) return;
  PauseTimeCountDown();
  // The solver's line comes first; the rule's own hint is used only when there is no solver or it
  // has nothing to show.
  if (SolverAtTable* solver = solverAtTable.Get(); solver && solver->HintAlongLine()) return;
  solitaireRule->Hint();
}

void UIGame::BtnMagicWand() {
  if (!isPlayingGame || !solitaireRule) return;
  if (MagicWandNum() <= 0) {
    if (links.openAddProp) links.openAddProp();
    return;
  }
  UICard* card = solitaireRule->GetMagicWandCard();
  if (!card) {
    // The flag keeps a second press from starting another notice over the one still fading. No
    // wand has been spent at this point.
    if (!isShowingMagicFail) StartRoutine(MagicWandFail());
    return;
  }
  if (Node* mask = mMask.Get()) mask->SetActive(true);
  // A change of -1, not a new total. It is made only once a fitting card is found, and the tip is
  // refreshed afterwards to read the new count.
  if (links.setMagicWandNum) links.setMagicWandNum(-1);
  RefreshMagicWandTip();
  engine::Log::Info("magic wand animation");
  StartRoutine(MagicWandAni(engine::Ref<UICard>(card)));
}

// Takes about 2.2 s with a full wand view: 0.9 s for the flight with a short margin, 0.8 s for the
// stick to tilt and return, and 0.5 s for the card. The card comes as a reference because it can
// vanish during the waits.
engine::Routine UIGame::MagicWandAni(engine::Ref<UICard> card) {
  Node* wand = mMagicWand.Get();
  Node* stick = wand ? wand->GetChild(0) : nullptr;
  Node* particle = wand && wand->ChildCount() > 1 ? wand->GetChild(1) : nullptr;
  if (wand && card) {
    wand->SetActive(true);
    wand->SetAsLastSibling();
    engine::Tween::Move(wand, card->node()->worldPosition(), kWandFlyTime);
    co_await engine::WaitSeconds{kWandFlyTime + 0.1f};
    if (stick) {
      engine::Tween::Rotate(stick, {0, 0, 30}, 0.5f);
      co_await engine::WaitSeconds{0.5f};
      engine::Tween::Rotate(stick, {0, 0, 0}, 0.3f);
      co_await engine::WaitSeconds{0.3f};
    }
    if (particle) particle->SetActive(true);
  }
  // The card may have left the table meanwhile (a new deal); then there is nothing to play.
  if (UICard* target = card.Get(); target && isPlayingGame && solitaireRule) solitaireRule->PlayMagicWandAni(target);
  co_await engine::WaitSeconds{0.5f};
  if (wand) {
    wand->SetLocalPosition(wandHome_);
    if (stick) stick->SetLocalEulerAngles({0, 0, 0});
    if (particle) particle->SetActive(false);
    wand->SetActive(false);
  }
  if (Node* mask = mMask.Get()) mask->SetActive(false);
}

engine::Routine UIGame::MagicWandFail() {
  Node* notice = mMagicWandFail.Get();
  // Leaves before the flag is set, so a screen without the notice does not block later attempts.
  if (!notice) co_return;
  isShowingMagicFail = true;
  std::vector<engine::Graphic*> parts;
  if (auto* bg = notice->GetComponent<engine::Image>()) parts.push_back(bg);
  for (engine::Text* text : notice->GetComponentsInChildren<engine::Text>(true)) parts.push_back(text);
  // Made transparent before the notice is activated, so it does not flash at full strength ahead
  // of its fade-in.
  for (engine::Graphic* part : parts) part->SetAlpha(0);
  notice->SetLocalPosition({0, 0, 0});
  notice->SetActive(true);
  notice->SetAsLastSibling();
  for (engine::Graphic* part : parts) engine::Tween::Fade(part, 1, kFailFade);
  engine::Tween::LocalMoveY(notice, kFailRiseY, kFailRise);
  co_await engine::WaitSeconds{kFailFade + kFailHold};
  for (engine::Graphic* part : parts) engine::Tween::Fade(part, 0, kFailFade);
  co_await engine::WaitSeconds{kFailRise - kFailFade - kFailHold};
  notice->SetActive(false);
  isShowingMagicFail = false;
}

void UIGame::BtnAutoPlay() {
  if (!isPlayingGame || isAutoPlay || isWin || !solitaireRule) return;
  if (Node* mask = mMask.Get()) mask->SetActive(true);
  if (Node* button = mBtnAutoPlay.Get()) button->SetActive(false);
  isAutoPlay = true;
  // Saved before AutoPlay sorts the stock, so the record holds the table as the player left it.
  solitaireRule->SaveCardList();
  handleAutoPlay = StartRoutine(AutoPlay());
}

// Tries one move per frame, and only while canClick says that no card is moving. isWin is tested
// again after the wait because the win can arrive during it. ClearData can also end the loop
// through the handle.
engine::Routine UIGame::AutoPlay() {
  solitaireRule->SortDeckCardList();
  while (!isWin) {
    co_await engine::EndOfFrame{};
    if (canClick && !isWin) solitaireRule->AutoPlayOneMove();
  }
}

// The month goes into the event name and the day into its value: 7 March adds "03" to the name and
// sends "07 day start".
void UIGame::SendStartDailyGameLog(int month, int day) {
  engine::Log::Info("SendStartDailyGameLog start level: month " + TwoDigits(month) + " day " + TwoDigits(day));
  GameAnalytics::Send(Define::UMENG_DAILY_RECORD + TwoDigits(month), TwoDigits(day) + " day start");
}

// Uses the same event name as the start report, so the two for one date differ only in the ending
// of the value.
void UIGame::SendWinDailytGameLog(int month, int day) {
  engine::Log::Info("SendWinDailytGameLog start level: month " + TwoDigits(month) + " day " + TwoDigits(day));
  GameAnalytics::Send(Define::UMENG_DAILY_RECORD + TwoDigits(month), TwoDigits(day) + " day win");
}
