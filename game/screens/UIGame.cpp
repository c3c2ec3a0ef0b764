#include "game/screens/UIGame.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiBuilder.h"
#include "game/player/DataSetting.h"
#include "game/screens/UIControl.h"
#include "game/screens/UIHintBox.h"
#include "game/solitaire/DataGamePlaying.h"
#include "game/solitaire/DataMoveHistory.h"
#include "game/solitaire/DataSolitaireRule.h"
#include "game/solitaire/Define.h"
#include "game/solitaire/UICard.h"
#include "game/solitaire/UIDeckSlot.h"
#include "game/solitaire/UIDrawSlot.h"
#include "game/solitaire/UIPlaySlot.h"
#include "game/solitaire/UIPokerDown.h"
#include "game/solitaire/UIWinSlot.h"

using engine::Node;

namespace {

// Pile anchors of the right-hand layout, in design units from the table's centre.
constexpr float kTopRowY = 420;
constexpr float kTableauY = 250;
constexpr float kColumnX0 = -300;
constexpr float kColumnStep = 100;

engine::ui::NodeSpec Anchor(const std::string& name, float x, float y) {
  return engine::ui::Panel(name).Size(UICard::Width, UICard::Height).Pos(x, y);
}

engine::ui::NodeSpec Counter(const std::string& name, float x, const std::string& text) {
  return engine::ui::Text(name).Size(200, 50).Pos(x, 590).Label(text).FontSize(30);
}

}  // namespace

UIGame::UIGame() = default;
UIGame::~UIGame() = default;

void UIGame::RegisterTemplates() {
  UICard::RegisterTemplate();
  UIHintBox::RegisterTemplate();
  UIPokerDown::RegisterTemplates();
  namespace ui = engine::ui;
  ui::RegisterTemplate(TemplatePath, [] {
    ui::NodeSpec table = ui::Panel("Table").Stretch();
    table.Child(Anchor("DeckSlot", kColumnX0 + 6 * kColumnStep, kTopRowY));
    table.Child(Anchor("DrawSlot", kColumnX0 + 4.8f * kColumnStep, kTopRowY));
    for (int i = 0; i < 4; ++i)
      table.Child(Anchor("WinSlot" + std::to_string(i + 1), kColumnX0 + static_cast<float>(i) * kColumnStep, kTopRowY));
    for (int i = 0; i < 7; ++i)
      table.Child(Anchor("PlaySlot" + std::to_string(i + 1), kColumnX0 + static_cast<float>(i) * kColumnStep, kTableauY));
    return ui::Panel("UIGame")
        .Stretch()
        .Child(std::move(table))
        .Child(Counter("TextScore", -220, "0"))
        .Child(Counter("TextTime", 0, "00:00"))
        .Child(Counter("TextMove", 220, "0"))
        .Child(ui::Button("BtnUndo")
                   .Size(110, 110)
                   .Pos(0, -570)
                   .Alpha(0)
                   .OnClick([] {
                     if (UIGame* game = UIGame::gInstance.Get()) game->BtnUndo();
                   })
                   .Child(ui::Image("UndoIcon").Sprite("UI/Game/BtnUndo").Size(100, 100).RaycastTarget(false))
                   .Child(ui::Image("UndoIconGray").Sprite("UI/Game/BtnUndoGray").Size(100, 100).RaycastTarget(false)))
        .Child(ui::Button("BtnAutoPlay")
                   .Sprite("UI/Game/BtnAutoPlay")
                   .Size(220, 90)
                   .Pos(0, -440)
                   .Active(false)
                   .OnClick([] {
                     if (UIGame* game = UIGame::gInstance.Get()) game->BtnAutoPlay();
                   }))
        .Child(ui::Image("Mask").Stretch().Alpha(0).Active(false))
        .Add<UIGame>();
  });
}

UIGame* UIGame::Create(Node* parent) {
  Node* node = engine::Resources::Instantiate(TemplatePath, parent);
  return node ? node->GetComponent<UIGame>() : nullptr;
}

