/*
 * Runs the solitaire table: it builds piles and cards, deals, saves and restores games, undoes
 * moves, shows hints and plays automatic steps. Decisions come from the klondike functions, which
 * see the table only as the snapshot RuleTable builds; their pile codes are turned back into slots
 * here and the cards are moved. Init has to run before a deal or restore, because the stock and
 * waste are used without a null check. Card lists mostly change at once while the flight is still
 * playing, and end callbacks do the rest.
 */
#include "game/solitaire/DataSolitaireRule.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "game/foundation/RecordStore.h"
#include "game/solitaire/DataMoveHistory.h"
#include "game/solitaire/CardCode.h"
#include "game/solitaire/DataGamePlaying.h"
#include "game/solitaire/DataLevelCsv.h"
#include "game/solitaire/Define.h"
#include "game/solitaire/UICard.h"
#include "game/solitaire/UIDeckSlot.h"
#include "game/solitaire/UIDrawSlot.h"
#include "game/solitaire/UIHintBox.h"
#include "game/solitaire/UIPlaySlot.h"
#include "game/solitaire/UIWinSlot.h"

using engine::Vec3;
using SlotState = UISlot::SlotState;

DataSolitaireRule::DataSolitaireRule(GameSession& session) : session_(session) {
  playNum = CardAnchor::TableauCount;
  cardNum = 5;
  suitNum = CardSuit::SuitCount;
  winNum = CardAnchor::FoundationCount;
  if (DataMoveHistory* history = DataMoveHistory::Instance()) {
    history_ = history;
    // The listener holds the session by reference, so the session must outlive it; the destructor
    // takes it off the event again.
    historyToken_ = history->onAdd.Add([&session](bool canUndo) { session.SetUndoBtnCanClick(canUndo); });
  }
}

DataSolitaireRule::~DataSolitaireRule() {
  if (DataMoveHistory* history = history_.Get()) history->onAdd.Remove(historyToken_);
}

void DataSolitaireRule::Init(engine::Node* table) {
  tableTrans = table;
  deckSlot = UISlot::Create<UIDeckSlot>();
  deckSlot->Init(CardAnchor::DECK_SLOT_UC, CardAnchor::DECK_SLOT_TYPE);
  deckSlot->rule = this;
  drawSlot = UISlot::Create<UIDrawSlot>();
  drawSlot->Init(CardAnchor::DRAW_SLOT_UC, CardAnchor::DRAW_SLOT_TYPE);
  drawSlot->rule = this;
  for (int i = 0; i < winNum; ++i) {
    UIWinSlot* slot = UISlot::Create<UIWinSlot>();
    slot->Init(CardAnchor::WinSlotUC(i), CardAnchor::WIN_SLOT_TYPE);
    slot->rule = this;
    winSlot.push_back(slot);
  }
  for (int i = 0; i < playNum; ++i) {
    UIPlaySlot* slot = UISlot::Create<UIPlaySlot>();
    slot->Init(CardAnchor::PlaySlotUC(i), CardAnchor::PLAY_SLOT_TYPE);
    slot->rule = this;
    playSlot.push_back(slot);
  }
  // Suit by suit, ace to king, this gives codes 0 to 51: the last card is (4 - 1) * 13 + 12 = 51.
  for (int suit = 1; suit <= suitNum; ++suit) {
    for (int rank = 1; rank <= Define::RankCount; ++rank) {
      UICard* card = UICard::Create(table);
      // A card that cannot be created is left out, and Deal then refuses because allCards is not a
      // whole deck.
      if (!card) continue;
      card->session = &session_;
      card->SetData(CardSuit::ToCode(suit, rank), suit, rank);
      allCards.push_back(card);
    }
  }
}

// Nothing is random here: the cards are put in the order of the chosen table line. Daily mode is
// tested first and ignores the chapter. Daily and easy levels are 0-based, chapter levels 1-based.
// A code without a card is skipped, which leaves the result short and makes Deal refuse.
std::vector<UICard*> DataSolitaireRule::Suffle(const std::vector<UICard*>& list, int level, int chapter) {
  DataLevelCsv* levels = DataLevelCsv::Instance();
  std::vector<int> line;
  if (levels) {
    if (session_.GetGameMode() == Define::GameMode::daily) {
      line = levels->GetDailyLevelData(level);
    } else if (chapter == 4) {
      line = levels->GetEasyLevelData(level);
    } else {
      line = levels->GetLevelData(level, chapter);
    }
  }
  std::vector<UICard*> result;
  for (int code : line) {
    if (result.size() == Define::CardCount) break;
    for (UICard* card : list) {
      if (card->uc == code) {
        result.push_back(card);
        break;
      }
    }
  }
  return result;
}

