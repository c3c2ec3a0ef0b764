#pragma once

#include <algorithm>
#include <array>
#include <vector>

#include "game/solitaire/CardCode.h"

// The Klondike rules on card and pile codes: which pile takes which card, what a move is worth,
// the stock cycle, the win and the auto-complete tests, the hint's and the wand's choice. Plain
// values in and out, so the piles, the rule object and any solver ask the same rules, and they
// can be checked without a table on screen.
namespace klondike {

inline constexpr int NoCard = -1;
inline constexpr int NoPile = -1;

// Base points of the moves that score; the game shows Define::ScoreTimes times these.
inline constexpr int ToFoundationPoints = 10;
inline constexpr int ToTableauPoints = 5;
inline constexpr int FoundationToTableauPoints = -10;
inline constexpr int DrawThreeCount = 3;

// A king on an empty tableau pile (top NoCard), otherwise one rank below the top in the other colour.
constexpr bool FitsTableau(int top, int card) {
  if (top == NoCard) return CardSuit::RankOfCode(card) == Define::RankCount;
  return !CardSuit::SameColorCode(top, card) && CardSuit::RankOfCode(top) == CardSuit::RankOfCode(card) + 1;
}

// An ace on an empty foundation, otherwise the next rank of the top card's suit.
constexpr bool FitsFoundation(int top, int card) {
  if (top == NoCard) return CardSuit::RankOfCode(card) == 1;
  return CardSuit::SuitOfCode(top) == CardSuit::SuitOfCode(card) &&
         CardSuit::RankOfCode(card) == CardSuit::RankOfCode(top) + 1;
}

// Whether the pile with this code and top card takes `card` put there by hand. A busy tableau pile
// (being dragged from or still animating) takes nothing; a foundation does not look at its state;
// the stock and the waste are only filled by draws and recycles.
bool Accepts(int pile, int top, int card, bool busy = false);
// Whether the card at index of a pile of count cards, face up or not, may be taken off by hand
// (with every card above it). A tableau pile gives any face-up card; the waste and a foundation
// only their top card; the stock gives nothing (a tap on it draws).
bool MayLift(int pile, int index, int count, bool faceUp);
// Whether a group of `count` cards may land on the pile at all: a foundation takes one at a time.
bool TakesGroupOf(int pile, int count);

// One pile as the rules see it: its cards bottom first and which of them lie face up.
struct Pile {
  std::vector<int> cards;
  std::vector<bool> up;
  // Being dragged from or animating.
  bool busy = false;

  int Top() const { return cards.empty() ? NoCard : cards.back(); }
};

// The whole table, indexed by pile code. openRuns holds each tableau pile's face-up run as last
// recorded (bottom first); the hint offers these runs even before a move's new top is recorded.
struct Table {
  std::array<Pile, CardAnchor::PileCount> piles;
  std::array<std::vector<int>, CardAnchor::TableauCount> openRuns;

