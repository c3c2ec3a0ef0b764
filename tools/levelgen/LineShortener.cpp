#include "tools/levelgen/LineShortener.h"

#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>

#include "tools/levelgen/Card.h"
#include "tools/levelgen/Replayer.h"

namespace levelgen {

namespace {

// A walk through the stock stops after this many turns: twice round the talon and a little more
// is enough to reach every card of it.
constexpr std::size_t kMaxTalonTurns = 2 * static_cast<std::size_t>(kStockCards) + 4;

constexpr uint8_t kUp = 0x80;  // face-up flag on a card code
constexpr int kPiles = CardAnchor::PileCount;

int Code(uint8_t c) { return c & 0x7f; }
bool IsDrawOrRecycle(const CertMove& m) { return m.from == kStockPile || m.to == kStockPile; }

// The table as plain piles, every card with its face; only what the detour search needs.
struct Table {
  std::array<std::vector<uint8_t>, kPiles> piles;

  static Table Dealt(const Deal& deal) {
    Table t;
    int next = 0;
    for (int k = 1; k <= kTableauPiles; ++k) {
      for (int i = 0; i < k; ++i) {
        uint8_t c = deal.cards[next++];
        t.piles[kFirstTableauPile + k - 1].push_back(i == k - 1 ? (c | kUp) : c);
      }
    }
    while (next < kCards) t.piles[kStockPile].push_back(deal.cards[next++]);
    return t;
  }

  // The move that turns the talon one step: a draw while the stock has cards, else a recycle.
  bool TalonStep(int draw, CertMove& step) const {
    int stock = static_cast<int>(piles[kStockPile].size());
    int waste = static_cast<int>(piles[kWastePile].size());
    if (stock > 0)
      step = {kStockPile, kWastePile, std::min(stock, draw)};
    else if (waste > 0)
      step = {kWastePile, kStockPile, waste};
    else
      return false;
    return true;
  }

  void Apply(const CertMove& m) {
    std::vector<uint8_t>& src = piles[m.from];
    std::vector<uint8_t>& dst = piles[m.to];
    if (m.from == kStockPile || m.to == kStockPile) {  // cards turn over one by one
      for (int k = 0; k < m.count; ++k) {
        uint8_t c = src.back();
        src.pop_back();
        dst.push_back(m.to == kWastePile ? (c | kUp) : Code(c));
      }
      return;
    }
    dst.insert(dst.end(), src.end() - m.count, src.end());
    src.resize(src.size() - m.count);
    if (CardAnchor::IsPlaySlot(m.from) && !src.empty()) src.back() |= kUp;
  }

  std::string Key() const {
    std::string key;
    key.reserve(kCards + kPiles);
    for (const auto& p : piles) {
      key += static_cast<char>(p.size());
      key.append(p.begin(), p.end());
    }
    return key;
  }

  // The foundation `card` would go to: its suit's, or the first empty one for an ace; -1 for none.
  int FoundationFor(int card) const {
    for (int f = kFirstFoundationPile; f < kFirstFoundationPile + kSuits; ++f) {
      const auto& p = piles[f];
      if (p.empty()) {
        if (RankOf(card) == 1) return f;
        continue;
      }
      if (SuitOf(Code(p.back())) == SuitOf(card)) return RankOf(Code(p.back())) + 1 == RankOf(card) ? f : -1;
    }
    return -1;
  }

  bool FitsTableau(int card, int pile) const {
    const auto& p = piles[pile];
    return p.empty() ? RankOf(card) == kRanks : FitsOn(card, Code(p.back()));
  }

  // Card moves of the waste top.
  void WasteMoves(std::vector<CertMove>& out) const {
    if (piles[kWastePile].empty()) return;
    int card = Code(piles[kWastePile].back());
    if (int f = FoundationFor(card); f >= 0) out.push_back({kWastePile, f, 1});
    for (int q = kFirstTableauPile; q < kFirstTableauPile + kTableauPiles; ++q)
      if (FitsTableau(card, q)) out.push_back({kWastePile, q, 1});
  }

  // Card moves of the tableau and the foundations (the waste's are WasteMoves).
  void TableMoves(std::vector<CertMove>& out) const {
    for (int p = kFirstTableauPile; p < kFirstTableauPile + kTableauPiles; ++p) {
      const auto& src = piles[p];
      if (src.empty()) continue;
      if (int f = FoundationFor(Code(src.back())); f >= 0) out.push_back({p, f, 1});
      for (int s = static_cast<int>(src.size()) - 1; s >= 0 && (src[s] & kUp); --s) {
        int size = static_cast<int>(src.size());
        if (s + 1 < size && !FitsOn(Code(src[s + 1]), Code(src[s]))) break;
        for (int q = kFirstTableauPile; q < kFirstTableauPile + kTableauPiles; ++q) {
          if (q == p || !FitsTableau(Code(src[s]), q)) continue;
          if (s == 0 && piles[q].empty()) continue;  // a king with a pile to itself gains nothing
          out.push_back({p, q, size - s});
        }
      }
    }
    for (int f = kFirstFoundationPile; f < kFirstFoundationPile + kSuits; ++f) {
      if (piles[f].empty()) continue;
      for (int q = kFirstTableauPile; q < kFirstTableauPile + kTableauPiles; ++q)
        if (!piles[q].empty() && FitsTableau(Code(piles[f].back()), q)) out.push_back({f, q, 1});
    }
  }
};

struct Detour {
  int saving = 0;
  int target = -1;  // index of the line's position it reaches
  std::vector<CertMove> moves;
};

// Depth-first search from one position of the line, at most `depth` card moves deep, for the
// detour that saves the most card moves to a later position of the line.
class DetourSearch {
 public:
  DetourSearch(int draw, const std::unordered_map<std::string, int>& lineIndex, const std::vector<int>& cardsBefore,
               int from, uint64_t budget)
      : draw(draw), lineIndex(lineIndex), cardsBefore(cardsBefore), from(from), budget(budget) {}