bool DataSolitaireRule::Deal(int level, int chapter) {
  // Only a whole deck is ever dealt: a missing or broken line leaves the table empty.
  std::vector<UICard*> order = Suffle(allCards, level, chapter);
  // Up to here neither the table nor the record has changed, so a refused deal leaves both as they
  // were. The piles are not emptied by this method; Clear has to come first when a game is on the
  // table.
  if (order.size() != Define::CardCount || allCards.size() != Define::CardCount) {
    engine::Log::Warning("Deal skipped: no deal for chapter " + std::to_string(chapter) + " level " +
                         std::to_string(level));
    return false;
  }
  DataLevelCsv* levels = DataLevelCsv::Instance();
  const int beginline = levels ? levels->GetBeginLine(chapter) : 0;
  if (DataGamePlaying* playing = DataGamePlaying::Instance()) playing->SetLastGameIndex(chapter, level, beginline);
  session_.PlayAudio("se_newdeal");
  // From here allCards is in deal order, which DealEntry and the stock split below index into.
  // Lookups elsewhere go by card code and do not depend on the order.
  allCards = std::move(order);

  const Vec3 stock = deckSlot->GetPosition();
  for (UICard* card : allCards) {
    card->SetPosition(stock);
    card->SetCardActive(true);
    card->Flip(false, false);
    card->SetBeginCardScale();
  }
  // The third pile (k = 2) takes entries 3, 4 and 5, as DealEntry(2, 0) is 2 * 3 / 2 = 3.
  for (int k = 0; k < playNum; ++k)
    for (int i = 0; i <= k; ++i) playSlot[k]->AddCard(allCards[CardAnchor::DealEntry(k, i)]);

  // Row by row; each row's first card starts together with the last card of the row above.
  int n = 0;
  for (int r = 0; r < RowCount; ++r) {
    for (UIPlaySlot* pile : playSlot) {
      // Pile k has k + 1 cards, so the left piles drop out as the rows go down.
      if (pile->Count() <= r) continue;
      UICard* card = pile->cardList[r];
      const Vec3 anchor = pile->GetPosition();
      card->Move(Vec3{anchor.x, anchor.y - pile->unflipCardSpace * static_cast<float>(r), 0}, DealMoveTime,
                 static_cast<float>(n) * DealStagger, {}, [card] { card->SetToLast(); });
      ++n;
    }
    // Row 0 uses steps 0 to 6 and leaves n at 7; stepping back lets row 1 start at 6 and end at
    // 11.
    --n;
  }
  // With seven rows n ends at 21, the step of the last card dealt, so the top cards turn over only
  // once that card has landed.
  const float flipDelay = static_cast<float>(n) * DealStagger + DealMoveTime;
  for (UIPlaySlot* pile : playSlot) {
    if (UICard* top = pile->Peek()) top->Flip(true, true, 0.1f, flipDelay);
    pile->RecordOpenCard();
  }
  // The first 28 entries went to the tableau; the other 24 become the stock.
  deckSlot->AddCards(std::vector<UICard*>(allCards.begin() + CardAnchor::TableauDealCount, allCards.end()));
  deckSlot->SetRefresh();
  return true;
}

