#include "tools/levelgen/ShortestLine.h"

#include <algorithm>
#include <array>

#include "tools/levelgen/Card.h"
#include "tools/levelgen/LineShortener.h"
#include "tools/levelgen/Replayer.h"

namespace levelgen {

namespace {

constexpr int kMaxPile = 6 + kRanks;  // face-down cards of the last pile under a king-led run
constexpr int kMaxDepth = 250;        // card moves of a line; bounds stay below kDead
constexpr int kDead = 255;            // learned bound of a position no win leaves from
constexpr int kInfinite = 1 << 20;
constexpr int kWon = -1;

// A position as this search plays it. The talon is in drawing order: the waste bottom first,
// then the stock from its top down, so a draw only moves `waste` up.
struct Pos {
  std::array<std::array<uint8_t, kMaxPile>, kTableauPiles> pile{};
  std::array<uint8_t, kTableauPiles> len{}, down{};
  std::array<uint8_t, kSuits> found{};
  std::array<int8_t, kSuits> foundPile{-1, -1, -1, -1};  // pile code while the suit has cards up
  std::array<uint8_t, kStockCards> talon{};
  uint8_t tlen = 0, waste = 0;

  static Pos Dealt(const Deal& deal) {
    Pos p;
    int next = 0;
    for (int i = 0; i < kTableauPiles; ++i) {
      for (int k = 0; k <= i; ++k) p.pile[i][k] = deal.cards[next++];
      p.len[i] = static_cast<uint8_t>(i + 1);
      p.down[i] = static_cast<uint8_t>(i);
    }
    for (int k = kCards - 1; k >= kTableauCards; --k) p.talon[p.tlen++] = deal.cards[k];
    return p;
  }

  int Top(int i) const { return pile[i][len[i] - 1]; }
  bool Fits(int card, int i) const { return len[i] == 0 ? RankOf(card) == kRanks : FitsOn(card, Top(i)); }
  bool Goes(int card) const { return found[SuitOf(card)] == RankOf(card) - 1; }

  // The foundation a card goes to: its suit's, or for an ace the first one no suit holds.
  int FoundationCode(int suit) const {
    if (foundPile[suit] >= 0) return foundPile[suit];
    for (int f = kFirstFoundationPile;; ++f)
      if (std::find(foundPile.begin(), foundPile.end(), f) == foundPile.end()) return f;
  }

  // Whatever could ever rest on the card, directly or further up a run, is on a foundation
  // already: a shortest line may as well play it up at once.
  bool Safe(int card) const {
    int s = SuitOf(card), r = RankOf(card);
    if (found[s] != r - 1) return false;
    for (int o = 0; o < kSuits; ++o)
      if (o != s && found[o] < ((o & 1) != (s & 1) ? r - 1 : r - 2)) return false;
    return true;
  }

  void Place(int card, int to) {
    if (CardAnchor::IsWinSlot(to)) {
      int s = SuitOf(card);
      ++found[s];
      foundPile[s] = static_cast<int8_t>(to);
    } else {
      int i = to - kFirstTableauPile;
      pile[i][len[i]++] = static_cast<uint8_t>(card);
    }
  }

  int TakeFromTalon(int wasteSize) {
    int card = talon[wasteSize - 1];
    std::copy(talon.begin() + wasteSize, talon.begin() + tlen, talon.begin() + wasteSize - 1);
    --tlen;
    waste = static_cast<uint8_t>(wasteSize - 1);
    return card;
  }

  int TakeFromFoundation(int code) {
    int s = static_cast<int>(std::find(foundPile.begin(), foundPile.end(), code) - foundPile.begin());
    int card = CardOf(s, found[s]);
    if (--found[s] == 0) foundPile[s] = -1;
    return card;
  }

  void MoveRun(int i, int count, int to) {
    len[i] = static_cast<uint8_t>(len[i] - count);
    for (int k = 0; k < count; ++k) Place(pile[i][len[i] + k], to);
    if (len[i] > 0 && len[i] == down[i]) --down[i];
  }

