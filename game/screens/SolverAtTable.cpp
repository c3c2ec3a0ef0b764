/*
 * Watches the game in play with a background solver and lets the player act on its verdicts. A
 * change of the move history starts one wait until the cards have settled; then Observe hands the
 * table to the watch, tagged with the number of moves made. Verdicts come back through OnVerdict,
 * which may show the dead-end notice with its rewind and new-game buttons. HintAlongLine and
 * ConfirmMove use the watch's answers only while that tag equals the history's count and no
 * observation is pending. The solver settings switch each feature, and with none of the three
 * solver features on the watch is stopped.
 */
#include "game/screens/SolverAtTable.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Waits.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiBuilder.h"
#include "game/framework/DialogParts.h"
#include "game/framework/UIButton.h"
#include "game/player/DataSolverSetting.h"
#include "game/screens/UIControl.h"
#include "game/screens/UIGame.h"
#include "game/screens/UITipGame.h"
#include "game/screens/UITipLosingMove.h"
#include "game/solitaire/DataMoveHistory.h"
#include "game/solitaire/DataSolitaireRule.h"
#include "game/solitaire/UISlot.h"

namespace ui = engine::ui;
using levelgen::Verdict;

namespace {

// The notice sits above the bottom bar, where the table rarely reaches, and leaves the rest of
// the table to the player.
constexpr float kBoxWidth = 680, kBoxHeight = 230, kBoxBottom = 190;
// The buttons are centred at -165 and 165 and reach 155 to either side, so they span -320 to -10
// and 10 to 320: a gap of 20 between them and 20 to each edge of the 680 wide box.
constexpr float kButtonWidth = 310, kButtonX = 165, kButtonY = -60;
constexpr engine::Color kInk = engine::Color::FromRgba(0xFFFFFFFF);
// A rewind gives up after this many frames without reaching its position (a pile that never
// comes to rest); the player's own undo still works.
constexpr int kRewindFrames = 60 * 30;

}  // namespace

void SolverAtTable::RegisterTemplates() {
  UITipLosingMove::RegisterTemplate();
  ui::RegisterTemplate(NoticePath, [] {
    return ui::Image("UISolverNotice")
        .Sprite("UI/Game/NoticeBg")
        .Anchor(0.5f, 0)
        .Pivot(0.5f, 0)
        .Pos(0, kBoxBottom)
        .Size(kBoxWidth, kBoxHeight)
        .Active(false)
        .Child(ui::Text("Text")
                   .Label(DialogParts::Term("SOLVER_DEAD_END", "This deal can't be won any more."))
                   .FontSize(30)
                   .Tint(kInk)
                   .Outline(engine::Color::Black(), 2)
                   .Align(engine::TextAlign::MiddleCenter)
                   .Wrap()
                   .Size(kBoxWidth - 40, 80)
                   .Pos(0, 55)
                   .RaycastTarget(false))
        .Child(DialogParts::Button("BtnRewind", DialogParts::Green,
                                   DialogParts::Term("SOLVER_REWIND", "Undo to the last winnable position"),
                                   kButtonWidth)
                   .Pos(-kButtonX, kButtonY))
        .Child(DialogParts::Button("BtnNewGame", DialogParts::Blue, DialogParts::Term("SOLVER_NEW_GAME", "New game"),
                                   kButtonWidth)
                   .Pos(kButtonX, kButtonY));
  });
}

// Sets up the watch before the subscriptions, because their handlers and the closing ApplySwitches
// use it. Handlers hold a Ref and do nothing once the component is gone.
void SolverAtTable::Awake() {
  game_ = node()->GetComponent<UIGame>();
  watch_ = std::make_unique<TableWatch>();
  engine::Ref<SolverAtTable> self(this);
  verdictToken_ = watch_->onVerdict.Add([self](Verdict verdict) {
    if (SolverAtTable* at = self.Get()) at->OnVerdict(verdict);
  });
  if (engine::Node* notice = engine::Resources::Instantiate(NoticePath, node())) {
    notice->SetActive(false);
    notice_ = notice;
    rewindButton_ = notice->Find("BtnRewind");
    // A button missing from the template is skipped, and the rest of the notice still works.
    auto wire = [&](const char* name, void (SolverAtTable::*action)()) {
      engine::Node* button = notice->Find(name);
      UIButton* click = button ? button->GetComponent<UIButton>() : nullptr;
      if (click)
        click->onClick.Add([self, action] {
          if (SolverAtTable* at = self.Get()) (at->*action)();
        });
    };
    wire("BtnRewind", &SolverAtTable::BtnRewind);
    wire("BtnNewGame", &SolverAtTable::BtnNewGame);
  }
  if (DataMoveHistory* history = DataMoveHistory::Instance())
    historyToken_ = history->onChange.Add([self] {
      if (SolverAtTable* at = self.Get()) at->TableChanged();
    });
  if (DataSolverSetting* setting = DataSolverSetting::Instance())
    settingToken_ = setting->onChange.Add([self] {
      if (SolverAtTable* at = self.Get()) at->ApplySwitches();
    });
  // Applies the stored settings once by hand, since onChange reports only later changes.
  ApplySwitches();
}