bool DataSolitaireRule::DealWithoutShuffle() {
  DataGamePlaying* playing = DataGamePlaying::Instance();
  DataLevelCsv* levels = DataLevelCsv::Instance();
  if (!playing || !levels) return false;
  const DataGamePlayingSave& save = playing->GetDataGamePlayingSave();
  const int chapter = save.LastChapter;
  int level = save.LastLevel;
  const bool daily = session_.GetGameMode() == Define::GameMode::daily;
  if (!daily && chapter != 4) {
    // With the same begin line the saved level still counts from the same start. Otherwise the
    // window has moved, and the deal is looked up as the entry InitData appended behind the 200
    // window lines. Daily and easy deals skip this, since their tables are kept whole and the
    // level is a fixed index.
    if (save.LastBeginLine == levels->GetBeginLine(chapter)) {
      engine::Log::Info("match last begin line");
    } else {
      engine::Log::Info("no match last begin line");
      level = DataLevelCsv::WindowSize + 1;
    }
  }
  engine::Log::Info("chapter= " + std::to_string(chapter) + " level= " + std::to_string(level));
  return Deal(level, chapter);
}

void DataSolitaireRule::Clear() {
  // Emptied before the animations are stopped, so an undo callback that still runs finds its cards
  // gone and does not put them on the stock.
  returning_.clear();
  for (UICard* card : allCards) {
    card->StopAnimations();
    card->SetPosition(UICard::OffTable);
    card->Flip(false, false);
  }
  for (UISlot* slot : AllSlots()) {
    slot->slotState = SlotState::none;
    slot->cardList.clear();
    // The move controller keeps a card list of its own, which would otherwise still name cards of
    // the old game.
    slot->moveCtrl->cardList.clear();
  }
  // RuleTable and CheckCanAutoPlay read these runs, so they must not outlive the cards in the
  // piles.
  for (UIPlaySlot* slot : playSlot) slot->OpenCardList.clear();
  for (UIWinSlot* slot : winSlot) slot->DeleteParticle();
}

void DataSolitaireRule::DisappearCard() {
  // Only the positions change; the piles keep their cards.
  for (UICard* card : allCards) card->SetPosition(UICard::OffTable);
}

void DataSolitaireRule::SetCardFrontSkin() {
  for (UICard* card : allCards) card->SetSkinFront();
}

void DataSolitaireRule::SetCardBackSkin() {
  for (UICard* card : allCards) card->SetSkinBack();
}

std::vector<int> DataSolitaireRule::GetUCInCard(const std::vector<UICard*>& cards) {
  std::vector<int> codes;
  codes.reserve(cards.size());
  for (const UICard* card : cards) codes.push_back(card->uc);
  return codes;
}

// The result follows the order of the codes, not of allCards. A code without a card is left out,
// so the result can be shorter than the list.
std::vector<UICard*> DataSolitaireRule::GetCardFromUC(const std::vector<int>& uclist) const {
  std::vector<UICard*> cards;
  for (int code : uclist)
    for (UICard* card : allCards)
      if (card->uc == code) {
        cards.push_back(card);
        break;
      }
  return cards;
}

void DataSolitaireRule::SetCardListFlip(const std::vector<UICard*>& cards, bool flip) {
  for (UICard* card : cards) card->Flip(flip, false);
}

void DataSolitaireRule::SaveCardList() {
  DataGamePlaying* playing = DataGamePlaying::Instance();
  if (!playing) return;
  // Cleared, then written: both land in one commit, so a crash keeps the old game or the new one.
  RecordStore::Batch batch;
  playing->ClearSavedCardList();
  // With stock, waste and tableau empty there is nothing left to play, so only the clearing is
  // committed and no game is offered for restoring.
  bool onlyFoundations = deckSlot->cardList.empty() && drawSlot->cardList.empty();
  for (const UIPlaySlot* slot : playSlot) onlyFoundations = onlyFoundations && slot->cardList.empty();
  if (onlyFoundations) {
    batch.Commit();
    return;
  }
  // The order has to match the indexes in DataGamePlayingSave: stock 0, waste 1, tableau from 2
  // and foundations from 9, 13 lists in all.
  std::vector<std::vector<int>> codes{GetUCInCard(deckSlot->cardList), GetUCInCard(drawSlot->cardList)};
  std::vector<std::vector<bool>> flips;
  for (const UIPlaySlot* slot : playSlot) {
    codes.push_back(GetUCInCard(slot->cardList));
    std::vector<bool> up;
    for (const UICard* card : slot->cardList) up.push_back(card->flip);
    flips.push_back(std::move(up));
  }
  for (const UIWinSlot* slot : winSlot) codes.push_back(GetUCInCard(slot->cardList));
  // SetSavedCards reads these back by position: moves, seconds, score.
  std::vector<int> other{session_.MoveNum(), session_.TimeNum(), session_.ScoreNum()};
  playing->SetSavedCardList(std::move(codes), std::move(flips), std::move(other), session_.IsDraw3Card(),
                            session_.GetGameMode());
  batch.Commit();
}