  const Pile& operator[](int pile) const { return piles[pile]; }
  Pile& operator[](int pile) { return piles[pile]; }
  const std::vector<int>& OpenRun(int pile) const { return openRuns[pile - CardAnchor::PLAY_SLOT1_UC]; }
};

// Where a tapped card goes: the first foundation, then the first tableau pile, that takes it,
// skipping the pile it lies on (own). NoPile when none does.
int TapTarget(const Table& table, int card, int own);
// The same among the tableau piles only (a tap on a card inside a face-up run).
int TableauTapTarget(const Table& table, int card, int own);
// Where a released card lands among the piles it is within reach of (by pile code): the first
// tableau pile, then the first foundation, that takes it. NoPile when none does.
int DropTarget(const Table& table, int card, const std::array<bool, CardAnchor::PileCount>& inReach);

// What a move is worth and records, seen from its source once the cards have left it.
struct MoveReport {
  int from = 0;
  int to = 0;
  int count = 0;
  // The source's new top lies face down and is turned up by the move (tableau sources only).
  bool flip = false;
  int points = 0;
};
struct AfterLeaving {
  // The group starts at the source's recorded face-up run, or the source recorded none.
  bool leadStartsRun = true;
  bool emptied = false;
  bool newTopFaceDown = false;
};
// A move of `count` cards led by `lead`. Points: 10 onto a foundation from the waste or the
// tableau, 5 from the waste onto the tableau, 5 between tableau piles when the whole face-up run
// moves (but not for a king that only leaves an empty pile behind), -10 from a foundation back to
// the tableau, 0 for everything else (draws, recycles, between foundations).
MoveReport ReportMove(int from, int to, int count, int lead, const AfterLeaving& after);

// Draws and recycles count as moves but never score.
constexpr bool IsStockCycle(int from, int to) {
  return from == CardAnchor::DECK_SLOT_UC || to == CardAnchor::DECK_SLOT_UC;
}

// How many cards a tap on the stock draws.
constexpr int DrawCount(int stockCount, bool drawThree) {
  return std::max(0, std::min(stockCount, drawThree ? DrawThreeCount : 1));
}
// A packet turned over: the order reverses. Drawn cards go to the waste turned over (the stock's
// top lands first, leftmost), and a recycle turns the whole waste back over onto the stock.
template <class Card>
std::vector<Card> TurnOver(std::vector<Card> cards) {
  std::reverse(cards.begin(), cards.end());
  return cards;
}
// Takes a draw off the stock (bottom first) and returns it in the order it lands on the waste.
template <class Card>
std::vector<Card> TakeDraw(std::vector<Card>& stock, bool drawThree) {
  const auto n = static_cast<long>(DrawCount(static_cast<int>(stock.size()), drawThree));
  std::vector<Card> drawn(stock.end() - n, stock.end());
  stock.resize(stock.size() - static_cast<size_t>(n));
  return TurnOver(std::move(drawn));
}
// The waste goes back only onto an empty stock, and only when there is something to turn over.
constexpr bool CanRecycle(int stockCount, int wasteCount) { return stockCount == 0 && wasteCount > 0; }

// Every foundation holds a whole suit.
bool IsWon(const Table& table);
// Auto-complete may be offered once every tableau card is face up; in draw three also only while
// stock and waste together hold at most one card, since draws of three could hide what is needed.
bool CanAutoPlay(bool tableauAllFaceUp, int stockCount, int wasteCount, bool drawThree);
// One step of auto-complete: tap a tableau top or the waste top (pile), recycle, or draw.
struct AutoPlayStep {
  enum class Kind { tapPile, recycle, draw } kind = Kind::draw;
  int pile = NoPile;
};
// Plays the next rank every foundation needs (one above the lowest top, an ace while one is
// empty): from the first tableau pile whose top has it, else from the waste, else draws, and
// recycles once the stock is empty.
AutoPlayStep NextAutoPlayStep(const Table& table);
// Orders the stock for auto-complete, highest rank at the bottom so the low ranks come first.
// The exchange sort is the one the game has always used: among equal ranks its order is part of
// how an auto-completed game replays.
template <class Card, class RankOf>
void SortStockForAutoPlay(std::vector<Card>& stock, RankOf rankOf) {
  for (size_t i = 0; i + 1 < stock.size(); ++i)
    for (size_t j = i + 1; j < stock.size(); ++j)
      if (rankOf(stock[i]) < rankOf(stock[j])) std::swap(stock[i], stock[j]);
}

// The move a hint shows: from, to and how many cards (the recorded face-up run for a tableau
// run). from is NoPile when there is none; the hint then points at the stock.
struct HintMove {
  int from = NoPile;
  int to = NoPile;
  int count = 0;
};
// First a tableau top onto a foundation, then a tableau face-up run (not led by a king, and not
// one whose lead could go up) onto another tableau pile, then the waste top anywhere.
HintMove FindHint(const Table& table);

// The wand's choice: the face-down tableau card of lowest rank that a foundation takes (the first
// found on equal ranks, piles left to right, bottom up), or card NoCard.
struct WandMove {
  int card = NoCard;
  int from = NoPile;
  int to = NoPile;
};
WandMove FindWandCard(const Table& table);

}  // namespace klondike