void UIGame::Awake() {
  gInstance = this;
  Node* root = node();
  tableParent = root->Find("Table");
  if (!tableParent) {
    engine::Log::Error("UIGame: the screen has no Table");
    return;
  }
  deckSlotParent = tableParent->Find("DeckSlot");
  drawSlotParent = tableParent->Find("DrawSlot");
  for (int i = 1; i <= 4; ++i) winSlotParent.push_back(tableParent->Find("WinSlot" + std::to_string(i)));
  for (int i = 1; i <= 7; ++i) playSlotParent.push_back(tableParent->Find("PlaySlot" + std::to_string(i)));
  if (Node* button = root->Find("BtnUndo")) {
    mBtnUndo = button->GetComponent<engine::Button>();
    mUndoIcon = button->Find("UndoIcon");
    mUndoIconGray = button->Find("UndoIconGray");
  }
  if (Node* text = root->Find("TextScore")) textScore = text->GetComponent<engine::Text>();
  if (Node* text = root->Find("TextTime")) textTime = text->GetComponent<engine::Text>();
  if (Node* text = root->Find("TextMove")) textMove = text->GetComponent<engine::Text>();
  mMask = root->Find("Mask");
  mBtnAutoPlay = root->Find("BtnAutoPlay");

  solitaireRule = std::make_unique<DataSolitaireRule>();
  solitaireRule->Init(tableParent);
  // Right-hand layout.
  solitaireRule->deckSlot->SetParent(deckSlotParent);
  solitaireRule->drawSlot->SetParent(drawSlotParent);
  for (size_t i = 0; i < solitaireRule->winSlot.size() && i < winSlotParent.size(); ++i) {
    solitaireRule->winSlot[i]->SetParent(winSlotParent[i]);
    solitaireRule->winSlot[i]->SetParticleParent(winSlotParent[i], static_cast<int>(i));
  }
  for (size_t i = 0; i < solitaireRule->playSlot.size() && i < playSlotParent.size(); ++i)
    solitaireRule->playSlot[i]->SetParent(playSlotParent[i]);
  SetUndoBtnCanClick(false);
  ShowScore();
  ShowMove();
  ShowTime();
}

void UIGame::OnDestroy() {
  if (gInstance.Get() == this) gInstance.Reset();
}

void UIGame::AddScore(int score, bool needtimes) {
  scoreNum += needtimes ? score * Define::ScoreTimes : score;
  ShowScore();
}

void UIGame::AddMove(int count) {
  moveNum += count;
  ShowMove();
}

std::string UIGame::FormatTime(int seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
  return text;
}

void UIGame::ShowScore() {
  if (engine::Text* text = textScore.Get()) text->SetText(std::to_string(scoreNum));
}

void UIGame::ShowMove() {
  if (engine::Text* text = textMove.Get()) text->SetText(std::to_string(moveNum));
}

void UIGame::ShowTime() {
  if (engine::Text* text = textTime.Get()) text->SetText(FormatTime(timeNum));
}

engine::Routine UIGame::TimeCount() {
  while (true) {
    co_await engine::WaitSeconds{1.0f};
    ++timeNum;
    ShowTime();
  }
}

void UIGame::StartTimeCountDown() {
  if (isCounting) return;
  handleTimeCount = StartRoutine(TimeCount());
  isCounting = handleTimeCount.IsRunning();
}

void UIGame::PauseTimeCountDown() {
  handleTimeCount.Stop();
  isCounting = false;
}

void UIGame::StopTimeCountDown() {
  handleTimeCount.Stop();
  handleTimeCount = {};
  isCounting = false;
}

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

bool UIGame::PlayLevel(int level, int chapter) {
  ClearData();
  if (DataSetting* setting = DataSetting::Instance()) isDraw3Card = setting->GetIsDraw3Card();
  // In play before the deal, so the piles record their face-up cards as they are dealt.
  isPlayingGame = true;
  isPlayingGame = solitaireRule && solitaireRule->Deal(level, chapter);
  return isPlayingGame;
}