// The history and the settings are shared objects that can outlive this component, so its handlers
// are taken off their lists.
void SolverAtTable::OnDestroy() {
  if (DataMoveHistory* history = DataMoveHistory::Instance()) history->onChange.Remove(historyToken_);
  if (DataSolverSetting* setting = DataSolverSetting::Instance()) setting->onChange.Remove(settingToken_);
  // The worker ends here, not when the scene's last object goes.
  watch_.reset();
}

// The four-colour setting is left out because it changes the look of the cards and needs no
// solver.
bool SolverAtTable::WatchWanted() {
  const DataSolverSetting* setting = DataSolverSetting::Instance();
  return setting && (setting->GetDeadEndNotice() || setting->GetWarnLosingMove() || setting->GetLineHints());
}

// Runs for a change of any setting, so each step compares with the present state and does nothing
// when its own switch is unchanged.
void SolverAtTable::ApplySwitches() {
  const DataSolverSetting* setting = DataSolverSetting::Instance();
  // A switch turned on wants the table's position decided now, not at the next move.
  if (watch_ && WatchWanted() && watch_->Depth() < 0) TableChanged();
  if (watch_) watch_->SetCheckMoves(setting && setting->GetWarnLosingMove());
  if (!setting || !setting->GetDeadEndNotice()) ShowNotice(false);
  // The cards on the table change their fronts at once.
  const bool fourColour = setting && setting->GetFourColourSuits();
  // Remembering the last value spares the table a new set of card fronts when another switch was
  // flipped.
  if (fourColour != fourColour_) {
    fourColour_ = fourColour;
    if (DataSolitaireRule* rule = game_ ? game_->GetRule() : nullptr) rule->SetCardFrontSkin();
  }
}

void SolverAtTable::TableChanged() {
  // Several history changes before the table settles share one waiting routine, which reads the
  // final position. An inactive table starts none.
  if (observePending_ || !node()->activeInHierarchy()) return;
  observePending_ = true;
  StartRoutine(ObserveWhenSettled());
}

engine::Routine SolverAtTable::ObserveWhenSettled() {
  // The move that changed the history finishes in this frame (its cards land, its new top
  // turns up); an undone draw's cards join the stock only when they arrive.
  co_await engine::EndOfFrame{};
  while (!Settled()) co_await engine::NextFrame{};
  // Cleared before observing, so a change from here on starts a wait of its own. While it is set,
  // hints and warnings from the solver are held back.
  observePending_ = false;
  Observe();
}

// Unsettled while undone cards are still on their way or a slot is being dragged, since the piles
// would then give a position that isn't the real one. Without a rule it says true, which ends the
// wait and lets Observe stop the watch.
bool SolverAtTable::Settled() const {
  const DataSolitaireRule* rule = game_ ? game_->GetRule() : nullptr;
  if (!rule) return true;
  if (!rule->ReturningCards().empty()) return false;
  for (const UISlot* slot : rule->AllSlots())
    if (slot && slot->slotState == UISlot::SlotState::drag) return false;
  return true;
}

void SolverAtTable::Observe() {
  const DataSolitaireRule* rule = game_ ? game_->GetRule() : nullptr;
  const DataMoveHistory* history = DataMoveHistory::Instance();
  // A finished, automatic or unwatched game has nothing left to decide, so the solver is stopped
  // and an old notice doesn't stay up.
  if (!rule || !history || !game_->isPlayingGame || game_->isWin || game_->isAutoPlay || !WatchWanted()) {
    watch_->Stop();
    ShowNotice(false);
    return;
  }
  // The move count is the position's depth; the rewind and the checks in HintAlongLine and
  // ConfirmMove refer to it.
  watch_->Observe(rule->RuleTable(), history->Count(), game_->isDraw3Card);
  // An undecided position takes the notice down too; OnVerdict brings it back if that one turns
  // out lost.
  if (watch_->Current() != Verdict::lost) ShowNotice(false);
}

void SolverAtTable::OnVerdict(Verdict verdict) {
  // During a rewind the positions passed through may be lost ones, and the notice would pop up
  // over the undoing.
  if (verdict != Verdict::lost || rewinding_) return;
  engine::Log::Info("SolverAtTable: the deal can no longer be won");
  const DataSolverSetting* setting = DataSolverSetting::Instance();
  if (setting && setting->GetDeadEndNotice()) ShowNotice(true);
}

bool SolverAtTable::NoticeShown() const {
  const engine::Node* notice = notice_.Get();
  return notice && notice->activeSelf();
}