// Returns the first problem as a phrase for the log line, or an empty string when the game can be
// restored. The list sizes are checked first because the later checks and SetSavedCards index into
// them.
std::string DataSolitaireRule::SavedGameProblem(const DataGamePlayingSave& save) {
  using Save = DataGamePlayingSave;
  if (save.savedCardListUC.size() != Save::ListCount)
    return "it lists " + std::to_string(save.savedCardListUC.size()) + " piles, not " + std::to_string(Save::ListCount);
  if (save.savedCardFlip.size() != CardAnchor::TableauCount)
    return "it has face-up flags for " + std::to_string(save.savedCardFlip.size()) + " piles, not " +
           std::to_string(CardAnchor::TableauCount);
  if (save.otherStatus.size() != Save::CounterCount) return "its counters are incomplete";
  // The score, entry 2, is not limited here.
  if (save.otherStatus[0] < 0 || save.otherStatus[1] < 0) return "its move or time count is negative";
  std::vector<bool> seen(Define::CardCount, false);
  size_t total = 0;
  for (const std::vector<int>& pile : save.savedCardListUC) {
    for (int code : pile) {
      // The range is tested before seen is indexed. A card listed twice fails as well.
      if (code < 0 || code >= Define::CardCount || seen[code])
        return "card code " + std::to_string(code) + " is not one card";
      seen[code] = true;
      ++total;
    }
  }
  // Each code was valid and new, so a total of 52 proves that the whole deck is there.
  if (total != Define::CardCount) return "it holds " + std::to_string(total) + " cards, not 52";
  // The restore reads one flag for each card of a pile, so both lists must have the same length.
  for (size_t k = 0; k < CardAnchor::TableauCount; ++k)
    if (save.savedCardFlip[k].size() != save.savedCardListUC[Save::FirstTableauList + k].size())
      return "tableau flags do not match its cards";
  return {};
}

bool DataSolitaireRule::SetSavedCards() {
  DataGamePlaying* playing = DataGamePlaying::Instance();
  if (!playing) return false;
  const DataGamePlayingSave& save = playing->GetDataGamePlayingSave();
  if (const std::string problem = SavedGameProblem(save); !problem.empty()) {
    // Keep the text for a later look, then forget the game so the next start is clean; the
    // position of the last dealt line stays, the replay and the level tables use it.
    const std::string name = DataGamePlaying::DataGamePlayingSaveName;
    const std::string copyKey = name + RecordStore::kCorruptSuffix;
    // The copy must be made before ClearSavedCardList, which writes the record over this text.
    RecordStore::SaveText(copyKey, RecordStore::GetData(name));
    engine::Log::Error("DataSolitaireRule: the saved game cannot be restored (" + problem +
                       "); its text is kept under '" + copyKey + "' and the saved game is cleared");
    playing->ClearSavedCardList();
    return false;
  }
  const Vec3 stock = deckSlot->GetPosition();
  for (UICard* card : allCards) {
    card->SetPosition(stock);
    card->SetCardActive(true);
  }
  const std::vector<UICard*> stockCards = GetCardFromUC(save.savedCardListUC[DataGamePlayingSave::StockList]);
  deckSlot->AddCards(stockCards);
  SetCardListFlip(stockCards, false);
  deckSlot->SetRefresh();
  const std::vector<UICard*> wasteCards = GetCardFromUC(save.savedCardListUC[DataGamePlayingSave::WasteList]);
  drawSlot->AddCards(wasteCards);
  SetCardListFlip(wasteCards, true);
  drawSlot->SetRefresh();
  drawSlot->SetRefreshPos();

  const float flipSpace = playSlot.empty() ? 48 : playSlot[0]->flipCardSpace;
  const float unflipSpace = playSlot.empty() ? 18 : playSlot[0]->unflipCardSpace;
  for (size_t k = 0; k < playSlot.size(); ++k) {
    UIPlaySlot* pile = playSlot[k];
    pile->AddCards(GetCardFromUC(save.savedCardListUC[DataGamePlayingSave::FirstTableauList + k]));
    Vec3 next = pile->GetPosition();
    for (size_t i = 0; i < pile->cardList.size(); ++i) {
      // Going from bottom to top, each card is put last and so ends up drawn over the one beneath
      // it.
      pile->cardList[i]->SetToLast();
      pile->cardList[i]->Move(next, RestoreMoveTime);
      // The gap depends on the card just placed, not on the next one. With spaces of 48 and 18,
      // the pile down, down, up, up lies at 0, -18, -36 and -84.
      next.y -= save.savedCardFlip[k][i] ? flipSpace : unflipSpace;
    }
  }
  for (size_t k = 0; k < playSlot.size(); ++k) {
    UIPlaySlot* pile = playSlot[k];
    for (size_t i = 0; i < pile->cardList.size(); ++i) {
      if (save.savedCardFlip[k][i]) {
        // The delay equals the flight time, so a card turns face up when it arrives.
        pile->cardList[i]->Flip(true, true, 0.1f, RestoreMoveTime);
      } else {
        pile->cardList[i]->Flip(false, false);
      }
      pile->RecordOpenCard();
    }
  }
  for (size_t k = 0; k < winSlot.size(); ++k) {
    const std::vector<UICard*> cards =
        GetCardFromUC(save.savedCardListUC[DataGamePlayingSave::FirstFoundationList + k]);
    winSlot[k]->AddCards(cards);
    SetCardListFlip(cards, true);
    winSlot[k]->SetRefresh();
  }
  session_.RestoreCounters(save.otherStatus[0], save.otherStatus[1], save.otherStatus[2], save.isDraw3Card);
  session_.SetGameMode(save.gameMode);
  return true;
}