  // Plays one move of a line (assumed legal: lines are replayed before they get here).
  void Apply(const CertMove& m) {
    if (m.from == kStockPile) {
      waste = static_cast<uint8_t>(waste + m.count);
    } else if (m.to == kStockPile) {
      waste = 0;
    } else if (m.from == kWastePile) {
      Place(TakeFromTalon(waste), m.to);
    } else if (CardAnchor::IsWinSlot(m.from)) {
      Place(TakeFromFoundation(m.from), m.to);
    } else {
      MoveRun(m.from - kFirstTableauPile, m.count, m.to);
    }
  }
};

// The draws and recycles that bring the waste from `waste` cards to `target` cards.
void TalonSteps(int draw, int tlen, int waste, int target, std::vector<CertMove>& out) {
  for (int w = waste; w != target;) {
    if (w < tlen) {
      int n = std::min(draw, tlen - w);
      out.push_back({kStockPile, kWastePile, n});
      w += n;
    } else {
      out.push_back({kWastePile, kStockPile, w});
      w = 0;
    }
  }
}

// The waste sizes free draws and recycles reach from `waste`: in each, the waste top can play.
int ReachableWaste(int draw, int tlen, int waste, std::array<uint8_t, kStockCards>& sizes) {
  int n = 0;
  std::array<bool, kStockCards + 1> seen{};
  for (int w = waste; !seen[w];) {
    seen[w] = true;
    if (w > 0) sizes[n++] = static_cast<uint8_t>(w);
    if (w < tlen)
      w += std::min(draw, tlen - w);
    else if (w > 0)
      w = 0;
  }
  return n;
}

// The lower bound of the card moves still needed from `p` (see the header).
int Bound(const Pos& p) {
  int b = kCards;
  for (int s = 0; s < kSuits; ++s) b -= p.found[s];
  for (int i = 0; i < kTableauPiles; ++i) {
    std::array<int, kSuits> lowest{kRanks + 1, kRanks + 1, kRanks + 1, kRanks + 1};
    bool runBlocked = false;
    for (int k = 0; k < p.len[i]; ++k) {
      int s = SuitOf(p.pile[i][k]), r = RankOf(p.pile[i][k]);
      if (lowest[s] < r) {
        if (k < p.down[i])
          ++b;
        else
          runBlocked = true;
      }
      lowest[s] = std::min(lowest[s], r);
    }
    b += runBlocked;
  }
  return b;
}

struct Key {
  uint64_t a = 0, b = 0;
};

uint64_t Mix(uint64_t x) {
  x ^= x >> 30;
  x *= 0xbf58476d1ce4e5b9ull;
  x ^= x >> 27;
  x *= 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

// Two independent 64-bit hashes of the position up to the order of the tableau piles (which
// pile holds what does not change how many moves are left). In draw one the waste size is left
// out: every talon card is reachable from any of them.
Key KeyOf(const Pos& p, int draw, const std::array<int8_t, kCards>& stockIndex) {
  std::array<uint8_t, 8 + kTableauPiles*(kMaxPile + 2)> bytes{};
  size_t n = 0;
  uint32_t talonMask = 0;
  for (int k = 0; k < p.tlen; ++k) talonMask |= 1u << stockIndex[p.talon[k]];
  for (int s = 0; s < kSuits; ++s) bytes[n++] = p.found[s];
  for (int k = 0; k < 3; ++k) bytes[n++] = static_cast<uint8_t>(talonMask >> (8 * k));
  bytes[n++] = draw == 1 ? 0 : p.waste;
  std::array<int, kTableauPiles> order{0, 1, 2, 3, 4, 5, 6};
  auto pileLess = [&](int x, int y) {
    if (p.len[x] != p.len[y]) return p.len[x] < p.len[y];
    if (p.down[x] != p.down[y]) return p.down[x] < p.down[y];
    return std::lexicographical_compare(p.pile[x].begin(), p.pile[x].begin() + p.len[x], p.pile[y].begin(),
                                        p.pile[y].begin() + p.len[y]);
  };
  std::sort(order.begin(), order.end(), pileLess);
  for (int i : order) {
    bytes[n++] = p.len[i];
    bytes[n++] = p.down[i];
    for (int k = 0; k < p.len[i]; ++k) bytes[n++] = p.pile[i][k];
  }
  Key key{0x243f6a8885a308d3ull, 0x13198a2e03707344ull};
  for (size_t k = 0; k < n; k += 8) {
    uint64_t w = 0;
    for (size_t j = 0; j < 8; ++j) w |= uint64_t{bytes[k + j]} << (8 * j);
    key.a = Mix(key.a ^ w);
    key.b = Mix((key.b + w) * 0x9e3779b97f4a7c15ull);
  }
  key.a |= 1;  // zero marks a free slot
  return key;
}

// One card move of the search; a waste card's move names the waste size it is taken at.
struct Move {
  uint8_t from = 0, to = 0, count = 1, wasteAt = 0;
};

struct Child {
  Pos pos;
  Move move;
  Key key;
  int bound = 0;
  int order = 0;  // move class: the likelier moves first among equal bounds
};

}  // namespace

struct ShortestLineSearch::Impl {
  Impl(const Deal& deal, const ShortestOptions& options) : deal(deal), opt(options) {
    stockIndex.fill(-1);
    for (int k = kTableauCards; k < kCards; ++k) stockIndex[deal.cards[k]] = static_cast<int8_t>(k - kTableauCards);
    size_t slots = 1024;
    while (slots * 2 * sizeof(Slot) <= opt.memoryBytes) slots *= 2;
    table.assign(slots, Slot{});
    children.resize(kMaxDepth + 2);
  }