void SolverAtTable::ShowNotice(bool show) {
  engine::Node* notice = notice_.Get();
  // Because a repeated call returns here, the rewind button is decided once, at the moment the
  // notice appears.
  if (!notice || notice->activeSelf() == show) return;
  if (show) {
    // Offered only when there is a winnable position to go back to.
    if (engine::Node* rewind = rewindButton_.Get()) rewind->SetActive(watch_->LastWinnable(UndoFloor()) >= 0);
    notice->SetAsLastSibling();
  }
  notice->SetActive(show);
}

// The lowest depth undo can reach, just after the newest move that can't be undone. With five
// moves of which moves[2] is fixed, the scan from the end returns 3; with no fixed move it returns
// 0.
int SolverAtTable::UndoFloor() const {
  const DataMoveHistory* history = DataMoveHistory::Instance();
  if (!history) return 0;
  const auto& moves = history->Get();
  for (size_t i = moves.size(); i-- > 0;)
    if (!moves[i]->canUndo) return static_cast<int>(i + 1);
  return 0;
}

void SolverAtTable::BtnRewind() {
  // Asked again at the press instead of remembered from the showing; a negative depth means no
  // winnable position is within reach.
  const int depth = watch_->LastWinnable(UndoFloor());
  if (depth < 0 || rewinding_) return;
  engine::Log::Info("SolverAtTable: undoing to move " + std::to_string(depth));
  ShowNotice(false);
  StartRoutine(Rewind(depth));
}

// Goes back to depth through the normal undo, one frame per turn: from 12 moves to depth 9 the
// loop runs until three moves are gone. It also ends when the game stops or after 1800 frames,
// half a minute at 60 a second.
engine::Routine SolverAtTable::Rewind(int depth) {
  rewinding_ = true;
  const DataMoveHistory* history = DataMoveHistory::Instance();
  // One undo at a time, each once the last has come to rest, exactly as the undo button does.
  for (int frame = 0; history && game_->isPlayingGame && history->Count() > depth && frame < kRewindFrames; ++frame) {
    const DataSolitaireRule* rule = game_->GetRule();
    const std::shared_ptr<Move> newest = history->Peek();
    if (!newest || !newest->canUndo) break;
    // Both piles of the newest move must be at rest. A busy frame undoes nothing but still counts
    // towards the limit.
    const bool idle = rule && rule->ReturningCards().empty() &&
                      rule->GetSlotState(newest->from) == UISlot::SlotState::none &&
                      rule->GetSlotState(newest->to) == UISlot::SlotState::none;
    if (idle && game_->canClick) game_->BtnUndo();
    co_await engine::NextFrame{};
  }
  // Each way out of the loop passes here; left set, the flag would block later rewinds, notices
  // and warnings.
  rewinding_ = false;
}

void SolverAtTable::BtnNewGame() {
  ShowNotice(false);
  UITipGame::GiveUpDeal();
  UITipGame::DealNormal();
}

// Shows the first move of the solver's winning line; false means that no hint was shown.
bool SolverAtTable::HintAlongLine() {
  const DataSolverSetting* setting = DataSolverSetting::Instance();
  const DataMoveHistory* history = DataMoveHistory::Instance();
  DataSolitaireRule* rule = game_ ? game_->GetRule() : nullptr;
  if (!setting || !setting->GetLineHints() || !history || !rule || observePending_) return false;
  const std::vector<levelgen::CertMove>* line = watch_->Line();
  // A line found for another depth starts from a different table, and its first move might not
  // even be possible here.
  if (!line || line->empty() || watch_->Depth() != history->Count()) return false;
  const levelgen::CertMove& next = line->front();
  rule->HintMove(next.from, next.to, next.count);
  return true;
}

// True tells the caller to make the move itself; false means it must not, as play has gone to the
// warning dialog. Whenever the solver has no current answer the move is allowed.
bool SolverAtTable::ConfirmMove(int from, int to, int count, std::function<void()> play) {
  const DataSolverSetting* setting = DataSolverSetting::Instance();
  const DataMoveHistory* history = DataMoveHistory::Instance();
  if (!setting || !setting->GetWarnLosingMove() || !history || observePending_ || rewinding_) return true;
  // Only a move proven to lose is held up; an undecided one passes.
  if (watch_->Depth() != history->Count() || watch_->After({from, to, count}) != Verdict::lost) return true;
  UIControl* control = UIControl::gUIControl.Get();
  // Without a controller nobody could ask the player, so the move goes ahead.
  if (!control) return true;
  engine::Log::Info("SolverAtTable: asking before a move that loses the deal");
  control->OpenDialog(warning_, true, [&play](UITipLosingMove& tip) { tip.play = std::move(play); });
  // A warning already open keeps its own move; this one is not made.
  return false;
}