// Flies copies of the cards to their targets while the real cards stay in their piles, so a hint
// changes nothing in the game. Cards and positions are paired by index, and a surplus on either
// side is ignored.
void DataSolitaireRule::ShowHint(const std::vector<UICard*>& cards, const std::vector<Vec3>& positions,
                                 float frameHeight) {
  for (size_t i = 0; i < cards.size() && i < positions.size(); ++i) {
    const UICard* card = cards[i];
    UICard* copy = UICard::Create(tableTrans);
    if (!copy) continue;
    copy->session = &session_;
    copy->SetData(card->uc, card->suit, card->rank);
    copy->Flip(card->flip, false);
    copy->SetBeginCardScale();
    copy->SetPosition(card->GetPosition());
    copy->SetToLast();
    // A copy only shows the move: taps pass through it to the real cards.
    for (engine::Graphic* graphic : copy->GetComponentsInChildren<engine::Graphic>(true))
      graphic->SetRaycastTarget(false);
    // One frame serves the whole run: it hangs on the last copy, and frameHeight is made tall
    // enough for the cards above it.
    if (i + 1 == cards.size()) UIHintBox::Create(copy->node(), frameHeight);
    // The callbacks capture the session and not this, so they do not need the rule object to be
    // alive when they run.
    GameSession* session = &session_;
    copy->Move(positions[i], HintMoveTime, 0,
               [copy, session] { copy->Delete(HintKeepTime, [session] { session->SetCanHint(true); }); });
  }
}

void DataSolitaireRule::Hint() {
  // Further hints stay blocked until the copy or the stock frame shown for this one is removed.
  session_.SetCanHint(false);
  const klondike::HintMove hint = klondike::FindHint(RuleTable());
  // A hint whose source is no pile, or an empty one, falls through to the stock hint.
  if (UISlot* source = GetSlotByUC(hint.from); source && source->Peek()) {
    const auto* pile = CardAnchor::IsPlaySlot(hint.from) ? static_cast<const UIPlaySlot*>(source) : nullptr;
    // A run between tableau piles shows as the recorded run; anything else is one top card.
    ShowHintCards(source, GetSlotByUC(hint.to),
                  pile && CardAnchor::IsPlaySlot(hint.to) ? pile->OpenCardList : std::vector<UICard*>{source->Peek()});
    return;
  }
  HintStock();
}