  // Learned bounds: both hashes of the key, the bound in the low byte of the second. A full table
  // takes no new positions (they are only searched again, never mistaken for others).
  struct Slot {
    uint64_t a = 0, b = 0;
  };

  Slot* Find(const Key& k) {
    size_t mask = table.size() - 1;
    for (size_t i = k.a & mask;; i = (i + 1) & mask) {
      if (table[i].a == 0 || (table[i].a == k.a && (table[i].b >> 8) == (k.b >> 8))) return &table[i];
    }
  }

  int Learned(const Key& k) {
    Slot* s = Find(k);
    return s->a ? static_cast<int>(s->b & 0xff) : 0;
  }

  void Learn(const Key& k, int bound) {
    Slot* s = Find(k);
    if (s->a == 0) {
      if (used * 4 >= table.size() * 3) return;
      ++used;
      *s = {k.a, (k.b & ~uint64_t{0xff})};
    }
    s->b = (s->b & ~uint64_t{0xff}) | static_cast<uint64_t>(std::max<int>(static_cast<int>(s->b & 0xff), bound));
  }

  void AddChild(std::vector<Child>& out, const Pos& from, const Move& m, int order) {
    Child c{from, m, {}, 0, order};
    if (m.from == kWastePile)
      c.pos.Place(c.pos.TakeFromTalon(m.wasteAt), m.to);
    else if (CardAnchor::IsWinSlot(m.from))
      c.pos.Place(c.pos.TakeFromFoundation(m.from), m.to);
    else
      c.pos.MoveRun(m.from - kFirstTableauPile, m.count, m.to);
    c.bound = Bound(c.pos);
    // A child past the limit on its own bound is cut whatever was learned about it.
    if (c.bound <= childLimit) {
      c.key = KeyOf(c.pos, opt.draw, stockIndex);
      c.bound = std::max(c.bound, Learned(c.key));
    }
    out.push_back(c);
  }

