/*
 * Plays a deal by fixed priorities without looking ahead, and estimates a win rate by repeating
 * this with random tie-breaks. Each turn makes one move of the first kind available: to a
 * foundation, a run that uncovers a hidden card, the waste card onto the tableau, and only then
 * the stock. After a move the search starts again from the top of that list. Moves are never taken
 * back, so a loss does not show that the deal cannot be won.
 */
#include "tools/levelgen/GreedyPlayer.h"

#include <utility>
#include <vector>

#include "tools/levelgen/Card.h"

namespace levelgen {

namespace {

// Foundation moves number their source by tableau index, the waste after them.
constexpr int kWasteSource = kTableauPiles;

// The first `down[i]` cards of a pile are face down, so `pile[i][down[i]]` leads its face-up run.
// `found` holds the top rank placed per suit, 0 for none.
struct Table {
  std::vector<int> pile[kTableauPiles];
  int down[kTableauPiles] = {};
  std::vector<int> stock;  // back is the top
  std::vector<int> waste;  // back is the top
  int found[kSuits] = {};
};

bool ToFoundation(const Table& t, int card) { return t.found[SuitOf(card)] == RankOf(card) - 1; }
bool Accepts(const Table& t, int j, int card) {
  return t.pile[j].empty() ? RankOf(card) == kRanks : FitsOn(card, t.pile[j].back());
}
// Call after cards leave pile i. With 3 cards and 2 face down, removing one leaves 2 and 2, so
// `down` drops to 1 and the new top card is face up.
void TurnUp(Table& t, int i) {
  if (!t.pile[i].empty() && static_cast<int>(t.pile[i].size()) == t.down[i]) --t.down[i];
}

}  // namespace

bool GreedyPlayer::Play(const Deal& deal, int draw, DealRandom* random) {
  Table t;
  for (int i = 0; i < kTableauPiles; ++i) {
    for (int k = 0; k <= i; ++k) t.pile[i].push_back(deal.TableauCard(i, k));
    t.down[i] = i;
  }
  for (int k = kTableauCards; k < kCards; ++k) t.stock.push_back(deal.cards[k]);
  // Without a random source the first candidate wins, which makes the game repeatable.
  auto pick = [&](size_t n) {
    return random ? static_cast<size_t>(random->Below(static_cast<uint32_t>(n))) : size_t{0};
  };

  int idle = 0;  // stock actions since the last card was played
  while (true) {
    if (t.found[0] + t.found[1] + t.found[2] + t.found[3] == kCards) return true;
    // 1. Foundation moves (source 0-6 tableau, kWasteSource the waste).
    std::vector<int> found;
    for (int i = 0; i < kTableauPiles; ++i)
      if (!t.pile[i].empty() && ToFoundation(t, t.pile[i].back())) found.push_back(i);
    if (!t.waste.empty() && ToFoundation(t, t.waste.back())) found.push_back(kWasteSource);
    if (!found.empty()) {
      int src = found[pick(found.size())];
      std::vector<int>& from = src == kWasteSource ? t.waste : t.pile[src];
      ++t.found[SuitOf(from.back())];
      from.pop_back();
      if (src != kWasteSource) TurnUp(t, src);
      idle = 0;
      continue;
    }
    // 2. Runs whose move turns up a face-down card.
    std::vector<std::pair<int, int>> turns;
    for (int i = 0; i < kTableauPiles; ++i) {
      // A pile with nothing face down is skipped because moving its run uncovers nothing;
      // otherwise a king could move between empty piles forever.
      if (t.down[i] == 0 || static_cast<int>(t.pile[i].size()) == t.down[i]) continue;
      int lead = t.pile[i][t.down[i]];
      for (int j = 0; j < kTableauPiles; ++j)
        if (j != i && Accepts(t, j, lead)) turns.push_back({i, j});
    }
    if (!turns.empty()) {
      auto [i, j] = turns[pick(turns.size())];
      t.pile[j].insert(t.pile[j].end(), t.pile[i].begin() + t.down[i], t.pile[i].end());
      t.pile[i].resize(t.down[i]);
      TurnUp(t, i);
      idle = 0;
      continue;
    }
    // 3. The waste card onto the tableau.
    std::vector<int> places;
    if (!t.waste.empty())
      for (int j = 0; j < kTableauPiles; ++j)
        if (Accepts(t, j, t.waste.back())) places.push_back(j);
    if (!places.empty()) {
      t.pile[places[pick(places.size())]].push_back(t.waste.back());
      t.waste.pop_back();
      idle = 0;
      continue;
    }
    // 4. Draw, or recycle an exhausted stock; give up after a full pass without a play.
    if (t.stock.empty() && t.waste.empty()) return false;
    // Stock and waste together keep their size while no card is played. With 24 cards the limit is
    // 26 actions, enough in draw one for 24 draws, a recycle and one more draw.
    if (++idle > static_cast<int>(t.stock.size() + t.waste.size()) + 2) return false;
    if (t.stock.empty()) {
      // The last card drawn goes to the bottom, so the next pass meets the cards in the same order
      // as before.
      while (!t.waste.empty()) {
        t.stock.push_back(t.waste.back());
        t.waste.pop_back();
      }
    } else {
      for (int k = 0; k < draw && !t.stock.empty(); ++k) {
        t.waste.push_back(t.stock.back());
        t.stock.pop_back();
      }
    }
  }
}

double GreedyPlayer::WinRate(const Deal& deal, int draw, int runs, uint64_t seed) {
  int won = 0;
  for (int r = 0; r < runs; ++r) {
    // Each run has its own stream, so run r plays the same however many runs are asked for.
    DealRandom random(DealRandom::StreamSeed(seed, static_cast<uint64_t>(r)));
    if (Play(deal, draw, &random)) ++won;
  }
  return runs > 0 ? static_cast<double>(won) / runs : 0.0;
}

}  // namespace levelgen
