#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "game/solitaire/DataGamePlayingSave.h"
#include "game/solitaire/DataRule.h"
#include "game/solitaire/GameSession.h"
#include "game/solitaire/KlondikeRules.h"
#include "game/solitaire/Move.h"
#include "game/solitaire/UISlot.h"

class DataMoveHistory;
class UICard;
class UIDeckSlot;
class UIDrawSlot;
class UIPlaySlot;
class UIWinSlot;

// The Klondike rule object of the game screen: makes the 52 cards and 13 piles, deals level
// lines onto them, answers where cards may go, reverses moves and plays auto-complete steps.
class DataSolitaireRule : public DataRule {
 public:
  static constexpr int RowCount = 7;
  static constexpr float DealMoveTime = 0.2f;
  static constexpr float DealStagger = 0.05f;
  static constexpr float UndoDrawTime = 0.2f;
  static constexpr float RestoreMoveTime = 0.5f;
  static constexpr float HintMoveTime = 0.5f;
  static constexpr float HintKeepTime = 0.3f;
  static constexpr float HintBoxHeight = 168;

  std::vector<UIWinSlot*> winSlot;
  std::vector<UIPlaySlot*> playSlot;
  UIDrawSlot* drawSlot = nullptr;
  UIDeckSlot* deckSlot = nullptr;
  std::vector<UICard*> allCards;
  engine::Node* tableTrans = nullptr;
  UISlot* magicWandToSlot = nullptr;

  // The session is the screen the table is played on; it outlives the rule object.
  explicit DataSolitaireRule(GameSession& session);
  ~DataSolitaireRule() override;
  DataSolitaireRule(const DataSolitaireRule&) = delete;
  DataSolitaireRule& operator=(const DataSolitaireRule&) = delete;

  GameSession& Session() const { return session_; }

  // Builds the piles and the 52 cards (in code order) under table.
  void Init(engine::Node* table);
  // Deals the chosen line onto the cleared table. False (the table stays empty) when the line
  // does not exist or is not a deal.
  bool Deal(int level, int chapter);
  // Deals the last dealt line again.
  bool DealWithoutShuffle();
  // The cards in the order of the chosen line; fewer than 52 when there is no such deal.
  std::vector<UICard*> Suffle(const std::vector<UICard*>& list, int level, int chapter);
  // Every card off the table, every pile empty and idle.
  void Clear();
  // Every card off the visible table; nothing else changes.
  void DisappearCard();
  void SetCardFrontSkin();
  void SetCardBackSkin();

  // Writes the table, the counters and the modes as the game in progress (nothing when only
  // the foundations hold cards).
  void SaveCardList();
  // Rebuilds the table and the game screen's counters from the saved game on a cleared table.
  // False when the record cannot be rebuilt: one error line, its text kept under
  // "DataGamePlayingSave.corrupt", the saved game cleared, the table left empty.
  bool SetSavedCards();
  // The card codes in list order.
  static std::vector<int> GetUCInCard(const std::vector<UICard*>& cards);
  // The cards of allCards with these codes, in order.
  std::vector<UICard*> GetCardFromUC(const std::vector<int>& uclist) const;
  // Turns each card to flip without animation.
  static void SetCardListFlip(const std::vector<UICard*>& cards, bool flip);

  // Shows one possible move with sliding copies and a frame; the table does not change.
  void Hint();
  // Shows the given move the same way (the top count cards of from sliding to to); a draw, a
  // recycle or a move the piles cannot show frames the stock.
  void HintMove(int from, int to, int count);
  // The face-down tableau card of lowest rank that fits a foundation (that foundation becomes
  // magicWandToSlot), or null.
  UICard* GetMagicWandCard();
  // Puts the wand's card on magicWandToSlot: 10 points and a move that cannot be undone.
  void PlayMagicWandAni(UICard* card);

  // Reverses one move on the table.
  void Undo(const Move& move);
  // Sends each card to position; fihishcb rides on the last card's arrival.
  void UndoCardMove(const std::vector<UICard*>& cards, engine::Vec3 position, float duration,
                    std::function<void()> fihishcb);

  // Target of a tapped card: foundations first, then tableau piles; null when none.
  UISlot* GetAvailableSlot(const UICard* card) const;
  UISlot* GetAvailablePlaySlot(const UICard* card) const;
  // Target of a released card at its current position: tableau first; null when none.
  UISlot* GetDropSlot(const UICard* card) const;
  bool CheckIsWin() const;
  // Whether the rest of the game can be played out automatically.
  bool CheckCanAutoPlay() const;
  // Waste back into the stock, stock sorted so the lowest ranks are drawn first.
  void SortDeckCardList();
  // One step of auto-complete through the piles' own tap handlers.
  void AutoPlayOneMove();
  // Recycles the waste into the stock.
  void ResetDeckCard();
  UISlot* GetSlotByUC(int uc) const;
  UISlot::SlotState GetSlotState(int uc) const;
  // The table as the rules see it.
  klondike::Table RuleTable() const;
  // Every pile, in pile-code order.
  std::vector<UISlot*> AllSlots() const;

  // Cards of undone draws still flying back to the stock (they belong to no pile meanwhile).
  const std::vector<UICard*>& ReturningCards() const { return returning_; }

 private:
  // Slides copies of cards onto target; the last copy carries a frame as tall as the run.
  void ShowHintCards(const UISlot* source, const UISlot* target, const std::vector<UICard*>& cards);
  // Frames the stock for a second: there is nothing to show on the table.
  void HintStock();
  // Slides copies of cards to positions; the last copy carries a frame of frameHeight.
  void ShowHint(const std::vector<UICard*>& cards, const std::vector<engine::Vec3>& positions, float frameHeight);
  // Why a saved game cannot be rebuilt, or empty when it can.
  static std::string SavedGameProblem(const DataGamePlayingSave& save);

  GameSession& session_;
  // The move history tells the session whether the newest move may be undone.
  engine::Ref<DataMoveHistory> history_;
  int historyToken_ = 0;
  std::vector<UICard*> returning_;
};
