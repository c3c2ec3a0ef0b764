/*
 * Moves a pile's group of cards together, either by drag steps or by animated moves that report
 * completion once, through the last card in the list.
 */
#include "game/solitaire/MoveControl.h"

#include "engine/core/Log.h"
#include "game/solitaire/UICard.h"
#include "game/solitaire/UISlot.h"

void MoveControl::SetCardList(const std::vector<UICard*>& cards) {
  cardList = cards;
  for (UICard* card : cardList) card->SetToLast();
}

void MoveControl::SetCardList(UICard* card) { SetCardList(std::vector<UICard*>{card}); }

void MoveControl::NormalMove(engine::Vec3 delta) {
  for (UICard* card : cardList) card->SetPosition(card->GetPosition() + delta);
}

void MoveControl::SmartMove(const std::vector<engine::Vec3>& positions, float duration,
                            std::function<void()> finishmove) {
  // On a size mismatch no card moves and finishmove is not called, so a caller must not rely on it
  // to go on.
  if (cardList.size() != positions.size()) {
    engine::Log::Error("Smart Move : cardList.Count != positions.Count");
    return;
  }
  for (size_t i = 0; i < cardList.size(); ++i)
    cardList[i]->Move(positions[i], duration, 0, i + 1 == cardList.size() ? finishmove : std::function<void()>{});
}

void MoveControl::ReverseMove(const std::optional<std::vector<engine::Vec3>>& pos, float duration,
                              std::function<void()> finishmove) {
  // finishmove hangs on the group's last card, so it needs a position for every card; an empty
  // group never calls it.
  const std::vector<engine::Vec3> positions =
      pos ? *pos
          : (sourceSlot ? sourceSlot->GetEmptyPosition(static_cast<int>(cardList.size()))
                        : std::vector<engine::Vec3>{});
  for (size_t i = 0; i < cardList.size() && i < positions.size(); ++i)
    cardList[i]->Move(positions[i], duration, 0, i + 1 == cardList.size() ? finishmove : std::function<void()>{});
}