// Shows a move the caller already knows instead of searching for one. A draw, a recycle, an
// unknown pile or more cards than the source holds all lead to the stock hint.
void DataSolitaireRule::HintMove(int from, int to, int count) {
  session_.SetCanHint(false);
  UISlot* source = GetSlotByUC(from);
  const UISlot* target = GetSlotByUC(to);
  if (klondike::IsStockCycle(from, to) || !source || !target || count <= 0 || source->Count() < count) {
    HintStock();
    return;
  }
  ShowHintCards(source, target, source->PeekCards(count));
}

void DataSolitaireRule::ShowHintCards(const UISlot* source, const UISlot* target, const std::vector<UICard*>& cards) {
  const auto* pile = CardAnchor::IsPlaySlot(source->uc) ? static_cast<const UIPlaySlot*>(source) : nullptr;
  // Three cards of a tableau run have two gaps of flipCardSpace between them; HintBoxHeight is
  // added on top. The list must not be empty, because size() - 1 is unsigned.
  const float runHeight = pile ? pile->flipCardSpace * static_cast<float>(cards.size() - 1) : 0;
  ShowHint(cards, target->GetEmptyPosition(static_cast<int>(cards.size())), runHeight + HintBoxHeight);
}

void DataSolitaireRule::HintStock() {
  // The frame goes round the stock's first card, which lies below the anchor (on the
  // anchor's "Outline" child where the screen has one).
  engine::Node* stockMark = deckSlot->parentTrans ? deckSlot->parentTrans->Find("Outline") : nullptr;
  if (UIHintBox* box = UIHintBox::Create(stockMark ? stockMark : deckSlot->parentTrans, HintBoxHeight)) {
    GameSession* session = &session_;
    box->Delete(1.0f, [session] { session->SetCanHint(true); });
  }
}

// Besides returning the card, this stores its target pile in magicWandToSlot, which
// PlayMagicWandAni reads. It therefore has to run first, with no other move in between. Null means
// no card matches the wand's choice.
UICard* DataSolitaireRule::GetMagicWandCard() {
  const klondike::WandMove wand = klondike::FindWandCard(RuleTable());
  magicWandToSlot = GetSlotByUC(wand.to);
  const std::vector<UICard*> card = GetCardFromUC({wand.card});
  return card.empty() ? nullptr : card.front();
}

void DataSolitaireRule::PlayMagicWandAni(UICard* card) {
  UISlot* target = magicWandToSlot;
  if (!card || !target) return;
  session_.StartTimeCountDown();
  // The old pile is noted before the target takes the card, as it is still needed for the refresh
  // and in the callback.
  UISlot* source = card->parentSlot;
  card->Flip(true, false);
  card->SetToLast();
  if (source) {
    // The wand may pick a card from inside a pile, so it is erased by value instead of popped from
    // the top.
    std::erase(source->cardList, card);
    source->SetRefresh();
  }
  target->AddCard(card);
  GameSession* session = &session_;
  // The card already belongs to the target while it flies. Move count, score and the source's open
  // run follow only when it lands.
  card->Move(target->GetPosition(), UndoDrawTime, 0, [target, source, card, session] {
    session->PlayAudio("se_placewincard");
    target->PlayParticle(card->suit);
    target->SetRefresh();
    if (source) source->RecordOpenCard();
    session->AddMove(1);
    session->AddScore(klondike::ToFoundationPoints, true);
  });
  // The entry names no real piles or card count. It makes the history fire its events and lets
  // CardMoves count one.
  if (DataMoveHistory* history = DataMoveHistory::Instance()) history->Add(Move::CreateMove(0, 0, 0, false, 0, false));
}

void DataSolitaireRule::UndoCardMove(const std::vector<UICard*>& cards, Vec3 position, float duration,
                                     std::function<void()> fihishcb) {
  // All cards fly to the same position, and only the last one carries the callback, so it runs
  // once. For an empty list it does not run at all.
  for (size_t i = 0; i < cards.size(); ++i) {
    cards[i]->SetToLast();
    cards[i]->Move(position, duration, 0, i + 1 == cards.size() ? fihishcb : std::function<void()>{});
  }
}