  // The children of `p`, the likeliest first; only the one when a card can safely go up.
  void Expand(const Pos& p, std::vector<Child>& out) {
    out.clear();
    std::array<uint8_t, kStockCards> sizes{};
    int reachable = ReachableWaste(opt.draw, p.tlen, p.waste, sizes);
    auto toFoundation = [&](int card) { return static_cast<uint8_t>(p.FoundationCode(SuitOf(card))); };
    for (int i = 0; i < kTableauPiles; ++i) {
      if (p.len[i] && p.Safe(p.Top(i)))
        return AddChild(out, p, {static_cast<uint8_t>(kFirstTableauPile + i), toFoundation(p.Top(i)), 1, 0}, 0);
    }
    // In draw one taking a card leaves every other talon card reachable, so the talon's safe
    // cards go up at once too; in draw three it changes which cards come round.
    for (int k = 0; opt.draw == 1 && k < reachable; ++k) {
      int card = p.talon[sizes[k] - 1];
      if (p.Safe(card)) return AddChild(out, p, {kWastePile, toFoundation(card), 1, sizes[k]}, 0);
    }
    for (int i = 0; i < kTableauPiles; ++i)
      if (p.len[i] && p.Goes(p.Top(i)))
        AddChild(out, p, {static_cast<uint8_t>(kFirstTableauPile + i), toFoundation(p.Top(i)), 1, 0}, 0);
    for (int k = 0; k < reachable; ++k) {
      int card = p.talon[sizes[k] - 1];
      if (p.Goes(card)) AddChild(out, p, {kWastePile, toFoundation(card), 1, sizes[k]}, 0);
    }
    int firstEmpty = -1;
    for (int j = 0; j < kTableauPiles && firstEmpty < 0; ++j)
      if (p.len[j] == 0) firstEmpty = j;
    // Only the first empty pile takes a king: the others would give the same position.
    auto targets = [&](int card, int skip, auto&& add) {
      for (int j = 0; j < kTableauPiles; ++j)
        if (j != skip && (p.len[j] || j == firstEmpty) && p.Fits(card, j)) add(j);
    };
    for (int i = 0; i < kTableauPiles; ++i) {
      for (int s = p.len[i] - 1; s >= p.down[i]; --s) {
        int order = s == p.down[i] ? (s > 0 ? 1 : 2) : 3;  // turns a card up, empties the pile, splits
        targets(p.pile[i][s], i, [&](int j) {
          if (s == 0 && p.len[j] == 0) return;  // a king that has a pile to itself
          AddChild(out, p,
                   {static_cast<uint8_t>(kFirstTableauPile + i), static_cast<uint8_t>(kFirstTableauPile + j),
                    static_cast<uint8_t>(p.len[i] - s), 0},
                   order);
        });
      }
    }
    for (int k = 0; k < reachable; ++k) {
      int card = p.talon[sizes[k] - 1];
      targets(card, -1, [&](int j) {
        AddChild(out, p, {kWastePile, static_cast<uint8_t>(kFirstTableauPile + j), 1, sizes[k]}, 2);
      });
    }
    for (int s = 0; s < kSuits; ++s) {
      if (p.found[s] == 0) continue;
      int card = CardOf(s, p.found[s]);
      targets(card, -1, [&](int j) {
        AddChild(out, p, {static_cast<uint8_t>(p.foundPile[s]), static_cast<uint8_t>(kFirstTableauPile + j), 1, 0}, 4);
      });
    }
    // Ties keep the order of generation (a plain sort needs no buffer, unlike a stable one).
    for (size_t k = 0; k < out.size(); ++k) out[k].order = out[k].order * 1024 + static_cast<int>(k);
    std::sort(out.begin(), out.end(), [](const Child& x, const Child& y) {
      return x.bound != y.bound ? x.bound < y.bound : x.order < y.order;
    });
  }