bool UIGame::ReplayGame() {
  ClearData();
  const bool dealt = solitaireRule && solitaireRule->DealWithoutShuffle();
  if (!dealt) isPlayingGame = false;
  return dealt;
}

bool UIGame::RestoreSavedGame() {
  DataGamePlaying* playing = DataGamePlaying::Instance();
  if (!playing || !playing->HasSavedGame() || !solitaireRule) return false;
  ClearData();
  // In play first, so the piles record their face-up cards as they are rebuilt.
  isPlayingGame = true;
  if (!solitaireRule->SetSavedCards()) {
    solitaireRule->Clear();
    isPlayingGame = false;
  }
  CheckForAutoPlay();
  return isPlayingGame;
}

void UIGame::RestoreCounters(int moves, int seconds, int score, bool draw3) {
  AddMove(moves);
  timeNum = seconds;
  ShowTime();
  AddScore(score, false);
  isDraw3Card = draw3;
}

void UIGame::ClearData() {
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
  handleAutoPlay_.Stop();
  if (Node* button = mBtnAutoPlay.Get()) button->SetActive(false);
  if (Node* mask = mMask.Get()) mask->SetActive(false);
  SetUndoBtnCanClick(false);
  StopTimeCountDown();
  if (DataMoveHistory* history = DataMoveHistory::Instance()) history->Clear();
  if (solitaireRule) solitaireRule->Clear();
}

void UIGame::CheckForAutoPlay() {
  if (isAutoPlay || !solitaireRule) return;
  canAutoPlay_ = solitaireRule->CheckCanAutoPlay();
  if (Node* button = mBtnAutoPlay.Get()) button->SetActive(canAutoPlay_);
}

void UIGame::CheckAndShowWin() {
  if (isWin || !solitaireRule || !solitaireRule->CheckIsWin()) return;
  canAutoPlay_ = false;
  if (Node* button = mBtnAutoPlay.Get()) button->SetActive(false);
  if (Node* mask = mMask.Get()) mask->SetActive(true);
  isAutoPlay = false;
  const DataSetting* setting = DataSetting::Instance();
  UIControl::PlayAudio(setting && setting->GetBgIndex() > 2 ? "g_victory2" : "g_victory");
  handleAutoPlay_.Stop();
  StopTimeCountDown();
  if (WinBonus - 10 * moveNum > 0) scoreNum += WinBonus - 10 * moveNum;
  if (WinBonus - 10 * timeNum > 0) scoreNum += WinBonus - 10 * timeNum;
  ShowScore();
  if (DataGamePlaying* playing = DataGamePlaying::Instance()) playing->ClearSavedCardList();
  isWin = true;
  onWin.Invoke();
}

void UIGame::BtnResetDeckCard() {
  engine::Log::Info("BtnResetDeckCard");
  if (!canClick || !isPlayingGame || !solitaireRule) return;
  if (!solitaireRule->deckSlot->cardList.empty() || solitaireRule->drawSlot->cardList.empty()) return;
  UIControl::PlayAudio("se_resetdeckcard");
  solitaireRule->ResetDeckCard();
}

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
  SetUndoBtnCanClick(newest && newest->canUndo);
  CheckForAutoPlay();
}

void UIGame::BtnHint() {
  if (!canHint || !isPlayingGame || !solitaireRule) return;
  PauseTimeCountDown();
  solitaireRule->Hint();
}

void UIGame::BtnAutoPlay() {
  if (!isPlayingGame || isAutoPlay || isWin || !solitaireRule) return;
  if (Node* mask = mMask.Get()) mask->SetActive(true);
  if (Node* button = mBtnAutoPlay.Get()) button->SetActive(false);
  isAutoPlay = true;
  solitaireRule->SaveCardList();
  handleAutoPlay_ = StartRoutine(AutoPlay());
}

engine::Routine UIGame::AutoPlay() {
  solitaireRule->SortDeckCardList();
  while (!isWin) {
    co_await engine::NextFrame{};
    if (canClick && !isWin) solitaireRule->AutoPlayOneMove();
  }
}
