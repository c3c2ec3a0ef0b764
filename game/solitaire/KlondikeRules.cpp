/*
 * Decides Klondike moves on a const Table, so nothing here moves a card. Accepts is the single
 * test of whether a pile takes a card; the tap, drop, hint and wand searches all reach it through
 * Takes, with piles tried in index order and the first fit winning. Hints and the wand build on
 * TapTarget, whose foundations-before-tableau order they rely on to spot foundation moves.
 * Scoring, win detection and auto-complete work from card counts, ranks and flags instead.
 */
#include "game/solitaire/KlondikeRules.h"

namespace klondike {

namespace {

using Anchor = CardAnchor;

bool Takes(const Table& table, int pile, int card) {
  const Pile& p = table[pile];
  return Accepts(pile, p.Top(), card, p.busy);
}

// The lowest foundation top rank, 0 while a foundation is empty.
int LowestFoundationRank(const Table& table) {
  // Starts at 14, above every rank, so the first foundation always replaces it.
  int lowest = Define::RankCount + 1;
  for (int i = 0; i < Anchor::FoundationCount; ++i) {
    const int top = table[Anchor::WinSlotUC(i)].Top();
    lowest = std::min(lowest, top == NoCard ? 0 : CardSuit::RankOfCode(top));
  }
  return lowest;
}

}  // namespace

// A busy pile is refused only in the tableau; foundations ignore the flag. Stock and waste never
// accept a card here.
bool Accepts(int pile, int top, int card, bool busy) {
  if (!CardSuit::IsCard(card)) return false;
  if (Anchor::IsPlaySlot(pile)) return !busy && FitsTableau(top, card);
  if (Anchor::IsWinSlot(pile)) return FitsFoundation(top, card);
  return false;
}

// Any face-up tableau card may be lifted, even with cards on it, but waste and foundations give up
// only their last card. The stock gives none.
bool MayLift(int pile, int index, int count, bool faceUp) {
  if (!faceUp || index < 0 || index >= count) return false;
  if (Anchor::IsPlaySlot(pile)) return true;
  const bool isTop = index == count - 1;
  return isTop && (pile == Anchor::DRAW_SLOT_UC || Anchor::IsWinSlot(pile));
}

bool TakesGroupOf(int pile, int count) { return count >= 1 && (count == 1 || !Anchor::IsWinSlot(pile)); }

int TapTarget(const Table& table, int card, int own) {
  for (int i = 0; i < Anchor::FoundationCount; ++i) {
    const int pile = Anchor::WinSlotUC(i);
    if (pile != own && Takes(table, pile, card)) return pile;
  }
  return TableauTapTarget(table, card, own);
}

int TableauTapTarget(const Table& table, int card, int own) {
  for (int i = 0; i < Anchor::TableauCount; ++i) {
    const int pile = Anchor::PlaySlotUC(i);
    if (pile != own && Takes(table, pile, card)) return pile;
  }
  return NoPile;
}

// Unlike the tap searches, this has no own-pile check: inReach, indexed by pile code, alone
// decides which piles are tried.
int DropTarget(const Table& table, int card, const std::array<bool, Anchor::PileCount>& inReach) {
  for (int i = 0; i < Anchor::TableauCount; ++i) {
    const int pile = Anchor::PlaySlotUC(i);
    if (inReach[pile] && Takes(table, pile, card)) return pile;
  }
  for (int i = 0; i < Anchor::FoundationCount; ++i) {
    const int pile = Anchor::WinSlotUC(i);
    if (inReach[pile] && Takes(table, pile, card)) return pile;
  }
  return NoPile;
}

// The after argument describes the source pile once the cards have left. Pairs of piles not
// matched below keep 0 points.
MoveReport ReportMove(int from, int to, int count, int lead, const AfterLeaving& after) {
  MoveReport report{from, to, count, Anchor::IsPlaySlot(from) && !after.emptied && after.newTopFaceDown, 0};
  const bool fromTableau = Anchor::IsPlaySlot(from), fromWaste = from == Anchor::DRAW_SLOT_UC;
  if (Anchor::IsWinSlot(to)) {
    if (fromTableau || fromWaste) report.points = ToFoundationPoints;
  } else if (Anchor::IsPlaySlot(to)) {
    if (fromWaste) {
      report.points = ToTableauPoints;
    } else if (Anchor::IsWinSlot(from)) {
      report.points = FoundationToTableauPoints;
    } else if (fromTableau) {
      // A king that only trades one empty pile for another gains nothing.
      const bool kingShuffle = CardSuit::RankOfCode(lead) == Define::RankCount && after.emptied;
      report.points = after.leadStartsRun && !kingShuffle ? ToTableauPoints : 0;
    }
  }
  return report;
}

bool IsWon(const Table& table) {
  for (int i = 0; i < Anchor::FoundationCount; ++i)
    if (table[Anchor::WinSlotUC(i)].cards.size() != Define::RankCount) return false;
  return true;
}

bool CanAutoPlay(bool tableauAllFaceUp, int stockCount, int wasteCount, bool drawThree) {
  if (!tableauAllFaceUp) return false;
  // In draw-three mode at most one card may remain outside tableau and foundations: 1 in stock and
  // 0 in waste passes, 1 and 1 does not.
  return !drawThree || stockCount + wasteCount < 2;
}

AutoPlayStep NextAutoPlayStep(const Table& table) {
  // With foundation tops 5, 5, 4 and 6 the wanted rank is 5. The only 5 still off the foundations
  // belongs on the 4, so matching by rank is enough and suits need no check.
  const int wanted = LowestFoundationRank(table) + 1;
  for (int i = 0; i < Anchor::TableauCount; ++i) {
    const int top = table[Anchor::PlaySlotUC(i)].Top();
    if (top != NoCard && CardSuit::RankOfCode(top) == wanted)
      return {AutoPlayStep::Kind::tapPile, Anchor::PlaySlotUC(i)};
  }
  const int waste = table[Anchor::DRAW_SLOT_UC].Top();
  if (waste != NoCard && CardSuit::RankOfCode(waste) == wanted)
    return {AutoPlayStep::Kind::tapPile, Anchor::DRAW_SLOT_UC};
  if (table[Anchor::DECK_SLOT_UC].cards.empty()) return {AutoPlayStep::Kind::recycle, Anchor::DRAW_SLOT_UC};
  return {AutoPlayStep::Kind::draw, Anchor::DECK_SLOT_UC};
}

HintMove FindHint(const Table& table) {
  for (int i = 0; i < Anchor::TableauCount; ++i) {
    const int pile = Anchor::PlaySlotUC(i), top = table[pile].Top();
    if (top == NoCard) continue;
    const int to = TapTarget(table, top, pile);
    // A tableau target or NoPile is passed over here; the next loop looks at tableau moves by
    // whole runs.
    if (Anchor::IsWinSlot(to)) return {pile, to, 1};
  }
  for (int i = 0; i < Anchor::TableauCount; ++i) {
    const int pile = Anchor::PlaySlotUC(i);
    const std::vector<int>& run = table.OpenRun(pile);
    // A run led by a king has nowhere better to go than where it is.
    if (run.empty() || CardSuit::RankOfCode(run.front()) == Define::RankCount) continue;
    const int to = TapTarget(table, run.front(), pile);
    if (to == NoPile || Anchor::IsWinSlot(to)) continue;
    return {pile, to, static_cast<int>(run.size())};
  }
  if (const int top = table[Anchor::DRAW_SLOT_UC].Top(); top != NoCard) {
    if (const int to = TapTarget(table, top, Anchor::DRAW_SLOT_UC); to != NoPile) return {Anchor::DRAW_SLOT_UC, to, 1};
  }
  return {};
}

WandMove FindWandCard(const Table& table) {
  WandMove best;
  for (int i = 0; i < Anchor::TableauCount; ++i) {
    const int pile = Anchor::PlaySlotUC(i);
    const Pile& p = table[pile];
    for (size_t k = 0; k < p.cards.size(); ++k) {
      const int card = p.cards[k];
      // A card without an entry in up counts as face down.
      if (k < p.up.size() && p.up[k]) continue;
      const int to = TapTarget(table, card, pile);
      if (!Anchor::IsWinSlot(to)) continue;
      // The strict comparison keeps the first card found among equal ranks; a face-down 3 found
      // later still replaces a 6.
      if (best.card == NoCard || CardSuit::RankOfCode(card) < CardSuit::RankOfCode(best.card)) best = {card, pile, to};
    }
  }
  return best;
}

}  // namespace klondike