  // One round of the deepening: a line of at most `limit` card moves from `p`, which lies `depth`
  // card moves below the start. Returns kWon (the line is in `path`) or the smallest
  // depth + bound past the limit, and raises the bounds of the positions it rules out.
  int Search(const Pos& p, const Key& key, int bound, int depth, int limit) {
    if (depth + bound > limit) return depth + bound;
    if (bound == 0) return kWon;
    if (depth >= kMaxDepth || nodes >= budget) {
      outOfBudget = true;
      return kInfinite;
    }
    ++nodes;
    childLimit = limit - depth - 1;
    std::vector<Child>& kids = children[depth];
    Expand(p, kids);
    int next = kInfinite;
    size_t pathSize = path.size();
    for (const Child& c : kids) {
      if (c.move.from == kWastePile) TalonSteps(opt.draw, p.tlen, p.waste, c.move.wasteAt, path);
      path.push_back({c.move.from, c.move.to, c.move.count});
      int r = Search(c.pos, c.key, c.bound, depth + 1, limit);
      if (r == kWon) return kWon;
      path.resize(pathSize);
      if (outOfBudget) return kInfinite;
      next = std::min(next, r);
    }
    Learn(key, next >= kInfinite ? kDead : std::min(next - depth, kDead - 1));
    return next;
  }

  ShortestResult Finish(const std::vector<CertMove>& line, size_t from, uint64_t maxNodes) {
    ShortestResult result;
    budget = maxNodes;
    bool known = Replayer::Replay(deal, opt.draw, line).won;
    if (known) result.moves = line;
    // Only a line that wins is known to be legal all the way: without one, start from the deal.
    std::vector<CertMove> prefix;
    if (known) prefix.assign(line.begin(), line.begin() + static_cast<long>(std::min(from, line.size())));
    // Card moves the rest of the line takes: a new ending must take fewer.
    const int toBeat = known ? CardMoves(line) - CardMoves(prefix) : kInfinite;
    Pos start = Pos::Dealt(deal);
    for (const CertMove& m : prefix) start.Apply(m);
    Key key = KeyOf(start, opt.draw, stockIndex);
    int limit = std::max(Bound(start), Learned(key));
    nodes = 0;
    outOfBudget = false;
    while (limit < toBeat && limit < kDead) {
      path.clear();
      int r = Search(start, key, std::max(Bound(start), Learned(key)), 0, limit);
      if (outOfBudget) break;
      if (r == kWon) {
        std::vector<CertMove> won = prefix;
        won.insert(won.end(), path.begin(), path.end());
        // A fault in the search can only cost length, never hand back a line that does not win.
        if (Replayer::Replay(deal, opt.draw, won).won) {
          result.moves = std::move(won);
          result.minimal = true;
        }
        break;
      }
      limit = r;
    }
    if (!outOfBudget && known && limit >= toBeat) result.minimal = true;
    result.lowerBound = CardMoves(prefix) + std::min(limit, kDead);
    result.nodes = nodes;
    return result;
  }

  Deal deal;
  ShortestOptions opt;
  std::array<int8_t, kCards> stockIndex{};
  std::vector<Slot> table;
  size_t used = 0;
  std::vector<std::vector<Child>> children;  // per depth, so a level's list outlives the deeper ones
  std::vector<CertMove> path;
  uint64_t nodes = 0, budget = 0;
  bool outOfBudget = false;
  int childLimit = 0;  // bound past which the children being expanded are cut
};

ShortestLineSearch::ShortestLineSearch(const Deal& deal, const ShortestOptions& options)
    : impl(std::make_unique<Impl>(deal, options)) {}
ShortestLineSearch::~ShortestLineSearch() = default;

ShortestResult ShortestLineSearch::Finish(const std::vector<CertMove>& line, size_t from) {
  return impl->Finish(line, from, impl->opt.maxNodes);
}

ShortestResult ShortestLineSearch::Finish(const std::vector<CertMove>& line, size_t from, uint64_t maxNodes) {
  return impl->Finish(line, from, maxNodes);
}

ShortestResult ShortestLine(const Deal& deal, const std::vector<CertMove>& known, const ShortestOptions& options) {
  return ShortestLineSearch(deal, options).Finish(known, 0);
}

}  // namespace levelgen