  Detour Run(const Table& start, int depth) {
    std::vector<CertMove> path;
    Visit(start, depth, 0, path);
    return best;
  }
  uint64_t Nodes() const { return nodes; }

 private:
  void Visit(const Table& table, int depth, int used, std::vector<CertMove>& path) {
    if (nodes >= budget) return;
    ++nodes;
    std::string key = table.Key();
    auto [it, added] = seen.emplace(key, used);
    if (!added) {
      if (it->second <= used) return;
      it->second = used;
    }
    // Every turn of the talon is free: look at each, and at what its waste top can do.
    std::vector<CertMove> moves;
    table.TableMoves(moves);
    Table turned = table;
    size_t pathBase = path.size();
    std::vector<std::pair<size_t, size_t>> wasteMoves;  // (talon steps, move) for the turned tables
    std::vector<Table> turns{table};
    for (size_t steps = 0;; ++steps) {
      Note(turns.back(), used, path, key, steps == 0);
      if (used < depth) {
        std::vector<CertMove> w;
        turns.back().WasteMoves(w);
        for (const CertMove& m : w) {
          Table next = turns.back();
          next.Apply(m);
          path.push_back(m);
          Visit(next, depth, used + 1, path);
          path.pop_back();
        }
      }
      CertMove step;
      if (!turns.back().TalonStep(draw, step)) break;
      turned = turns.back();
      turned.Apply(step);
      if (turned.piles[kStockPile] == table.piles[kStockPile] && turned.piles[kWastePile] == table.piles[kWastePile])
        break;
      path.push_back(step);
      turns.push_back(turned);
      if (turns.size() > kMaxTalonTurns) break;
    }
    path.resize(pathBase);
    if (used >= depth) return;
    for (const CertMove& m : moves) {
      Table next = table;
      next.Apply(m);
      path.push_back(m);
      Visit(next, depth, used + 1, path);
      path.pop_back();
    }
  }

  void Note(const Table& table, int used, const std::vector<CertMove>& path, const std::string& firstKey, bool first) {
    auto it = lineIndex.find(first ? firstKey : table.Key());
    if (it == lineIndex.end() || it->second <= from) return;
    int saving = cardsBefore[it->second] - cardsBefore[from] - used;
    if (saving > best.saving) best = {saving, it->second, path};
  }

  int draw;
  const std::unordered_map<std::string, int>& lineIndex;
  const std::vector<int>& cardsBefore;
  int from;
  uint64_t budget;
  uint64_t nodes = 0;
  std::unordered_map<std::string, int> seen;
  Detour best;
};

}  // namespace

int CardMoves(const std::vector<CertMove>& line) {
  return static_cast<int>(
      std::count_if(line.begin(), line.end(), [](const CertMove& m) { return !IsDrawOrRecycle(m); }));
}

std::vector<CertMove> ShortenLine(const Deal& deal, const std::vector<CertMove>& line, const ShortenOptions& options) {
  std::vector<CertMove> best = line;
  if (!Replayer::Replay(deal, options.draw, best).won) return best;
  uint64_t spent = 0;
  for (size_t from = 0; from < best.size() && spent < options.totalNodes;) {
    // The positions of the current line, each with the card moves played before it.
    std::vector<Table> positions{Table::Dealt(deal)};
    std::vector<int> cardsBefore{0};
    std::unordered_map<std::string, int> lineIndex;
    lineIndex.emplace(positions[0].Key(), 0);
    for (const CertMove& m : best) {
      positions.push_back(positions.back());
      positions.back().Apply(m);
      cardsBefore.push_back(cardsBefore.back() + (IsDrawOrRecycle(m) ? 0 : 1));
      // A position met twice keeps its latest index: the longer the skip, the better.
      lineIndex[positions.back().Key()] = static_cast<int>(positions.size()) - 1;
    }
    DetourSearch search(options.draw, lineIndex, cardsBefore, static_cast<int>(from),
                        std::min(options.nodesPerPosition, options.totalNodes - spent));
    Detour d = search.Run(positions[from], options.depth);
    spent += search.Nodes();
    if (d.saving <= 0) {
      ++from;
      continue;
    }
    std::vector<CertMove> spliced(best.begin(), best.begin() + static_cast<long>(from));
    spliced.insert(spliced.end(), d.moves.begin(), d.moves.end());
    spliced.insert(spliced.end(), best.begin() + d.target, best.end());
    if (Replayer::Replay(deal, options.draw, spliced).won && CardMoves(spliced) < CardMoves(best))
      best = std::move(spliced);
    else
      ++from;
  }
  return best;
}

}  // namespace levelgen