// Takes a move back by bringing its cards from move.to to move.from. Draws and recycles come first
// because their cards must be turned over and their order reversed. The history is not touched
// here; the caller supplies the move.
void DataSolitaireRule::Undo(const Move& move) {
  UISlot* source = GetSlotByUC(move.from);
  UISlot* target = GetSlotByUC(move.to);
  if (!source || !target) {
    engine::Log::Error("Undo: no pile for move " + std::to_string(move.from) + " -> " + std::to_string(move.to));
    return;
  }
  if (source == deckSlot && target == drawSlot) {
    // The drawn packet is turned back over onto the stock.
    const std::vector<UICard*> cards = klondike::TurnOver(drawSlot->PopCards(move.count));
    drawSlot->UndoOnCardMoved();
    for (UICard* card : cards) card->Flip(false, false);
    // Without cards there is no flight, and the callback below would not run.
    if (cards.empty()) return;
    // During the flight these cards lie in neither waste nor stock; returning_ is the only record
    // that they are on their way.
    returning_.insert(returning_.end(), cards.begin(), cards.end());
    UndoCardMove(cards, deckSlot->GetPosition(), UndoDrawTime, [this, cards] {
      // A Clear while they flew has taken them off the table already.
      for (UICard* card : cards) {
        auto it = std::find(returning_.begin(), returning_.end(), card);
        if (it == returning_.end()) return;
      }
      for (UICard* card : cards) returning_.erase(std::find(returning_.begin(), returning_.end(), card));
      deckSlot->AddCards(cards);
      deckSlot->SetRefresh();
    });
    return;
  }
  if (source == drawSlot && target == deckSlot) {
    // A recycle moved the whole waste, so the whole stock goes back, whatever move.count says, and
    // without a flight.
    const std::vector<UICard*> cards = klondike::TurnOver(deckSlot->PopCards(deckSlot->Count()));
    for (UICard* card : cards) card->Flip(true, false);
    deckSlot->SetRefresh();
    drawSlot->AddCards(cards);
    drawSlot->SetRefresh();
    drawSlot->SetRefreshPos();
    return;
  }
  std::vector<UICard*> cards = target->PopCards(move.count);
  target->SetRefresh();
  target->RecordOpenCard();
  // The move had turned up the source's new top card. It is turned down before the moved cards
  // return, while it is still the one Peek gives.
  if (move.flip) {
    if (UICard* top = source->Peek()) top->Flip(false, true, 0.1f);
  }
  if (!cards.empty()) source->MoveCard(cards, true);
  // A card back on the waste changes the counts CheckCanAutoPlay works with, so the question is
  // asked again.
  if (session_.IsDraw3Card() && source == drawSlot) session_.CheckForAutoPlay();
}

// Builds a fresh snapshot for each question, with the piles indexed by their codes. Cards still
// flying back to the stock after an undo are in no pile and so are missing from it.
klondike::Table DataSolitaireRule::RuleTable() const {
  klondike::Table table;
  for (const UISlot* slot : AllSlots())
    if (slot && CardAnchor::IsPile(slot->uc)) table[slot->uc] = slot->RulePile();
  for (size_t i = 0; i < playSlot.size() && i < table.openRuns.size(); ++i)
    table.openRuns[i] = GetUCInCard(playSlot[i]->OpenCardList);
  return table;
}

namespace {

// The pile a card lies on, which a tap never sends it back to.
int OwnPile(const UICard* card) { return card->parentSlot ? card->parentSlot->uc : klondike::NoPile; }

}  // namespace

UISlot* DataSolitaireRule::GetAvailableSlot(const UICard* card) const {
  return card ? GetSlotByUC(klondike::TapTarget(RuleTable(), card->uc, OwnPile(card))) : nullptr;
}

// Like GetAvailableSlot, but it asks only for a tableau target.
UISlot* DataSolitaireRule::GetAvailablePlaySlot(const UICard* card) const {
  return card ? GetSlotByUC(klondike::TableauTapTarget(RuleTable(), card->uc, OwnPile(card))) : nullptr;
}

