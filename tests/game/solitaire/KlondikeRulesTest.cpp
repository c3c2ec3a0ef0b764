// The rules on plain codes, without a table on screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/solitaire/CardCode.h"
#include "game/solitaire/KlondikeRules.h"

namespace {

using klondike::NoCard;
using klondike::NoPile;
using klondike::Table;
using A = CardAnchor;

constexpr int S = 1, H = 2, C = 3, D = 4;
// The suit picks a block of 13 codes and the rank a place in it, from 0 for the ace of spades to
// 51 for the king of diamonds.
constexpr int C_(int suit, int rank) { return CardSuit::ToCode(suit, rank); }
constexpr int Stock = A::DECK_SLOT_UC, Waste = A::DRAW_SLOT_UC;
// F and T count from 1 while the pile functions count from 0. F(1) to F(4) are the codes 2 to 5,
// and T(1) to T(7) are 6 to 12.
constexpr int F(int i) { return A::WinSlotUC(i - 1); }   // foundation 1-4
constexpr int T(int i) { return A::PlaySlotUC(i - 1); }  // tableau pile 1-7

// A table from pile contents; every card face up unless a tableau pile says how many lie down.
struct TableBuilder {
  Table table;
  // Sets the cards, bottom first, and derives the face-up flags and the open run from them. With
  // four cards and faceDown 1, the lowest card lies hidden and openRuns holds the other three.
  // Tests that later change table[...].cards directly leave the flags and the open run as they
  // were, so they must update those too wherever the rule under test reads them.
  TableBuilder& Pile(int pile, std::vector<int> cards, int faceDown = 0) {
    table[pile].cards = cards;
    table[pile].up.assign(cards.size(), true);
    for (int i = 0; i < faceDown && i < static_cast<int>(cards.size()); ++i) table[pile].up[i] = false;
    // Open runs exist for tableau piles alone and are indexed from 0, so T(4) uses openRuns[3].
    // The std::min keeps the start inside the vector when faceDown exceeds the number of cards.
    if (A::IsPlaySlot(pile))
      table.openRuns[pile - A::PLAY_SLOT1_UC].assign(cards.begin() + std::min<size_t>(faceDown, cards.size()),
                                                     cards.end());
    return *this;
  }
  // Marks a pile as busy, as it is while cards are being dragged from it. Nothing in the builder
  // takes the mark off again.
  TableBuilder& Busy(int pile) {
    table[pile].busy = true;
    return *this;
  }
};

// Codes are (suit - 1) * 13 + rank - 1. The queen of clubs is 2 * 13 + 11 = 37, and 38 reads back
// as suit 3, rank 13.
TEST(KlondikeRules, CardCodesKeepTheirStoredValues) {
  EXPECT_EQ(C_(S, 1), 0);
  EXPECT_EQ(C_(H, 1), 13);
  EXPECT_EQ(C_(C, 12), 37);
  EXPECT_EQ(C_(D, 13), 51);
  EXPECT_EQ(CardSuit::SuitOfCode(38), C);
  EXPECT_EQ(CardSuit::RankOfCode(38), 13);
  EXPECT_TRUE(CardSuit::SameColorCode(C_(S, 4), C_(C, 9)));
  EXPECT_FALSE(CardSuit::SameColorCode(C_(H, 4), C_(C, 9)));
  EXPECT_EQ(A::TypeOfPile(Stock), A::DECK_SLOT_TYPE);
  EXPECT_EQ(A::TypeOfPile(Waste), A::DRAW_SLOT_TYPE);
  EXPECT_EQ(A::TypeOfPile(5), A::WIN_SLOT_TYPE);
  EXPECT_EQ(A::TypeOfPile(6), A::PLAY_SLOT_TYPE);
  EXPECT_EQ(A::TypeOfPile(12), A::PLAY_SLOT_TYPE);
  // 12 is the last pile, so 13 has no type and gives 0.
  EXPECT_EQ(A::TypeOfPile(13), 0);
  // Deal lines: pile 1 is entry 0, pile 7 entries 21 to 27, the stock from entry 28 on.
  EXPECT_EQ(A::DealEntry(0, 0), 0);
  // Pile p, counted from 0, starts after the 1 + 2 + ... + p cards of the piles before it. For
  // pile 1, row 1 that is 1 + 1 = 2, and for pile 6, row 6 it is 21 + 6 = 27.
  EXPECT_EQ(A::DealEntry(1, 1), 2);
  EXPECT_EQ(A::DealEntry(6, 0), 21);
  EXPECT_EQ(A::DealEntry(6, 6), 27);
  EXPECT_EQ(A::TableauDealCount, 28);
}

// The index counts from the bottom of the pile, so the top card has index count - 1 and an index
// equal to count is already outside.
struct LiftCase {
  const char* name;
  int pile, index, count;
  bool faceUp, lifted;
};

// A tableau pile gives up a face-up card at any depth, since the cards above it travel along. The
// waste and the foundations give up their top card alone, and the stock none, because it is drawn
// from and not dragged. An index past the top must be refused, which also covers the empty pile
// with index 0 and count 0.
TEST(KlondikeRules, WhichCardsEachPileGivesUp) {
  const LiftCase cases[] = {
      {"tableau top", T(1), 2, 3, true, true},
      {"tableau card inside a face-up run", T(4), 0, 3, true, true},
      {"face-down tableau card", T(4), 0, 3, false, false},
      {"waste top", Waste, 5, 6, true, true},
      {"card under the waste top", Waste, 4, 6, true, false},
      {"foundation top", F(2), 0, 1, true, true},
      {"card under a foundation top", F(2), 0, 2, true, false},
      {"stock top", Stock, 9, 10, true, false},
      {"past the top", T(1), 3, 3, true, false},
      {"empty pile", T(1), 0, 0, true, false},
  };
  for (const LiftCase& c : cases) EXPECT_EQ(klondike::MayLift(c.pile, c.index, c.count, c.faceUp), c.lifted) << c.name;
}

// An empty pile is passed as NoCard in top.
struct PlaceCase {
  const char* name;
  int pile, top, card;
  bool busy;
  bool accepted;
};

// Each row changes one thing about a placement. A tableau pile wants the other colour and one rank
// less than its top, so a black 8 takes a red 7 but neither a black 7 nor a red 6. A foundation
// wants the same suit and one rank more. Being busy closes a tableau pile but not a foundation,
// which is what lets an ace be dropped back on the foundation it was dragged from.
TEST(KlondikeRules, WhichPileTakesWhichCard) {
  const PlaceCase cases[] = {
      {"king on an empty tableau pile", T(1), NoCard, C_(H, 13), false, true},
      {"queen on an empty tableau pile", T(1), NoCard, C_(H, 12), false, false},
      {"red on black one rank higher", T(3), C_(C, 8), C_(D, 7), false, true},
      {"black on red one rank higher", T(7), C_(H, 8), C_(S, 7), false, true},
      {"same colour", T(2), C_(C, 8), C_(S, 7), false, false},
      {"two ranks apart", T(2), C_(C, 8), C_(H, 6), false, false},
      {"one rank higher than the top", T(2), C_(C, 8), C_(H, 9), false, false},
      {"ace never lies on a two", T(2), C_(C, 2), C_(H, 1), false, true},
      {"busy tableau pile takes nothing", T(2), C_(C, 8), C_(D, 7), true, false},
      {"busy empty tableau pile refuses a king", T(2), NoCard, C_(D, 13), true, false},
      {"ace on an empty foundation", F(1), NoCard, C_(D, 1), false, true},
      {"two on an empty foundation", F(1), NoCard, C_(D, 2), false, false},
      {"next rank of the suit", F(2), C_(H, 4), C_(H, 5), false, true},
      {"next rank of another suit of the colour", F(2), C_(H, 4), C_(D, 5), false, false},
      {"same rank again", F(2), C_(H, 4), C_(H, 4), false, false},
      {"king completes the suit", F(4), C_(S, 12), C_(S, 13), false, true},
      {"a busy foundation still takes its card", F(3), C_(C, 2), C_(C, 3), true, true},
      {"nothing by hand onto the stock", Stock, NoCard, C_(S, 13), false, false},
      {"nothing by hand onto the waste", Waste, C_(S, 2), C_(H, 1), false, false},
      {"no card code", T(1), NoCard, NoCard, false, false},
      {"not a pile", 13, NoCard, C_(S, 13), false, false},
  };
  for (const PlaceCase& c : cases) EXPECT_EQ(klondike::Accepts(c.pile, c.top, c.card, c.busy), c.accepted) << c.name;
  // An ace on a two of the other colour does fit the tableau rule (rank and colour alone).
  EXPECT_TRUE(klondike::FitsTableau(C_(C, 2), C_(H, 1)));
  // A foundation takes exactly one card at a time, a tableau pile a group of any size above zero.
  EXPECT_FALSE(klondike::TakesGroupOf(F(1), 2));
  EXPECT_TRUE(klondike::TakesGroupOf(F(1), 1));
  EXPECT_TRUE(klondike::TakesGroupOf(T(1), 5));
  EXPECT_FALSE(klondike::TakesGroupOf(T(1), 0));
}

// A tap names no target, so the rules choose one: foundations before the tableau, and within each
// kind the first pile that fits. The test removes the best target step by step and watches the
// next one take over.
TEST(KlondikeRules, TapsTryFoundationsFirstAndSkipTheirOwnPile) {
  // A black 6 that fits both red 7s and its foundation holding the 5 of spades.
  TableBuilder b;
  // Piles that are not built here stay empty. They cannot draw the 6 away, since an empty tableau
  // pile takes just a king and an empty foundation just an ace.
  b.Pile(T(1), {C_(S, 6)}).Pile(T(2), {C_(H, 7)}).Pile(T(5), {C_(D, 7)});
  b.Pile(F(1), {C_(H, 1)}).Pile(F(3), {C_(S, 1), C_(S, 2), C_(S, 3), C_(S, 4), C_(S, 5)});
  // The foundations are not tied to a suit by their place: here hearts lie on the first and spades
  // on the third.
  EXPECT_EQ(klondike::TapTarget(b.table, C_(S, 6), T(1)), F(3));
  // Inside a run only the tableau counts, and the leftmost pile wins.
  EXPECT_EQ(klondike::TableauTapTarget(b.table, C_(S, 6), T(1)), T(2));
  // With its foundation at 4 it goes to the leftmost red 7.
  b.table[F(3)].cards.pop_back();
  // The foundation now ends at the 4 of spades, and a 6 does not follow a 4.
  EXPECT_EQ(klondike::TapTarget(b.table, C_(S, 6), T(1)), T(2));
  b.Busy(T(2));
  // With pile 2 busy, the other red 7 on pile 5 is next in line.
  EXPECT_EQ(klondike::TapTarget(b.table, C_(S, 6), T(1)), T(5));
  // An ace alone on a foundation goes to the first other empty one, never back to its own.
  EXPECT_EQ(klondike::TapTarget(b.table, C_(H, 1), F(1)), F(2));
  // No red 10 is on the table and no foundation has reached the 8 of clubs, so there is nowhere to
  // go.
  EXPECT_EQ(klondike::TapTarget(b.table, C_(C, 9), T(3)), NoPile);
}

// The 2 of spades fits both red 3s and the foundation holding its ace, so what decides is which
// piles are in reach and in what order they are tried. That order is the reverse of a tap: tableau
// first, foundations after.
TEST(KlondikeRules, DropsTryTheTableauFirstAmongThePilesInReach) {
  TableBuilder b;
  b.Pile(T(2), {C_(H, 3)}).Pile(T(4), {C_(D, 3)}).Pile(F(1), {C_(S, 1)});
  // The braces set every entry to false, so no pile is in reach yet and the first query finds none
  // although three would fit.
  std::array<bool, A::PileCount> reach{};
  EXPECT_EQ(klondike::DropTarget(b.table, C_(S, 2), reach), NoPile);
  reach[F(1)] = reach[T(4)] = true;
  EXPECT_EQ(klondike::DropTarget(b.table, C_(S, 2), reach), T(4));
  reach[T(2)] = true;
  EXPECT_EQ(klondike::DropTarget(b.table, C_(S, 2), reach), T(2));
  reach[T(2)] = reach[T(4)] = false;
  EXPECT_EQ(klondike::DropTarget(b.table, C_(S, 2), reach), F(1));
  // The pile dragged from is busy and takes nothing back.
  reach[T(4)] = true;
  b.Busy(T(4));
  EXPECT_EQ(klondike::DropTarget(b.table, C_(C, 1), reach), NoPile);
}

// lead is the lowest card of the moved group. The three flags in after describe the pile left
// behind; in the cases they stand for no face-up card remaining, the pile being empty, and a
// face-down card now on top.
struct ReportCase {
  const char* name;
  int from, to, count, lead;
  klondike::AfterLeaving after;
  bool flip;
  int points;
};

// A move within the tableau earns 5 points when it takes the last face-up card of its pile, and 0
// when part of the run stays. A king that leaves its pile empty earns nothing, because it can only
// go to another empty pile and so gains no space. A move to a foundation earns 10 whether or not
// it turns a card, and coming back down costs 10.
TEST(KlondikeRules, WhatEachMoveIsWorth) {
  const ReportCase cases[] = {
      {"waste to tableau", Waste, T(1), 1, C_(H, 6), {}, false, 5},
      {"waste to foundation", Waste, F(1), 1, C_(D, 1), {}, false, 10},
      {"tableau to foundation turning the card below", T(3), F(1), 1, C_(S, 1), {true, false, true}, true, 10},
      {"whole face-up run", T(1), T(2), 3, C_(H, 7), {true, false, true}, true, 5},
      {"part of a run", T(1), T(4), 2, C_(S, 7), {false, false, false}, false, 0},
      {"king leaving its pile empty", T(1), T(2), 1, C_(S, 13), {true, true, false}, false, 0},
      {"king lying on a face-down card", T(1), T(2), 1, C_(S, 13), {true, false, true}, true, 5},
      {"queen leaving its pile empty", T(1), T(2), 1, C_(S, 12), {true, true, false}, false, 5},
      {"foundation to tableau", F(2), T(5), 1, C_(H, 5), {}, false, -10},
      {"foundation to foundation", F(1), F(2), 1, C_(D, 1), {}, false, 0},
      {"draw", Stock, Waste, 3, C_(S, 9), {}, false, 0},
      {"recycle", Waste, Stock, 20, C_(S, 9), {}, false, 0},
      {"the waste never turns a card", Waste, T(1), 1, C_(H, 6), {true, false, true}, false, 5},
  };
  for (const ReportCase& c : cases) {
    const klondike::MoveReport r = klondike::ReportMove(c.from, c.to, c.count, c.lead, c.after);
    EXPECT_EQ(r.from, c.from) << c.name;
    EXPECT_EQ(r.to, c.to) << c.name;
    EXPECT_EQ(r.count, c.count) << c.name;
    EXPECT_EQ(r.flip, c.flip) << c.name;
    EXPECT_EQ(r.points, c.points) << c.name;
  }
}

// TakeDraw removes cards from the end of the stock it is given and returns them in the order
// drawn. Drawing three from {1, 2, 3, 4} gives {4, 3, 2} and leaves {1}; a shorter stock gives
// what it has, and an empty one gives nothing.
TEST(KlondikeRules, StockCycleInBothDrawModes) {
  struct DrawCase {
    bool drawThree;
    std::vector<int> stock;  // bottom first
    std::vector<int> drawn;  // in the order they land on the waste; the last is its new top
  };
  const DrawCase cases[] = {
      {false, {1, 2, 3, 4}, {4}},
      {true, {1, 2, 3, 4}, {4, 3, 2}},
      {true, {1, 2}, {2, 1}},
      {false, {}, {}},
      {true, {}, {}},
  };
  for (const DrawCase& c : cases) {
    std::vector<int> stock = c.stock;
    const std::vector<int> drawn = klondike::TakeDraw(stock, c.drawThree);
    EXPECT_EQ(drawn, c.drawn);
    // What left the stock must equal what was drawn, so no card is lost or doubled.
    EXPECT_EQ(stock.size() + drawn.size(), c.stock.size());
  }
  // Draw three through a stock of seven, recycle, and the next pass draws the same packets.
  std::vector<int> stock{0, 1, 2, 3, 4, 5, 6}, waste;
  std::vector<std::vector<int>> packets;
  for (int pass = 0; pass < 2; ++pass) {
    // Seven cards make packets of 3, 3 and 1. A draw from a stock that is not empty takes at least
    // one card, so the loop ends.
    while (!stock.empty()) {
      std::vector<int> drawn = klondike::TakeDraw(stock, true);
      packets.push_back(drawn);
      waste.insert(waste.end(), drawn.begin(), drawn.end());
    }
    EXPECT_EQ(waste, (std::vector<int>{6, 5, 4, 3, 2, 1, 0}));
    ASSERT_TRUE(klondike::CanRecycle(static_cast<int>(stock.size()), static_cast<int>(waste.size())));
    // Turning over reverses the waste: its top card 0 becomes the bottom of the stock, and 6 is on
    // top again as at the start.
    stock = klondike::TurnOver(waste);
    // Without this the second pass would add its cards to those of the first.
    waste.clear();
    EXPECT_EQ(stock, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
  }
  EXPECT_EQ(packets, (std::vector<std::vector<int>>{{6, 5, 4}, {3, 2, 1}, {0}, {6, 5, 4}, {3, 2, 1}, {0}}));
  // Recycling needs an empty stock and at least one card on the waste; each of these two calls
  // breaks one of the conditions.
  EXPECT_FALSE(klondike::CanRecycle(1, 5));
  EXPECT_FALSE(klondike::CanRecycle(0, 0));
}

// The loop number f serves as both foundation and suit, which gives four complete suits from ace
// to king.
TEST(KlondikeRules, WinNeedsEveryFoundationFull) {
  TableBuilder b;
  for (int f = 1; f <= 4; ++f) {
    std::vector<int> suit;
    for (int r = 1; r <= Define::RankCount; ++r) suit.push_back(C_(f, r));
    b.Pile(F(f), suit);
  }
  EXPECT_TRUE(klondike::IsWon(b.table));
  // One missing king must be enough to deny the win.
  b.table[F(4)].cards.pop_back();  // 13, 13, 13, 12
  EXPECT_FALSE(klondike::IsWon(b.table));
  EXPECT_FALSE(klondike::IsWon(Table{}));
}

// Hidden tableau cards always rule the offer out, even with stock and waste empty. When single
// cards are drawn, nothing more is asked. When three are drawn, stock and waste may hold one card
// between them: 0 + 1 and 1 + 0 pass, 0 + 2 and 1 + 1 do not.
TEST(KlondikeRules, AutoCompleteIsOfferedOnceNothingIsHidden) {
  struct OfferCase {
    bool allUp;
    int stock, waste;
    bool drawThree, offered;
  };
  const OfferCase cases[] = {
      {true, 10, 5, false, true}, {false, 0, 0, false, false}, {true, 0, 1, true, true},   {true, 0, 2, true, false},
      {true, 1, 0, true, true},   {true, 1, 1, true, false},   {false, 0, 0, true, false},
  };
  for (const OfferCase& c : cases)
    EXPECT_EQ(klondike::CanAutoPlay(c.allUp, c.stock, c.waste, c.drawThree), c.offered)
        << c.allUp << " " << c.stock << " " << c.waste << " " << c.drawThree;
}

// The foundations need a 4, a 6, an ace and a 3 next, so the lowest rank wanted is the ace. The 4
// of spades and the 6 of hearts could go up at once but have to wait, which keeps the foundations
// growing evenly.
TEST(KlondikeRules, AutoCompletePlaysTheLowestRankEveryFoundationNeeds) {
  using Kind = klondike::AutoPlayStep::Kind;
  // Foundations at 3, 5, empty and 2: an ace is wanted, from the first tableau top that has one.
  TableBuilder b;
  b.Pile(F(1), {C_(S, 1), C_(S, 2), C_(S, 3)}).Pile(F(2), {C_(H, 1), C_(H, 2), C_(H, 3), C_(H, 4), C_(H, 5)});
  b.Pile(F(4), {C_(D, 1), C_(D, 2)});
  b.Pile(T(1), {C_(S, 4)}).Pile(T(3), {C_(C, 2), C_(C, 1)}).Pile(T(6), {C_(H, 6)});
  b.Pile(Waste, {C_(D, 9)}).Pile(Stock, {C_(D, 3)});
  // The ace of clubs on top of pile 3 is the card wanted, so pile 1 with its playable 4 is passed
  // over.
  klondike::AutoPlayStep step = klondike::NextAutoPlayStep(b.table);
  EXPECT_EQ(step.kind, Kind::tapPile);
  EXPECT_EQ(step.pile, T(3));
  // No tableau top has it: the waste's top.
  b.table[T(3)].cards = {C_(C, 2)};
  b.table[Waste].cards = {C_(D, 9), C_(C, 1)};
  step = klondike::NextAutoPlayStep(b.table);
  EXPECT_EQ(step.kind, Kind::tapPile);
  EXPECT_EQ(step.pile, Waste);
  // Nowhere on show: draw, and recycle once the stock is empty.
  b.table[Waste].cards = {C_(D, 9)};
  // The ace is on no pile top now, so a card is drawn, even though the one card in the stock is
  // not the ace.
  EXPECT_EQ(klondike::NextAutoPlayStep(b.table).kind, Kind::draw);
  b.table[Stock].cards.clear();
  EXPECT_EQ(klondike::NextAutoPlayStep(b.table).kind, Kind::recycle);
}

// The top of the stock is the end of the vector, so ranks fall from front to back and the low
// cards are drawn first.
TEST(KlondikeRules, AutoCompleteSortsTheStockLowRanksOnTop) {
  auto rank = [](int uc) { return CardSuit::RankOfCode(uc); };
  std::vector<int> stock{C_(S, 2), C_(H, 9), C_(C, 9), C_(D, 5)};  // bottom to top
  klondike::SortStockForAutoPlay(stock, rank);
  EXPECT_EQ(stock, (std::vector<int>{C_(H, 9), C_(C, 9), C_(D, 5), C_(S, 2)}));
  // Equal ranks end where the exchanges leave them, which is not a stable sort's order.
  stock = {C_(S, 2), C_(H, 5), C_(C, 5), C_(D, 9)};
  klondike::SortStockForAutoPlay(stock, rank);
  // The fives go in as hearts, clubs and come out as clubs, hearts. Replacing the sort by a stable
  // one would change the order in which they are drawn.
  EXPECT_EQ(stock, (std::vector<int>{C_(D, 9), C_(C, 5), C_(H, 5), C_(S, 2)}));
}

// Each case is a table with one expected hint: a foundation move first, then a whole open run,
// then the waste card. A table without a move must return the default HintMove, which the last
// case expects through its empty braces.
TEST(KlondikeRules, HintsInTheirOrder) {
  struct HintCase {
    const char* name;
    TableBuilder table;
    klondike::HintMove expected;
  };
  std::vector<HintCase> cases;
  {
    TableBuilder b;  // the ace on pile 5 comes before the run on pile 1
    b.Pile(T(1), {C_(S, 9), C_(H, 8)}).Pile(T(2), {C_(D, 10)}).Pile(T(5), {C_(D, 1)});
    cases.push_back({"tableau top to a foundation first", b, {T(5), F(1), 1}});
  }
  {
    TableBuilder b;
    // The jack is face down, so the open run is 7-6-5, and its red 7 fits the black 8.
    b.Pile(T(1), {C_(C, 11), C_(H, 7), C_(S, 6), C_(H, 5)}, 1).Pile(T(3), {C_(C, 8)});
    cases.push_back({"whole run to another pile", b, {T(1), T(3), 3}});
  }
  {
    TableBuilder b;  // a king run is never offered, but a waste king goes to the first empty pile
    b.Pile(T(1), {C_(S, 2), C_(H, 13)}, 1).Pile(Waste, {C_(S, 13)});
    // Fills the other piles with the 4 to the 9 of diamonds. They share one colour and include no
    // ace, so none of them offers a move that would come before the king's.
    for (int t = 2; t <= 7; ++t) b.Pile(T(t), {C_(D, t + 2)}, 0);
    b.table[T(4)].cards.clear();
    // Emptying the pile by hand has to clear its open run too, since Pile() had filled both.
    b.table.openRuns[3].clear();
    cases.push_back({"king runs stay, a waste king moves", b, {Waste, T(4), 1}});
  }
  {
    TableBuilder b;  // nothing to do, stock empty or not
    b.Pile(T(1), {C_(S, 5)}).Pile(Waste, {C_(D, 12)});
    cases.push_back({"no move", b, {}});
  }
  for (const HintCase& c : cases) {
    const klondike::HintMove hint = klondike::FindHint(c.table.table);
    EXPECT_EQ(hint.from, c.expected.from) << c.name;
    EXPECT_EQ(hint.to, c.expected.to) << c.name;
    EXPECT_EQ(hint.count, c.expected.count) << c.name;
  }
}

// The 3 of clubs on pile 6 fits and is met first, yet the 2 of hearts on pile 7 wins by its lower
// rank. The search therefore cannot stop at the first card that fits.
TEST(KlondikeRules, TheWandTakesTheLowestHiddenCardThatCanGoUp) {
  TableBuilder b;
  b.Pile(F(1), {C_(C, 1), C_(C, 2)}).Pile(F(2), {C_(H, 1)});
  b.Pile(T(6), {C_(C, 3), C_(S, 9)}, 1).Pile(T(7), {C_(H, 2), C_(D, 9)}, 1);
  klondike::WandMove wand = klondike::FindWandCard(b.table);
  EXPECT_EQ(wand.card, C_(H, 2));
  EXPECT_EQ(wand.from, T(7));
  EXPECT_EQ(wand.to, F(2));
  // Equal ranks: the first found, lower pile first.
  b.table[F(1)].cards = {C_(C, 1)};
  b.Pile(T(4), {C_(C, 2), C_(S, 8)}, 1);
  wand = klondike::FindWandCard(b.table);
  EXPECT_EQ(wand.card, C_(C, 2));
  EXPECT_EQ(wand.to, F(1));
  // Face-up cards are not the wand's, and nothing that fits leaves it without a card.
  TableBuilder none;
  // The ace would fit but lies face up, and the hidden 5 finds no foundation that has reached a 4.
  none.Pile(T(1), {C_(S, 1)}).Pile(T(2), {C_(D, 5), C_(S, 7)}, 1);
  EXPECT_EQ(klondike::FindWandCard(none.table).card, NoCard);
}

}  // namespace