UISlot* DataSolitaireRule::GetDropSlot(const UICard* card) const {
  if (!card) return nullptr;
  // Stock and waste keep their false entries, so they do not count as in reach for a dropped card.
  std::array<bool, CardAnchor::PileCount> inReach{};
  for (const UIPlaySlot* slot : playSlot) inReach[slot->uc] = slot->IsOverlap(card);
  for (const UIWinSlot* slot : winSlot) inReach[slot->uc] = slot->IsOverlap(card);
  return GetSlotByUC(klondike::DropTarget(RuleTable(), card->uc, inReach));
}

// Before Init there are no foundations, and the game does not count as won.
bool DataSolitaireRule::CheckIsWin() const { return !winSlot.empty() && klondike::IsWon(RuleTable()); }

bool DataSolitaireRule::CheckCanAutoPlay() const {
  bool allUp = true;
  // A pile is all face up when its recorded run covers all its cards: five cards with a run of
  // three fail, an empty pile passes.
  for (const UIPlaySlot* slot : playSlot) allUp = allUp && slot->cardList.size() <= slot->OpenCardList.size();
  return klondike::CanAutoPlay(allUp, deckSlot->Count(), drawSlot->Count(), session_.IsDraw3Card());
}

// Brings the waste back face down and sorts it together with the stock by rank. The dealt order of
// the stock is lost, so this belongs only at the start of automatic play.
void DataSolitaireRule::SortDeckCardList() {
  std::vector<UICard*> waste = drawSlot->PopCards(drawSlot->Count());
  if (!waste.empty()) {
    for (UICard* card : waste) card->Flip(false, false);
    deckSlot->AddCards(waste);
  }
  klondike::SortStockForAutoPlay(deckSlot->cardList, [](const UICard* card) { return card->rank; });
  deckSlot->SetRefresh();
}

// Plays a single step per call. Tapping and drawing use the slots' own click handlers, so they
// take the same path as a player's tap.
void DataSolitaireRule::AutoPlayOneMove() {
  const klondike::AutoPlayStep step = klondike::NextAutoPlayStep(RuleTable());
  switch (step.kind) {
    case klondike::AutoPlayStep::Kind::tapPile:
      if (UISlot* slot = GetSlotByUC(step.pile); slot && slot->Peek()) {
        UICard* top = slot->Peek();
        top->SetToLast();
        slot->OnUICardClick(top);
      }
      break;
    case klondike::AutoPlayStep::Kind::recycle:
      session_.BtnResetDeckCard();
      break;
    case klondike::AutoPlayStep::Kind::draw:
      deckSlot->OnUICardClick(deckSlot->Peek());
      break;
  }
}

// The waste is emptied by PopCards before the stock receives the cards, so no card is in both
// piles.
void DataSolitaireRule::ResetDeckCard() { deckSlot->AddDeckCard(drawSlot->PopCards(drawSlot->Count())); }

UISlot* DataSolitaireRule::GetSlotByUC(int uc) const {
  if (uc == CardAnchor::DRAW_SLOT_UC) return drawSlot;
  if (uc == CardAnchor::DECK_SLOT_UC) return deckSlot;
  if (uc >= CardAnchor::WIN_SLOT1_UC && uc <= CardAnchor::WIN_SLOT4_UC) {
    const size_t i = static_cast<size_t>(uc - CardAnchor::WIN_SLOT1_UC);
    return i < winSlot.size() ? winSlot[i] : nullptr;
  }
  // Code 9 gives index 3, the fourth tableau pile. A code below 6, negative ones included, wraps
  // to a huge index, but the test on uc below turns it into null.
  const size_t i = static_cast<size_t>(uc - CardAnchor::PLAY_SLOT1_UC);
  return uc >= CardAnchor::PLAY_SLOT1_UC && i < playSlot.size() ? playSlot[i] : nullptr;
}

SlotState DataSolitaireRule::GetSlotState(int uc) const {
  const UISlot* slot = GetSlotByUC(uc);
  // A code without a pile reports none, the state Clear also gives to each slot.
  return slot ? slot->slotState : SlotState::none;
}

// Stock, waste, foundations, tableau: the same order as the pile codes 0 to 12.
std::vector<UISlot*> DataSolitaireRule::AllSlots() const {
  std::vector<UISlot*> slots{deckSlot, drawSlot};
  slots.insert(slots.end(), winSlot.begin(), winSlot.end());
  slots.insert(slots.end(), playSlot.begin(), playSlot.end());
  return slots;
}
