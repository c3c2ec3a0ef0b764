#include "tools/levelgen/Solver.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <queue>
#include <thread>

#include "tools/levelgen/Card.h"
#include "tools/levelgen/TranspositionTable.h"

namespace levelgen {

const char* VerdictName(Verdict v) {
  switch (v) {
    case Verdict::won:
      return "won";
    case Verdict::lost:
      return "lost";
    case Verdict::unknown:
      break;
  }
  return "unknown";
}

size_t DefaultTableBytes(int threads) {
  return SolverOptions{}.memoryBytes * static_cast<size_t>(std::max(threads, 1));
}

namespace {

enum StepKind : uint8_t {
  kTabFound,    // a = pile
  kTabTab,      // a = source pile, b = index of the run's first card, c = target pile
  kTalonFound,  // a = waste size after the draws that bring the card to the top (1-based position)
  kTalonTab,    // a = as above, b = target pile
  kFoundTab,    // a = suit, b = target pile
  kDraw,        // single draw (only without the stock cycle)
  kRecycle,     // single recycle (only without the stock cycle)
  kStop,        // not a move: the chain being built ends here (see Uses)
};

struct Step {
  uint8_t kind = 0, a = 0, b = 0, c = 0;
};

// Steps of one move. A move that only makes room for a card travels with the move that uses the
// room (see Chains), so a move can be a short chain of steps played at once.
constexpr int kChain = 13;
// Longest chain searched per draw mode: in draw three a shorter cut decided more hard deals.
constexpr int kChainDrawOne = 13, kChainDrawThree = 8;

struct Move {
  Step step;              // the first step
  Step more[kChain - 1];  // the rest of the chain
  uint8_t count = 1;      // steps in all
  int16_t priority = 0;
  int8_t src = -1;      // tableau pile the move takes from, -1 for none
  int8_t dst = -1;      // tableau pile the move puts on, -1 for none
  int8_t exposes = -1;  // pile that becomes pending (see Search), -1 for none
};

// Face-down cards are always the bottom `down` cards of a pile and never move, so a pile is its
// face-down count plus a face-up run.
struct Pos {
  uint8_t pile[7][20];
  uint8_t len[7];
  uint8_t down[7];
  uint8_t found[4];
  uint8_t talon[24];  // cards in drawing order: talon[0..tpos) is the waste (top at tpos - 1)
  uint8_t tlen;
  uint8_t tpos;
  uint32_t stockBits;  // bit k: the deal's k-th stock card is still in the stock or waste
  uint64_t upCards;    // bit c: card c lies face up on the tableau
  uint32_t desc[7];    // each pile's part of the position key, kept up to date by Apply

  int Top(int i) const { return len[i] ? pile[i][len[i] - 1] : -1; }
  bool FitsFoundation(int card) const { return found[SuitOf(card)] == RankOf(card) - 1; }
};

constexpr int kMaxMoves = 512;
// Deeper lines are cut (the verdict can then only be won or unknown) rather than risk the stack.
constexpr int kMaxDepth = 4000;
// Restarts: the first round may visit this many positions, each next one four times as many.
constexpr uint64_t kFirstRound = 2000;
constexpr int kRoundGrowth = 2;  // as a shift
// Priority spread mixed into the move order of later rounds (classes are 5 to 30 apart).
constexpr uint64_t kJitter = 25;
// Rounds of at least this many positions (and the open last one) run as a team when the options
// ask for several threads; smaller ones are over before threads would pay.
constexpr uint64_t kTeamRound = 100000;
// How many positions a team member counts before it adds them to the shared totals.
constexpr uint64_t kTeamBatch = 256;
// Steps one level of the search may add to the line: a chain, the safe foundation moves after it
// and the finishing foundation moves.
constexpr size_t kStepsPerLevel = kChain + 2 * kCards;

}  // namespace

struct Solver::Impl {
  SolverOptions opt;
  TranspositionTable table;
  int8_t stockIndex[52];
  uint64_t dealtBelow[7][8];  // cards dealt to pile i below index k (its face-down cards when k = down)
  std::vector<Step> path;
  uint64_t states = 0;
  bool aborted = false;
  bool plainRound = false;   // this restart round plays every move on its own (see Restarts)
  uint64_t order = 0;        // which move order the round uses, 0 for the plain one
  bool cut = false;          // some line was cut at kMaxDepth: the round was not exhaustive
  uint64_t round = 0;        // restart round, 0 for the plain move order
  uint64_t roundStates = 0;  // positions visited in this round
  uint64_t roundLimit = 0;   // positions this round may visit, 0 for no limit
  std::chrono::steady_clock::time_point start;
  // One depth of the search: its moves, the order they are taken in and the child position being
  // searched, off the stack so that deep lines fit any thread's stack. In a team round the moves
  // not taken yet are on offer to members that ran out of work (see Steal).
  struct Level {
    Move moves[kMaxMoves];
    uint16_t order[kMaxMoves];
    Pos child;
    // The offer: which moves are taken, as the offer's number in the high half and the next move
    // to take in the low half; the position the moves are from, how many there are, the length
    // of the line to that position and its pending piles.
    std::atomic<uint64_t> claim{0};
    std::atomic<const Pos*> from{nullptr};
    std::atomic<int> count{0};
    std::atomic<uint32_t> pathLen{0};
    std::atomic<uint8_t> pending{0};
  };
  std::vector<std::unique_ptr<Level>> levels;  // per depth, made on first need, never moved
  std::atomic<int> top{-1};                    // deepest level on offer; every one up to it is made
  int deepest = -1;                            // deepest level offered this round

  // A team round: several searches from the root, each in its own move order, sharing one table.
  // A position one member added is searched by that member, or its moves by that member and those
  // that took some of them (see Steal), so when every member finishes without being cut, every
  // reachable position was searched and the round is still a proof.
  struct Team {
    TranspositionTable* table = nullptr;
    std::atomic<bool> stop{false};         // a member won or a budget ran out
    std::atomic<uint64_t> roundStates{0};  // positions of the round, in batches
    std::atomic<uint64_t> states{0};       // positions of the whole solve, in batches
    uint64_t capacity = 0;                 // positions the shared table takes
    uint64_t slack = 0;                    // positions the members may hold back in their batches
    std::vector<Impl*> crew;               // every member, this search first
    std::atomic<int> busy{0};              // members searching or looking for work
  };
  Team* team = nullptr;                        // set while this search is a team member
  bool teamRoom = false;                       // the shared table takes new positions (see TeamOverBudget)
  uint64_t openRoundStates = 0;                // positions the open last round may visit in the time left, 0 if unknown
  std::vector<std::unique_ptr<Impl>> helpers;  // the other members, made on first need

  explicit Impl(const SolverOptions& o) : opt(o), table(o.memoryBytes), levels(kMaxDepth + 1) {}

  TranspositionTable::Insert AddKey(const PositionKey& key) {
    return team ? team->table->AddShared(key, teamRoom) : table.Add(key);
  }

  // ---- rules ----
  static void TurnUp(Pos& p, int i) {
    if (p.len[i] > 0 && p.len[i] == p.down[i]) {
      p.down[i] = p.len[i] - 1;
      p.upCards |= uint64_t{1} << p.pile[i][p.down[i]];
    }
  }

  int TakeTalon(Pos& p, int q) const {
    int card = p.talon[q - 1];
    p.stockBits &= ~(1u << stockIndex[card]);
    std::memmove(p.talon + q - 1, p.talon + q, p.tlen - q);
    --p.tlen;
    p.tpos = static_cast<uint8_t>(q - 1);
    return card;
  }

  void Apply(Pos& p, const Step& s) const {
    ApplyCards(p, s);
    for (uint32_t m = Touched(s); m; m &= m - 1) p.desc[__builtin_ctz(m)] = Describe(p, __builtin_ctz(m));
  }

  // Tableau piles whose key part step `s` changes, one bit each.
  static uint32_t Touched(const Step& s) {
    switch (s.kind) {
      case kTabFound:
        return 1u << s.a;
      case kTabTab:
        return 1u << s.a | 1u << s.c;
      case kTalonTab:
      case kFoundTab:
        return 1u << s.b;
      default:
        return 0;
    }
  }

  void ApplyCards(Pos& p, const Step& s) const {
    switch (s.kind) {
      case kTabFound: {
        int card = p.pile[s.a][--p.len[s.a]];
        ++p.found[SuitOf(card)];
        p.upCards &= ~(uint64_t{1} << card);
        TurnUp(p, s.a);
        break;
      }
      case kTabTab: {
        int n = p.len[s.a] - s.b;
        std::memcpy(p.pile[s.c] + p.len[s.c], p.pile[s.a] + s.b, n);
        p.len[s.c] += n;
        p.len[s.a] = s.b;
        TurnUp(p, s.a);
        break;
      }
      case kTalonFound: {
        int card = TakeTalon(p, s.a);
        ++p.found[SuitOf(card)];
        break;
      }
      case kTalonTab: {
        int card = TakeTalon(p, s.a);
        p.pile[s.b][p.len[s.b]++] = static_cast<uint8_t>(card);
        p.upCards |= uint64_t{1} << card;
        break;
      }
      case kFoundTab: {
        int card = CardOf(s.a, p.found[s.a]);
        --p.found[s.a];
        p.pile[s.b][p.len[s.b]++] = static_cast<uint8_t>(card);
        p.upCards |= uint64_t{1} << card;
        break;
      }
      case kDraw:
        p.tpos = static_cast<uint8_t>(std::min<int>(p.tpos + opt.draw, p.tlen));
        break;
      case kRecycle:
        p.tpos = 0;
        break;
    }
  }

  // Waste sizes at which each still reachable talon card is on top, nearest first.
  int Reach(const Pos& p, uint8_t* qs) const {
    int n = 0;
    if (!opt.talonCycle) {
      if (p.tpos > 0) qs[n++] = p.tpos;
      return n;
    }
    if (p.tlen == 0) return 0;
    bool seen[25] = {};
    int cur = p.tpos;
    seen[cur] = true;
    if (cur > 0) qs[n++] = static_cast<uint8_t>(cur);
    while (true) {
      cur = cur == p.tlen ? 0 : std::min<int>(cur + opt.draw, p.tlen);
      if (seen[cur]) break;
      seen[cur] = true;
      if (cur > 0) qs[n++] = static_cast<uint8_t>(cur);
    }
    return n;
  }

  // A card of rank r may go up without branching when both opposite-colour foundations hold r - 1
  // and the other same-colour one r - 2: everything that could ever rest on it, directly or
  // further up a run, is on a foundation already.
  static bool Safe(const Pos& p, int card) {
    int s = SuitOf(card), r = RankOf(card);
    if (p.found[s] != r - 1) return false;
    for (int o = 0; o < 4; ++o) {
      if (o == s) continue;
      int need = (o & 1) != (s & 1) ? r - 1 : r - 2;
      if (p.found[o] < need) return false;
    }
    return true;
  }

  // Whether pile i's top, once on its foundation, could come straight back to where it lies: on a
  // face-up card it fits on, or, a king, into the pile it had to itself. Then the position with it
  // up and the one with it here reach each other in one move, so they are won or lost together and
  // the card may go up without branching. (A card on a face-down card or alone at a pile's bottom
  // does not come back that way: its move turns a card up or empties the pile.) Only with chains:
  // there a card comes down from its foundation together with its use, while a search of single
  // moves would send it straight back up and never get to lay a card on it.
  static bool Reversible(const Pos& p, int i) {
    const int len = p.len[i];
    if (len >= 2) return len - 2 >= p.down[i];
    return len == 1 && RankOf(p.pile[i][0]) == kRanks;
  }

  void AutoPlay(Pos& p) {
    if (!opt.safeAutoPlay) return;
    // In draw one taking a card off the talon leaves every other talon card reachable, so a safe
    // talon card goes up as well.
    const bool talon = opt.draw == 1 && opt.talonCycle && opt.safeTalonAutoPlay;
    // Only each suit's next card can be safe; a card once safe stays safe, so the order of these
    // moves does not change where they end. (Those that only can come back are won or lost with
    // the position either way.)
    for (bool again = true; again;) {
      again = false;
      for (int suit = 0; suit < 4; ++suit) {
        if (p.found[suit] == kRanks) continue;
        int card = CardOf(suit, p.found[suit] + 1);
        // Neither face up on the tableau nor (when it counts) in the stock: nothing to play.
        if (!(p.upCards >> card & 1) && !(talon && stockIndex[card] >= 0 && (p.stockBits >> stockIndex[card] & 1)))
          continue;
        const bool safe = Safe(p, card);
        if (!safe && !(opt.reversibleAutoPlay && ChainsOn())) continue;
        Step s{};
        bool playable = false;
        for (int i = 0; i < 7 && !playable; ++i)
          if (p.len[i] && p.pile[i][p.len[i] - 1] == card && (safe || Reversible(p, i)))
            s = Step{kTabFound, static_cast<uint8_t>(i)}, playable = true;
        for (int k = 0; talon && safe && !playable && k < p.tlen; ++k)
          if (p.talon[k] == card) s = Step{kTalonFound, static_cast<uint8_t>(k + 1)}, playable = true;
        if (!playable) continue;
        Apply(p, s);
        path.push_back(s);
        again = true;
      }
    }
  }

  static bool Won(const Pos& p) { return p.found[0] + p.found[1] + p.found[2] + p.found[3] == kCards; }

  // With every tableau card face up, try to finish by foundation moves alone (always enough in
  // draw one; in draw three the order of the stock can still need search).
  bool FinishUp(const Pos& from) {
    for (int i = 0; i < 7; ++i)
      if (from.down[i]) return false;
    Pos p = from;
    size_t mark = path.size();
    for (bool again = true; again;) {
      again = false;
      for (int i = 0; i < 7; ++i) {
        if (p.len[i] && p.FitsFoundation(p.Top(i))) {
          Step s{kTabFound, static_cast<uint8_t>(i)};
          Apply(p, s);
          path.push_back(s);
          again = true;
        }
      }
      if (again) continue;
      uint8_t qs[25];
      int n = Reach(p, qs);
      for (int k = 0; k < n && !again; ++k) {
        if (p.FitsFoundation(p.talon[qs[k] - 1])) {
          Step s{kTalonFound, qs[k]};
          Apply(p, s);
          path.push_back(s);
          again = true;
        }
      }
    }
    if (Won(p)) return true;
    path.resize(mark);
    return false;
  }

  // ---- dead positions ----
  // Whether some tableau cards can provably never leave their place, so the position cannot be
  // won. A card leaves only by going up (every lower card of its suit first), by moving onto a
  // card of the other colour one rank higher that is a pile's top, or, a king, to an empty pile
  // (none comes while every pile's bottom card stays); face-down cards and the bottom card of a
  // face-up run are never carried off by another card's move.
  // Take a set of such cards where each one's ways out all wait for a card of the set to leave
  // first: the set holds for good. Cards beneath a set card belong to it, so per pile it is the
  // bottom `stuck[i]` cards; start with every face-down card and run bottom, and drop a pile's
  // highest set card while it has a way out not blocked by the set, until nothing changes.
  bool Deadlocked(const Pos& p) const {
    // The set as card masks: `held` its cards, `tops` each pile's highest one (the cards under it
    // are covered for good). Face-down cards are the deal's, known from the face-down counts.
    uint64_t down = 0, held = 0, tops = 0;
    int stuck[7];
    int open = 0;  // piles whose set is empty: a king could go there some day
    for (int i = 0; i < 7; ++i) {
      down |= dealtBelow[i][p.down[i]];
      stuck[i] = p.down[i] + (p.len[i] > p.down[i] ? 1 : 0);
      if (stuck[i]) {
        int top = p.pile[i][stuck[i] - 1];
        held |= dealtBelow[i][p.down[i]] | uint64_t{1} << top;
        tops |= uint64_t{1} << top;
      } else {
        ++open;
      }
    }
    const uint64_t tableau = down | p.upCards;
    auto bit = [](int c) { return uint64_t{1} << c; };
    // Card `c` is covered for good: a set card lies on it in its pile.
    auto buried = [&](int c) { return (held & ~tops & bit(c)) != 0; };
    // Whether card `c` may some day be a pile's top for another card to land on. A card off the
    // tableau first has to land itself: on a card one rank higher of the other colour that is not
    // covered for good, or, a king, on an empty pile.
    auto mayHold = [&](auto&& self, int c, int depth) -> bool {
      if (tableau & bit(c)) return !buried(c);
      if (RankOf(c) == kRanks) return open > 0;
      if (depth == 0) return true;
      int other = (SuitOf(c) & 1) ^ 1;
      return self(self, CardOf(other, RankOf(c) + 1), depth - 1) ||
             self(self, CardOf(other + 2, RankOf(c) + 1), depth - 1);
    };
    for (bool changed = true; changed;) {
      changed = false;
      for (int i = 0; i < 7; ++i) {
        while (stuck[i] > 0) {
          int card = p.pile[i][stuck[i] - 1];
          int suit = SuitOf(card), rank = RankOf(card);
          // Up: a lower card of its suit (ranks found + 1 .. rank - 1) is held by the set.
          uint64_t lower = ((uint64_t{1} << (rank - 1)) - 1) & ~((uint64_t{1} << p.found[suit]) - 1);
          bool blocked = (held >> (suit * kRanks) & lower) != 0;
          if (rank == kRanks) {
            // A king waits for an empty pile: none comes while every pile's bottom card is held.
            blocked = blocked && open == 0;
          } else if (blocked) {
            int other = (suit & 1) ^ 1;
            blocked =
                !mayHold(mayHold, CardOf(other, rank + 1), 3) && !mayHold(mayHold, CardOf(other + 2, rank + 1), 3);
          }
          if (blocked) break;
          held &= ~bit(card);
          tops &= ~bit(card);
          if (--stuck[i])
            tops |= bit(p.pile[i][stuck[i] - 1]);
          else
            ++open;
          changed = true;
        }
      }
    }
    return held != 0;
  }

  // Card masks: suit s holds bits 13s .. 13s + 12, rank r at 13s + r - 1.
  static_assert(kRanks == 13 && kSuits == 4, "the masks below lay out four 13-bit suit lanes");
  static constexpr uint64_t kSuitMask = 0x1fff;
  static constexpr uint64_t kAllCards = (uint64_t{1} << kCards) - 1;
  static constexpr uint64_t kKings = uint64_t{1} << 12 | uint64_t{1} << 25 | uint64_t{1} << 38 | uint64_t{1} << 51;

  // Bit c set when either card c fits on (the other colour, one rank higher) is in `m`; never for kings.
  static uint64_t UnderEither(uint64_t m) {
    uint64_t red = ((m >> 13) | (m >> 39)) & kSuitMask, black = (m | (m >> 26)) & kSuitMask;
    uint64_t onRed = red >> 1, onBlack = black >> 1;
    return onRed | onRed << 26 | onBlack << 13 | onBlack << 39;
  }

  // The ranks of one suit at or above (`from` 0) or strictly above (`from` 1) its lowest in `b`.
  static uint64_t AboveLowest(uint64_t b, int from) { return kSuitMask & ~(((b & (~b + 1)) << from) - 1); }

  // Whether some tableau card can provably never be uncovered, so it never goes up and the
  // position cannot be won. Unlike Deadlocked this looks at what lies on each card rather than
  // at which cards stay in place: a card X lying on Y leaves Y only by going up, by moving (with
  // the cards on it) onto the other card X fits on, or, a king, into an empty pile; a face-down X
  // does not move at all before it is uncovered. So take a set C of covered cards such that for
  // each one the card on it is face down and in C, or never goes up (it is in C itself or a lower
  // card of its suit is) and every other place it could move to is a card of C or one that can
  // never reach the tableau. Then no card of C is ever uncovered: the first one to be would need
  // a card of C uncovered or gone up before it. The largest such set is found by starting with
  // every covered card and dropping those whose cover has a way off.
  // The talon takes part the same way. The cards that draws and recycles bring to the top now
  // leave it only by going up or landing; any other card comes within reach only after a card
  // before it in the talon has left (which moves it down a place) or the card right after it has
  // (taken off the waste, which leaves it on top). So take with C the largest set F of talon cards
  // that never leave: those in reach never go up and cannot land, the others wait only on cards of
  // F. Cards of F count as never going up and never reaching the tableau, and F alone, like C,
  // loses the position.
  bool NeverUncovered(const Pos& p) const {
    auto bit = [](int c) { return uint64_t{1} << c; };
    // `heldAt[i]`: which places of pile i hold a card of C, bit k for place k (all but the top to
    // begin with); `held` the same cards as a card mask.
    uint64_t down = 0, held = 0;
    uint32_t heldAt[7];
    for (int i = 0; i < 7; ++i) {
      down |= dealtBelow[i][p.down[i]];
      heldAt[i] = p.len[i] > 1 ? (1u << (p.len[i] - 1)) - 1 : 0;
      for (int k = 0; k + 1 < p.len[i]; ++k) held |= bit(p.pile[i][k]);
    }
    // The talon's cards, and which of them are in reach now (the stock cycle needs no search).
    uint64_t frozen = 0;
    bool inReach[24] = {};
    if (opt.stuckTalon && opt.talonCycle && p.tlen) {
      for (int k = 0; k < p.tlen; ++k) frozen |= bit(p.talon[k]);
      uint8_t qs[25];
      int n = Reach(p, qs);
      for (int k = 0; k < n; ++k) inReach[qs[k] - 1] = true;
    }
    if (!held && !frozen) return false;
    const uint64_t tableau = down | p.upCards;
    // What the sets allow, as card masks. The sets only shrink, so masks made from larger sets
    // than the current ones only hold more cards back and never let a card out that should stay;
    // they are redone in full before each round over the piles and talon, which ends when a whole
    // round drops nothing.
    //   neverUp  - it or a lower card of its suit is held or in F (a held card stays covered, so
    //              it cannot go up either);
    //   waits    - a strictly lower card of its suit is;
    //   mayTop   - it may some day be a pile's top for another card to land on: on the tableau
    //              when it is not held, otherwise only after landing itself (a king on an empty
    //              pile; a card of F never does), followed three ranks up;
    //   mayMove  - it may move onto another card or, a king, an empty pile.
    uint64_t neverUp = 0, waits = 0, mayTop = 0, mayMove = 0;
    auto redo = [&](bool open) {
      neverUp = waits = 0;
      for (int s = 0; s < 4; ++s) {
        uint64_t b = (held | frozen) >> (kRanks * s) & kSuitMask;
        neverUp |= AboveLowest(b, 0) << (kRanks * s);
        waits |= AboveLowest(b, 1) << (kRanks * s);
      }
      const uint64_t onTableau = tableau & ~held, off = ~tableau & ~frozen & kAllCards;
      const uint64_t kings = open ? off & kKings : 0, rest = off & ~kKings;
      uint64_t m = onTableau | kings | rest;
      for (int depth = 0; depth < 3; ++depth) m = onTableau | kings | (rest & UnderEither(m));
      mayTop = m;
      mayMove = UnderEither(m) | (open ? kKings : 0);
    };
    // Card `y` of pile i left C: its own part of the masks at once, so that the cards beneath it
    // can follow in the same round.
    auto release = [&](int i, int k, int y) {
      heldAt[i] &= ~(1u << k);
      held &= ~bit(y);
      const int s = SuitOf(y);
      const uint64_t b = (held | frozen) >> (kRanks * s) & kSuitMask, lane = kSuitMask << (kRanks * s);
      neverUp = (neverUp & ~lane) | AboveLowest(b, 0) << (kRanks * s);
      waits = (waits & ~lane) | AboveLowest(b, 1) << (kRanks * s);
      mayTop |= bit(y);
      mayMove |= UnderEither(bit(y));
    };
    // Whether `x` may move off `y` (-1 for none): when it lies on one of the two cards it fits
    // on, only the other one counts.
    auto movesOff = [&](int x, int y) {
      if (y >= 0 && RankOf(x) != kRanks && FitsOn(x, y)) return (mayTop >> (y < 26 ? y + 26 : y - 26) & 1) != 0;
      return (mayMove & bit(x)) != 0;
    };
    for (bool changed = true; changed;) {
      changed = false;
      // Whether a pile may ever be empty. Before the first one empties no king can leave the
      // tableau's own piles or come down, so that question is asked with no empty pile at all.
      bool open = false;
      redo(false);
      for (int i = 0; i < 7 && !open; ++i) {
        if (p.len[i] == 0)
          open = true;
        else if (p.down[i])
          open = !(heldAt[i] & 1);
        else {
          int z = p.pile[i][0];
          open = !(neverUp & bit(z)) || (RankOf(z) != kRanks && movesOff(z, -1));
        }
      }
      if (open) redo(true);
      if (frozen) {
        // F is the cards in reach that stay, and the start of the talon up to the last such card
        // before the first one in reach that leaves: an out-of-reach card needs every card before
        // it and the one after it in F. (A card in reach goes up unless a lower card of its suit
        // stays where it is: its own place in F cannot count, since going up is how it would leave.)
        uint64_t stay = 0;
        int prefix = 0;
        bool cut = false;
        for (int k = 0; k < p.tlen; ++k) {
          const int c = p.talon[k];
          if (!inReach[k]) {
            cut = cut || !(frozen & bit(c));
            continue;
          }
          if ((frozen & waits & bit(c)) && !movesOff(c, -1)) {
            stay |= bit(c);
            if (!cut) prefix = k + 1;
          } else {
            cut = true;
          }
        }
        for (int k = 0; k < prefix; ++k) stay |= bit(p.talon[k]);
        stay &= frozen;
        if (stay != frozen) {
          frozen = stay;
          changed = true;
          redo(open);
        }
      }
      // The held places of each pile from the top down, so that a card let out frees the one
      // beneath it at once.
      for (int i = 0; i < 7; ++i) {
        for (uint32_t m = heldAt[i]; m;) {
          const int k = 31 - __builtin_clz(m);
          m &= ~(1u << k);
          const int y = p.pile[i][k], x = p.pile[i][k + 1];
          // A face-down card does not move before it is uncovered, so one still held keeps every
          // card beneath it held.
          if (k + 1 < p.down[i] && (heldAt[i] >> (k + 1) & 1)) break;
          if ((neverUp & bit(x)) && !movesOff(x, y)) continue;
          changed = true;
          release(i, k, y);
        }
      }
      // With both sets empty there is nothing left to hold: no need for a last pass to see that.
      if (!held && !frozen) return false;
    }
    return held != 0 || frozen != 0;
  }

  // ---- position keys ----
  // A pile as 29 bits: its face-down count and, when it has one, which pile it is (face-down cards
  // never move, so they are known from the deal), then the face-up run as its bottom card, length
  // and one bit per further card for which of the two suits of its colour it is.
  static uint32_t Describe(const Pos& p, int i) {
    if (p.len[i] == 0) return 0;
    int d = p.down[i];
    uint32_t run = p.len[i] - d;
    uint32_t bits = 0;
    // Which of the colour's two suits: clubs and diamonds are the codes from 26 on.
    for (uint32_t k = 1; k < run; ++k) bits |= static_cast<uint32_t>(p.pile[i][d + k] >= 26) << (k - 1);
    uint32_t origin = d ? i + 1 : 0;
    return 1u | uint32_t{p.pile[i][d]} << 1 | run << 7 | bits << 11 | uint32_t(d) << 23 | origin << 26;
  }

  PositionKey Key(const Pos& p, uint8_t pending) const {
    uint32_t desc[7];
    // Bit 29 marks a pending pile (see Search).
    for (int i = 0; i < 7; ++i) desc[i] = p.desc[i] | ((pending >> i) & 1u) << 29;
    if (opt.canonicalTableau) {
      // A sorting network of seven entries: compare-exchanges without branches, which an insertion
      // sort's unpredictable ones cost several times over on this path.
      static constexpr uint8_t kNet[16][2] = {{0, 6}, {2, 3}, {4, 5}, {0, 2}, {1, 4}, {3, 6}, {0, 1}, {2, 5},
                                              {3, 4}, {1, 2}, {4, 6}, {2, 3}, {4, 5}, {1, 2}, {3, 4}, {5, 6}};
      for (const auto& e : kNet) {
        uint32_t a = desc[e[0]], b = desc[e[1]];
        desc[e[0]] = std::min(a, b);
        desc[e[1]] = std::max(a, b);
      }
    }
    uint32_t mask = p.stockBits;
    // In draw one every talon card can be reached from any waste size, so the size is irrelevant.
    bool cycleFree = opt.talonCycle && opt.draw == 1;
    uint64_t tpos = cycleFree ? 0 : p.tpos;
    // Descriptors are 30 bits: two to a word, the last one with the talon mask and the waste size.
    PositionKey key;
    key[0] = uint64_t{desc[0]} | uint64_t{desc[1]} << 30;
    key[1] = uint64_t{desc[2]} | uint64_t{desc[3]} << 30;
    key[2] = uint64_t{desc[4]} | uint64_t{desc[5]} << 30;
    key[3] = uint64_t{desc[6]} | uint64_t{mask} << 30 | tpos << 54 | 1ull << 63;
    return key;
  }

  // ---- move generation ----
  static int16_t Prio(int base, bool order) { return static_cast<int16_t>(order ? base : 0); }

  // Which piles take which card: bit j of `wants[card]` when pile j's top accepts it, and the
  // empty piles (kings only).
  struct Targets {
    uint8_t wants[52];
    uint8_t empty;
  };

  static void FindTargets(const Pos& p, Targets& t) {
    std::memset(t.wants, 0, sizeof t.wants);
    t.empty = 0;
    for (int j = 0; j < 7; ++j) {
      if (!p.len[j]) {
        t.empty |= static_cast<uint8_t>(1u << j);
        continue;
      }
      int top = p.pile[j][p.len[j] - 1], r = RankOf(top);
      if (r == 1) continue;
      int other = (SuitOf(top) & 1) ^ 1;
      t.wants[CardOf(other, r - 1)] |= static_cast<uint8_t>(1u << j);
      t.wants[CardOf(other + 2, r - 1)] |= static_cast<uint8_t>(1u << j);
    }
  }

  // Targets for a card or run led by `card`, leaving out `except`, in pile order. Only one empty
  // pile when empty piles are interchangeable.
  template <class F>
  void ForTargets(const Targets& t, int card, int except, F&& f) const {
    uint32_t keep = except >= 0 ? ~(1u << except) : ~0u;
    uint32_t mask = t.wants[card] & keep;
    if (RankOf(card) == kRanks) {
      uint32_t empty = t.empty & keep;
      if (opt.canonicalTableau) empty &= -empty;  // the first one only
      mask |= empty;
    }
    for (; mask; mask &= mask - 1) f(__builtin_ctz(mask));
  }

  // The card that step `s` moves in `p` (the first of a run).
  static int Lead(const Pos& p, const Step& s) {
    switch (s.kind) {
      case kTabFound:
        return p.Top(s.a);
      case kTabTab:
        return p.pile[s.a][s.b];
      case kTalonFound:
      case kTalonTab:
        return p.talon[s.a - 1];
      case kFoundTab:
        return CardOf(s.a, p.found[s.a]);
      default:
        return -1;
    }
  }

  // ---- moves that wait for their use ----
  // Some moves gain nothing but a place for a later card: a stock card laid on the tableau in draw
  // one (every stock card stays reachable, so it can come down any time), a foundation card brought
  // down, a pile emptied, a run split off a face-up card. Any win can be reordered so that each
  // such move comes right before its first use, which is a card laid on it (for a foundation card
  // also the next lower card of its suit coming down; for an empty pile a king moving in; for a
  // split the uncovered card going up or taking a card); moves in between never need it, and a
  // move that carries or lifts the card can take it from where it was (a run moved off the
  // uncovered card can as well have taken the split-off cards along). So such a move is
  // only played joined to each of its possible uses, and the positions in between are never
  // searched. A chain cut short (kChainDrawOne/kChainDrawThree steps) is still played: that only
  // searches more. So is a chain whose use needs two such moves (see Uses).
  enum NeedKind : uint8_t {
    kCover,         // a card onto pile `pile`'s top
    kCoverOrLower,  // that, or suit `suit`'s next foundation card down onto the tableau
    kKing,          // a king into the empty pile `pile` (any empty pile when they are interchangeable)
    kExposed,       // pile `pile`'s top, a face-up card, goes up or takes a card
  };
  struct Need {
    uint8_t kind, pile, suit;
  };

  bool ChainsOn() const { return opt.coverChains && !plainRound && !opt.pendingPiles && !opt.bestFirst; }

  // Waste size at which draws and recycles bring stock card `card` to the top now; 0 if none.
  int TalonSlot(const Pos& p, int card) const {
    if (stockIndex[card] < 0 || !(p.stockBits >> stockIndex[card] & 1)) return 0;
    for (int k = 0; k < p.tlen; ++k) {
      if (p.talon[k] != card) continue;
      if (opt.draw == 1 && opt.talonCycle) return k + 1;
      uint8_t qs[25];
      int n = Reach(p, qs);
      for (int r = 0; r < n; ++r)
        if (qs[r] == k + 1) return k + 1;
      return 0;
    }
    return 0;
  }

  // Calls f(step, waits, next, priority) for every move that meets `need` in `p`; `waits` when
  // that move itself only makes room, for a use described by `next`. `moved` is the card the step
  // before moved: moving it again at once is never needed (the two moves make one, or none when it
  // goes back). A step of kind kStop asks to end the chain unused.
  template <class F>
  void Uses(const Pos& p, const Need& need, int moved, F&& f) const {
    const bool freeTalon = opt.draw == 1 && opt.talonCycle;
    // Card `card` onto pile `j`, from wherever it is.
    auto land = [&](int card, int j) {
      if (card == moved) return;
      for (int k = 0; k < 7 && (p.upCards >> card & 1); ++k) {
        if (k == j) continue;
        for (int st = p.down[k]; st < p.len[k]; ++st) {
          if (p.pile[k][st] != card) continue;
          if (p.len[j] == 0 && st == 0) return;  // a king already alone in its pile
          Step s{kTabTab, uint8_t(k), uint8_t(st), uint8_t(j)};
          if (st == p.down[k] && p.down[k])
            f(s, false, Need{}, 70 + p.down[k]);
          else if (st == p.down[k])
            f(s, true, Need{kKing, uint8_t(k), 0}, 45);
          else
            f(s, true, Need{kExposed, uint8_t(k), 0}, 40);
          return;
        }
      }
      if (int q = TalonSlot(p, card)) {
        Step s{kTalonTab, uint8_t(q), uint8_t(j)};
        if (freeTalon)
          f(s, true, Need{kCover, uint8_t(j), 0}, 60);
        else
          f(s, false, Need{}, p.len[j] ? 60 : 55);
        return;
      }
      int suit = SuitOf(card);
      if (p.found[suit] == RankOf(card))
        f(Step{kFoundTab, uint8_t(suit), uint8_t(j)}, true, Need{kCoverOrLower, uint8_t(j), uint8_t(suit)}, 20);
      // Under other cards on its foundation: those come down first, and each of them waits for this
      // same use, so there is no one move to join here. The chain ends unused instead.
      else if (p.found[suit] > RankOf(card))
        f(Step{kStop}, false, Need{}, 20);
    };
    if (need.kind == kKing) {
      int e = need.pile;
      if (opt.canonicalTableau)
        for (int k = 0; k < 7; ++k)
          if (p.len[k] == 0) {
            e = k;
            break;
          }
      if (p.len[e] != 0) return;
      for (int suit = 0; suit < kSuits; ++suit) land(CardOf(suit, kRanks), e);
      return;
    }
    int j = need.pile;
    if (p.len[j] == 0) return;
    int top = p.Top(j), r = RankOf(top);
    if (need.kind == kExposed && p.FitsFoundation(top))
      f(Step{kTabFound, uint8_t(j)}, false, Need{}, p.len[j] - 1 == p.down[j] && p.down[j] ? 100 : 90);
    if (r > 1) {
      int other = (SuitOf(top) & 1) ^ 1;
      land(CardOf(other, r - 1), j);
      land(CardOf(other + 2, r - 1), j);
    }
    if (need.kind == kCoverOrLower && p.found[need.suit]) {
      int card = CardOf(need.suit, p.found[need.suit]);
      for (int t = 0; t < 7; ++t) {
        bool fits = p.len[t] ? FitsOn(card, p.Top(t)) : RankOf(card) == kRanks;
        if (fits) f(Step{kFoundTab, need.suit, uint8_t(t)}, true, Need{kCoverOrLower, uint8_t(t), need.suit}, 20);
      }
    }
  }

  // Adds to `out` every chain that extends `m` (already played to reach `p`) by a use of `need`.
  int Chains(const Pos& p, const Move& m, const Need& need, int moved, Move* out, int n) const {
    bool stopped = false;
    Uses(p, need, moved, [&](const Step& s, bool waits, const Need& next, int prio) {
      if (n >= kMaxMoves) return;
      if (s.kind == kStop) {
        if (!stopped) out[n++] = m, out[n - 1].priority = Prio(20, opt.orderMoves);
        stopped = true;
        return;
      }
      Move c = m;
      c.more[c.count - 1] = s;
      ++c.count;
      if (waits && c.count < (opt.draw == 1 ? kChainDrawOne : kChainDrawThree)) {
        Pos q = p;
        int card = Lead(p, s);
        ApplyCards(q, s);  // only to list the uses: no key needed
        n = Chains(q, c, next, card, out, n);
        return;
      }
      c.priority = Prio(waits ? 20 : prio, opt.orderMoves);
      out[n++] = c;
    });
    return n;
  }

  // Kept out of Search so that its locals do not weigh on every level of the recursion.
  [[gnu::noinline]] int Generate(const Pos& p, Move* out, uint16_t* take) const {
    int n = 0;
    Targets targets;
    FindTargets(p, targets);
    const bool ord = opt.orderMoves;
    // `exposes`: the move leaves a pile whose new state is its only gain (see Search).
    auto add = [&](const Step& s, int prio, int src, int dst, int exposes) {
      if (n < kMaxMoves)
        out[n++] = Move{s,
                        {},
                        1,
                        Prio(prio, ord),
                        static_cast<int8_t>(src),
                        static_cast<int8_t>(dst),
                        static_cast<int8_t>(exposes)};
    };
    // A move that only makes a place for a card to land (see Chains) goes out joined to its uses.
    const bool chains = ChainsOn();
    auto chain = [&](const Step& s, Need need) {
      Move m{};
      m.step = s;
      m.count = 1;
      Pos q = p;
      ApplyCards(q, s);
      n = Chains(q, m, need, Lead(p, s), out, n);
    };
    // Tableau to tableau.
    for (int i = 0; i < 7; ++i) {
      for (int st = p.down[i]; st < p.len[i]; ++st) {
        int card = p.pile[i][st];
        bool whole = st == p.down[i];
        ForTargets(targets, card, i, [&](int j) {
          if (p.len[j] == 0 && st == 0) return;  // a king that already has the pile to itself
          Step s{kTabTab, uint8_t(i), uint8_t(st), uint8_t(j)};
          if (whole && p.down[i])
            add(s, 70 + p.down[i], i, j, -1);  // turns a card up
          else if (whole && chains)
            chain(s, Need{kKing, uint8_t(i), 0});
          else if (whole)
            add(s, 45, i, j, i);  // empties pile i
          else if (chains)
            chain(s, Need{kExposed, uint8_t(i), 0});
          else
            add(s, 40, i, j, i);  // splits a run, exposing a face-up card
        });
      }
    }
    // Stock and waste.
    uint8_t qs[25];
    int nq = Reach(p, qs);
    // In draw one taking a card off the stock changes nothing else there, so a card laid on the
    // tableau is only worth its place on the target pile.
    bool freeTalon = opt.draw == 1 && opt.talonCycle;
    for (int k = 0; k < nq; ++k) {
      int card = p.talon[qs[k] - 1];
      if (p.FitsFoundation(card)) add(Step{kTalonFound, qs[k]}, 85, -1, -1, -1);
      ForTargets(targets, card, -1, [&](int j) {
        if (freeTalon && chains)
          chain(Step{kTalonTab, qs[k], uint8_t(j)}, Need{kCover, uint8_t(j), 0});
        else
          add(Step{kTalonTab, qs[k], uint8_t(j)}, p.len[j] ? 60 : 55, -1, j, freeTalon ? j : -1);
      });
    }
    if (!opt.talonCycle) {
      if (p.tpos < p.tlen)
        add(Step{kDraw}, 30, -1, -1, -1);
      else if (p.tlen > 0)
        add(Step{kRecycle}, 30, -1, -1, -1);
    }
    // Tableau to foundation (the safe ones were played already).
    for (int i = 0; i < 7; ++i)
      if (p.len[i] && p.FitsFoundation(p.Top(i)))
        add(Step{kTabFound, uint8_t(i)}, p.len[i] - 1 == p.down[i] && p.down[i] ? 100 : 90, i, -1, -1);
    // Foundation back to the tableau: the card is only worth what it can hold.
    for (int s = 0; s < 4; ++s) {
      if (!p.found[s]) continue;
      int card = CardOf(s, p.found[s]);
      ForTargets(targets, card, -1, [&](int j) {
        if (chains)
          chain(Step{kFoundTab, uint8_t(s), uint8_t(j)}, Need{kCoverOrLower, uint8_t(j), uint8_t(s)});
        else
          add(Step{kFoundTab, uint8_t(s), uint8_t(j)}, 20, -1, j, j);
      });
    }
    if (ord && order > 0) {
      // Later rounds reshuffle moves of nearby priority, each round in its own fixed way.
      for (int k = 0; k < n; ++k) {
        const Step& st = out[k].step;
        uint64_t h =
            (uint64_t{st.kind} << 24 | uint64_t{st.a} << 16 | uint64_t{st.b} << 8 | st.c) * 0x9E3779B97F4A7C15ull;
        h ^= order * 0xBF58476D1CE4E5B9ull + p.tpos * 131u + p.tlen * 7u + p.len[0] * 3u + p.down[6];
        h *= 0x94D049BB133111EBull;
        out[k].priority = static_cast<int16_t>(out[k].priority + static_cast<int>((h >> 40) % kJitter));
      }
    }
    // The search takes the moves in `take`: highest priority first, ties in the order they were
    // made. Sorting small keys instead of the moves (up to 13 steps each) keeps it cheap.
    uint32_t keys[kMaxMoves];
    for (int k = 0; k < n; ++k) {
      uint32_t rank = ord ? static_cast<uint32_t>(0x7fff - out[k].priority) : 0;
      keys[k] = rank << 16 | static_cast<uint32_t>(k);
    }
    // Insertion sort: no allocation, and the lists are short.
    for (int k = 1; k < n; ++k) {
      uint32_t v = keys[k];
      int j = k - 1;
      for (; j >= 0 && keys[j] > v; --j) keys[j + 1] = keys[j];
      keys[j + 1] = v;
    }
    for (int k = 0; k < n; ++k) take[k] = static_cast<uint16_t>(keys[k] & 0xffff);
    return n;
  }

  // ---- search ----
  double Elapsed() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); }

  bool OverBudget() {
    if (team) return TeamOverBudget();
    if (opt.maxStates && states >= opt.maxStates) return true;
    if (roundLimit && roundStates >= roundLimit) return true;
    if ((states & 1023) == 0) {
      double elapsed = Elapsed();
      if (elapsed > opt.seconds || Cancelled()) return true;
    }
    return false;
  }

  bool Cancelled() const { return opt.cancel && opt.cancel->load(std::memory_order_relaxed); }

  // A team member adds its positions to the shared totals in batches and checks them then; it
  // also stops when another member won or ran out of budget.
  bool TeamOverBudget() {
    if (roundStates % kTeamBatch) return false;
    uint64_t inRound = team->roundStates.fetch_add(kTeamBatch, std::memory_order_relaxed) + kTeamBatch;
    // Room for every member's next batch, so that the table never passes its load.
    teamRoom = inRound + team->slack < team->capacity;
    uint64_t all = team->states.fetch_add(kTeamBatch, std::memory_order_relaxed) + kTeamBatch;
    double elapsed = Elapsed();
    bool over = team->stop.load(std::memory_order_relaxed) || (opt.maxStates && all >= opt.maxStates) ||
                (roundLimit && inRound >= roundLimit) || elapsed > opt.seconds;
    if (over) team->stop.store(true, std::memory_order_relaxed);
    return over;
  }

  // Runs the current round (limit, kind and order already set) as a team of opt.threads searches
  // on the shared `table`. The members' positions count as this search's; the winner's moves end
  // up in `path`.
  bool TeamRound(const Pos& root, const std::vector<Step>& rootPath) {
    const int members = opt.threads;
    while (static_cast<int>(helpers.size()) < members - 1) {
      SolverOptions o = opt;
      o.threads = 1;
      helpers.push_back(std::make_unique<Impl>(o));
    }
    Team t;
    t.table = &table;
    t.states.store(states, std::memory_order_relaxed);
    // A table no larger than the round can fill: the smaller it is, the fewer of its probes miss
    // the caches. The open last round gets twice what the clock lets it visit at the rate so far.
    table.Reserve(roundLimit ? roundLimit : openRoundStates ? 2 * openRoundStates : SIZE_MAX);
    table.AddShared(Key(root, 0), true);
    t.capacity = table.SharedCapacity();
    // Room for the longest line, so that no member's line moves while another copies from it.
    const size_t pathRoom = rootPath.size() + static_cast<size_t>(kMaxDepth + 1) * kStepsPerLevel;
    t.slack = static_cast<uint64_t>(members) * kTeamBatch + 1;
    teamRoom = t.slack < t.capacity;
    std::vector<Impl*>& crew = t.crew;
    crew.push_back(this);
    path.reserve(pathRoom);
    for (int w = 1; w < members; ++w) {
      Impl& h = *helpers[w - 1];
      // The deal's own facts, every round: the members outlive the deal they were made for.
      std::memcpy(h.stockIndex, stockIndex, sizeof stockIndex);
      std::memcpy(h.dealtBelow, dealtBelow, sizeof dealtBelow);
      h.team = &t;
      h.teamRoom = teamRoom;
      h.start = start;
      h.round = round;
      h.roundLimit = roundLimit;
      // Every member searches the round's kind of moves (a loss is proved by searching every
      // position any member adds, and single moves add far more than chains), each in a move
      // order of its own.
      h.plainRound = plainRound;
      h.order = order + 1000 * static_cast<uint64_t>(w);
      h.path.reserve(pathRoom);
      h.path = rootPath;
      h.states = h.roundStates = 0;
      h.aborted = h.cut = false;
      crew.push_back(&h);
    }
    team = &t;
    t.busy.store(static_cast<int>(crew.size()), std::memory_order_relaxed);
    std::vector<char> won(crew.size(), 0);
    std::vector<std::thread> threads;
    for (size_t w = 1; w < crew.size(); ++w)
      threads.emplace_back([&, w] {
        won[w] = crew[w]->TeamWork(root);
        if (won[w]) t.stop.store(true, std::memory_order_relaxed);
      });
    won[0] = TeamWork(root);
    if (won[0]) t.stop.store(true, std::memory_order_relaxed);
    for (std::thread& th : threads) th.join();
    for (Impl* m : crew) m->Withdraw();
    team = nullptr;
    uint64_t inRound = roundStates;
    for (size_t w = 1; w < crew.size(); ++w) {
      Impl& h = *crew[w];
      h.team = nullptr;
      states += h.states;
      inRound += h.roundStates;
      aborted = aborted || h.aborted;
      cut = cut || h.cut;
    }
    roundStates = inRound;
    for (size_t w = 0; w < crew.size(); ++w) {
      if (!won[w]) continue;
      if (w > 0) path = crew[w]->path;
      return true;
    }
    return false;
  }

  // Whether `m` may follow with `pending` piles waiting (see Search); sets the piles pending after it.
  bool Allowed(const Move& m, uint8_t pending, uint8_t& next) const {
    next = pending;
    if (!opt.pendingPiles) return true;
    uint8_t touched = static_cast<uint8_t>((m.src >= 0 ? 1u << m.src : 0u) | (m.dst >= 0 ? 1u << m.dst : 0u));
    if (pending & (pending - 1)) {
      if ((touched & pending) != pending) return false;  // two pending: only their common use
    } else if (pending && m.exposes < 0 && !(touched & pending)) {
      return false;
    }
    next = static_cast<uint8_t>((pending & ~touched) | (m.exposes >= 0 ? 1u << m.exposes : 0u));
    return true;
  }

  // Best-first order: cards on the foundations and cards turned up count most; among equals the
  // newest position goes first, so the search still dives like a depth-first one.
  static int Score(const Pos& p) {
    int up = 0, down = 0;
    for (int i = 0; i < 7; ++i) down += p.down[i];
    up = p.found[0] + p.found[1] + p.found[2] + p.found[3];
    return up * 4 - down * 6 - p.tlen;
  }

  struct Node {
    Pos pos;
    int32_t parent;
    Step step;
    uint8_t pending;
  };
  std::vector<Node> nodes;
  std::vector<Step> rootSteps;

  // Steps from the root to node `idx`, replayed with the safe moves in between.
  void Reconstruct(int32_t idx, const Pos& root, std::vector<Step>& out) {
    std::vector<int32_t> chain;
    for (int32_t i = idx; i > 0; i = nodes[i].parent) chain.push_back(i);
    out = rootSteps;
    Pos p = root;
    std::swap(path, out);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
      const Node& n = nodes[*it];
      Apply(p, n.step);
      path.push_back(n.step);
      if (!n.pending) AutoPlay(p);
    }
    std::swap(path, out);
  }

  bool BestFirst(const Pos& root) {
    nodes.clear();
    nodes.push_back(Node{root, -1, Step{}, 0});
    std::priority_queue<std::pair<int64_t, int32_t>> open;
    open.push({0, 0});
    const size_t maxNodes = opt.memoryBytes / sizeof(Node);
    std::vector<Move> moves(kMaxMoves);
    std::vector<uint16_t> moveOrder(kMaxMoves);
    std::vector<Step> scratch;
    while (!open.empty()) {
      int32_t idx = open.top().second;
      open.pop();
      const Pos p = nodes[idx].pos;
      const uint8_t pending = nodes[idx].pending;
      int n = Generate(p, moves.data(), moveOrder.data());
      for (int k = 0; k < n; ++k) {
        const Move& m = moves[moveOrder[k]];
        uint8_t next = 0;
        if (!Allowed(m, pending, next)) continue;
        Pos c = p;
        Apply(c, m.step);
        if ((next & (next - 1)) && !Links(c, next)) continue;
        path.clear();
        path.push_back(m.step);
        if (!next) AutoPlay(c);
        if (Won(c) || FinishUp(c)) {
          scratch.swap(path);
          Reconstruct(idx, nodes[0].pos, path);
          path.insert(path.end(), scratch.begin(), scratch.end());
          return true;
        }
        switch (AddKey(Key(c, next))) {
          case TranspositionTable::Insert::present:
            continue;
          case TranspositionTable::Insert::full:
            aborted = true;
            return false;
          case TranspositionTable::Insert::added:
            break;
        }
        ++states;
        if (OverBudget() || nodes.size() >= maxNodes) {
          aborted = true;
          return false;
        }
        nodes.push_back(Node{c, idx, m.step, next});
        int32_t child = static_cast<int32_t>(nodes.size() - 1);
        open.push({static_cast<int64_t>(Score(c)) << 32 | child, child});
      }
    }
    return false;
  }

  // Whether a run can go between the two pending piles of `both`, the only use left for them.
  bool Links(const Pos& p, uint8_t both) const {
    int a = __builtin_ctz(both), b = __builtin_ctz(both & (both - 1));
    for (int from : {a, b}) {
      int to = from == a ? b : a;
      for (int st = p.down[from]; st < p.len[from]; ++st) {
        if (p.len[to] == 0 ? RankOf(p.pile[from][st]) == kRanks && st > 0 : FitsOn(p.pile[from][st], p.Top(to)))
          return true;
      }
    }
    return false;
  }

  enum Outcome { kWinNow, kGiveUp, kSkip, kDescend };

  // Plays move `m` from `p` (a position at `depth`) into that level's child and says what the search
  // does next. Kept out of Search so that its locals do not weigh on every level of the recursion.
  [[gnu::noinline]] Outcome Expand(const Pos& p, const Move& m, int depth, uint8_t pending, uint8_t& next) {
    if (!Allowed(m, pending, next)) return kSkip;
    Pos& c = LevelAt(depth).child;
    c = p;
    ApplyCards(c, m.step);
    uint32_t touched = Touched(m.step);
    path.push_back(m.step);
    for (int k = 1; k < m.count; ++k) {
      ApplyCards(c, m.more[k - 1]);
      touched |= Touched(m.more[k - 1]);
      path.push_back(m.more[k - 1]);
    }
    // A chain touches a pile several times: its key part is redone once, for where it ends.
    for (; touched; touched &= touched - 1) c.desc[__builtin_ctz(touched)] = Describe(c, __builtin_ctz(touched));
    if ((next & (next - 1)) && !Links(c, next)) return kSkip;
    if (!next) AutoPlay(c);
    if (Won(c) || FinishUp(c)) return kWinNow;
    switch (AddKey(Key(c, next))) {
      case TranspositionTable::Insert::present:
        return kSkip;
      case TranspositionTable::Insert::full:
        aborted = true;
        if (team) team->stop.store(true, std::memory_order_relaxed);
        return kGiveUp;
      case TranspositionTable::Insert::added:
        break;
    }
    ++states;
    ++roundStates;
    if (OverBudget()) {
      aborted = true;
      return kGiveUp;
    }
    if (opt.coveredCards ? NeverUncovered(c) : opt.deadCards && Deadlocked(c)) return kSkip;
    return kDescend;
  }

  // `pending` marks piles left by a move whose only gain is what that pile now offers (a split
  // run's exposed card, an emptied pile, a card brought down from a foundation or, in draw one, from
  // the stock). Such a move can always be postponed until just before the first move that touches
  // its pile; a move touches at most two piles, so at most one other such move sits in between,
  // sharing that first use. So with one pile pending the next move touches it or adds a second
  // pending pile, and with two pending the next move touches both. Safe foundation moves wait
  // until nothing is pending, so that the moves of such a block stay exactly the game's moves.
  bool Search(const Pos& p, int depth, uint8_t pending) {
    // In a team the line must stay within the room reserved for it (see TeamRound).
    if (depth >= (opt.maxDepth > 0 ? std::min(opt.maxDepth, kMaxDepth) : kMaxDepth) ||
        (team && path.capacity() - path.size() < kStepsPerLevel)) {
      // Only this line gives up; the rest of the round goes on, but can no longer prove a loss.
      if (opt.cutDeepLines)
        cut = true;
      else
        aborted = true;
      return false;
    }
    Level& level = LevelAt(depth);
    const int n = Generate(p, level.moves, level.order);
    if (team) Offer(level, p, depth, n, pending);
    for (int taken = 0;;) {
      const int k = team ? Take(level) : taken++;
      if (k >= n) break;
      size_t mark = path.size();
      uint8_t next = 0;
      switch (Expand(p, level.moves[level.order[k]], depth, pending, next)) {
        case kWinNow:
          return true;
        case kGiveUp:
          return false;
        case kSkip:
          path.resize(mark);
          continue;
        case kDescend:
          break;
      }
      if (Search(level.child, depth + 1, next)) return true;
      if (aborted) return false;
      path.resize(mark);
    }
    if (team) top.store(depth - 1, std::memory_order_relaxed);
    return false;
  }

  Level& LevelAt(int depth) {
    if (!levels[depth]) levels[depth] = std::make_unique<Level>();
    return *levels[depth];
  }

  // ---- sharing a team round's work ----
  // A member that has searched everything it can reach takes moves that other members have not
  // taken yet, so that no member sits idle while another still has work. Each move of an offered
  // level goes to exactly one member: taking raises the level's next-move count, the owner by an
  // atomic add and the others only by a compare-and-swap on the same offer, and a taken move is
  // searched to the end, so a complete team round still searched every position it added.
  void Offer(Level& level, const Pos& p, int depth, int n, uint8_t pending) {
    level.from.store(&p, std::memory_order_relaxed);
    level.count.store(n, std::memory_order_relaxed);
    level.pathLen.store(static_cast<uint32_t>(path.size()), std::memory_order_relaxed);
    level.pending.store(pending, std::memory_order_relaxed);
    const uint64_t offer = (level.claim.load(std::memory_order_relaxed) >> 32) + 1;
    level.claim.store(offer << 32, std::memory_order_release);
    top.store(depth, std::memory_order_release);
    deepest = std::max(deepest, depth);
  }

  // The owner's next move of `level`; at least the level's count when none is left.
  static int Take(Level& level) {
    return static_cast<int>(level.claim.fetch_add(1, std::memory_order_acq_rel) & 0xffffffffu);
  }

  // Withdraws every offer, so that none outlives the round (or the deal) it was made in.
  void Withdraw() {
    for (int d = 0; d <= deepest; ++d) {
      Level& level = *levels[d];
      const uint64_t offer = (level.claim.load(std::memory_order_relaxed) >> 32) + 1;
      level.claim.store(offer << 32 | 0x7fffffffu, std::memory_order_relaxed);
    }
    deepest = -1;
    top.store(-1, std::memory_order_relaxed);
  }

  enum class Stolen { none, retry, searched, won };

  // Takes one move from the shallowest level another member still offers (the largest piece of
  // work) and searches it to the end.
  Stolen Steal() {
    Impl* owner = nullptr;
    int depth = kMaxDepth;
    for (Impl* m : team->crew) {
      if (m == this) continue;
      const int last = std::min(m->top.load(std::memory_order_acquire), depth - 1);
      for (int d = 0; d <= last; ++d) {
        const Level& level = *m->levels[d];
        if (static_cast<int>(level.claim.load(std::memory_order_relaxed) & 0xffffffffu) <
            level.count.load(std::memory_order_relaxed)) {
          owner = m;
          depth = d;
          break;
        }
      }
    }
    if (!owner) return Stolen::none;
    Level& level = *owner->levels[depth];
    uint64_t claim = level.claim.load(std::memory_order_acquire);
    const int k = static_cast<int>(claim & 0xffffffffu);
    if (k >= level.count.load(std::memory_order_relaxed)) return Stolen::retry;
    // Copied before the move is taken: the copies are good exactly when taking succeeds, since
    // the owner changes none of this while the level has moves left (its line only grows past
    // the level, and the parent position and moves stay until the level is done).
    const Pos from = *level.from.load(std::memory_order_relaxed);
    const Move move = level.moves[level.order[k]];
    const uint8_t pending = level.pending.load(std::memory_order_relaxed);
    const uint32_t pathLen = level.pathLen.load(std::memory_order_relaxed);
    path.assign(owner->path.data(), owner->path.data() + pathLen);
    if (!level.claim.compare_exchange_strong(claim, claim + 1, std::memory_order_acq_rel)) return Stolen::retry;
    // Every level up to the one offered is made before it is offered, since the others look at
    // all of them; levels are only ever made above every level offered so far.
    for (int d = 0; d <= depth; ++d) LevelAt(d);
    uint8_t next = 0;
    switch (Expand(from, move, depth, pending, next)) {
      case kWinNow:
        return Stolen::won;
      case kGiveUp:
      case kSkip:
        return Stolen::searched;
      case kDescend:
        break;
    }
    return Search(LevelAt(depth).child, depth + 1, next) ? Stolen::won : Stolen::searched;
  }

  // A member's part of a team round: its own search from the root, then moves the others offer,
  // until one wins, the budget ends or no member is searching any more.
  bool TeamWork(const Pos& root) {
    Team& t = *team;
    bool won = Search(root, 0, 0);
    t.busy.fetch_sub(1, std::memory_order_acq_rel);
    while (!won && !aborted && !t.stop.load(std::memory_order_relaxed)) {
      // Nobody searching and nobody looking: every offer is taken and searched.
      if (t.busy.load(std::memory_order_acquire) == 0) break;
      t.busy.fetch_add(1, std::memory_order_acq_rel);
      const Stolen got = Steal();
      t.busy.fetch_sub(1, std::memory_order_acq_rel);
      won = got == Stolen::won;
      if (got == Stolen::none) std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    return won;
  }

  // Depth-first search is heavy-tailed: one early wrong turn can hold it for millions of
  // positions while another order wins in a few hundred. So search in rounds of growing budget,
  // each with its own move order; a round that finishes has seen every reachable position.
  bool Restarts(const Pos& root) {
    std::vector<Step> rootPath = path;
    for (round = 0;; ++round) {
      roundLimit = kFirstRound << (kRoundGrowth * std::min<uint64_t>(round, 20));
      if (opt.openLastRound && round > 0) {
        // When the clock would cut the next round short anyway, this one gets all the time left:
        // a larger complete round proves more deals lost than a short extra restart wins.
        double elapsed = Elapsed();
        double rate = static_cast<double>(states) / std::max(elapsed, 1e-3);
        double reachable = rate * (opt.seconds - elapsed);
        if (opt.maxStates)
          reachable = std::min(reachable, static_cast<double>(opt.maxStates - std::min(opt.maxStates, states)));
        if (static_cast<double>(roundLimit) * (1 + (1 << kRoundGrowth)) > reachable) {
          roundLimit = 0;
          openRoundStates = static_cast<uint64_t>(std::min(reachable, 1e12));
        }
      }
      // Every second limited round searches without chains: it orders the moves differently and
      // wins some deals the chained search only finds late. Either kind of complete round is a
      // proof; the open last round always chains.
      plainRound = opt.plainRounds && (round & 1) && roundLimit != 0;
      // Plain rounds take the orders of a search without chains in turn, from the plain one on.
      order = plainRound ? round / 2 : round;
      roundStates = 0;
      aborted = false;
      path = rootPath;
      cut = false;
      if (opt.threads > 1 && (roundLimit == 0 || roundLimit >= kTeamRound)) {
        if (TeamRound(root, rootPath)) return true;
      } else {
        if (round > 0) {
          table.Clear();
          table.Add(Key(root, 0));
        }
        if (Search(root, 0, 0)) return true;
      }
      if (!aborted && !cut) return false;
      // Stop when the overall budget, the table or the depth ended the round early.
      double elapsed = Elapsed();
      bool spent = (opt.maxStates && states >= opt.maxStates) || elapsed > opt.seconds || Cancelled() ||
                   roundLimit == 0 || (aborted && roundStates < roundLimit);
      if (spent) return false;
    }
  }

  Pos Initial(const Deal& deal) {
    Pos p{};
    std::memset(stockIndex, -1, sizeof stockIndex);
    for (int i = 0; i < 7; ++i) {
      p.len[i] = static_cast<uint8_t>(i + 1);
      p.down[i] = static_cast<uint8_t>(i);
      for (int k = 0; k <= i; ++k) p.pile[i][k] = static_cast<uint8_t>(deal.TableauCard(i, k));
      p.upCards |= uint64_t{1} << p.pile[i][i];
    }
    p.stockBits = (1u << kStockCards) - 1;
    for (int i = 0; i < 7; ++i) {
      p.desc[i] = Describe(p, i);
      dealtBelow[i][0] = 0;
      for (int k = 0; k <= i; ++k) dealtBelow[i][k + 1] = dealtBelow[i][k] | uint64_t{1} << p.pile[i][k];
    }
    // The last entry of the line is the stock's top and the first card drawn.
    p.tlen = kStockCards;
    for (int k = 0; k < kStockCards; ++k) {
      p.talon[k] = deal.cards[kCards - 1 - k];
      stockIndex[p.talon[k]] = static_cast<int8_t>(k);
    }
    return p;
  }

  Pos Initial(const Position& from) {
    Pos p{};
    std::memset(stockIndex, -1, sizeof stockIndex);
    for (int i = 0; i < 7; ++i) {
      const std::vector<uint8_t>& cards = from.tableau[i];
      p.len[i] = static_cast<uint8_t>(cards.size());
      // An exposed card is turned up at once, so a pile is never all face down.
      p.down[i] = static_cast<uint8_t>(cards.empty() ? 0 : std::min<size_t>(from.faceDown[i], cards.size() - 1));
      std::copy(cards.begin(), cards.end(), p.pile[i]);
      dealtBelow[i][0] = 0;
      for (int k = 0; k < 7; ++k)
        dealtBelow[i][k + 1] = dealtBelow[i][k] | (k < p.len[i] ? uint64_t{1} << p.pile[i][k] : 0);
      for (int k = p.down[i]; k < p.len[i]; ++k) p.upCards |= uint64_t{1} << p.pile[i][k];
      p.desc[i] = Describe(p, i);
    }
    for (int suit = 0; suit < 4; ++suit) p.found[suit] = from.foundation[suit];
    p.tlen = static_cast<uint8_t>(from.talon.size());
    p.tpos = std::min(from.wasteSize, p.tlen);
    p.stockBits = p.tlen ? static_cast<uint32_t>((uint64_t{1} << p.tlen) - 1) : 0;
    for (int k = 0; k < p.tlen; ++k) {
      p.talon[k] = from.talon[k];
      stockIndex[p.talon[k]] = static_cast<int8_t>(k);
    }
    return p;
  }

  // Turns the internal steps into the game's moves from `p`, drawing and recycling explicitly and
  // giving each suit the foundation it holds, or the one its ace lands on (the first free one).
  std::vector<CertMove> Emit(Pos p, const std::array<int8_t, kSuits>& foundationPile) {
    std::vector<CertMove> out;
    int slotOfSuit[4];
    for (int suit = 0; suit < 4; ++suit)
      slotOfSuit[suit] = foundationPile[suit] < 0 ? -1 : foundationPile[suit] - kFirstFoundationPile;
    auto slot = [&](int suit) {
      if (slotOfSuit[suit] < 0) {
        bool used[4] = {};
        for (int s = 0; s < 4; ++s)
          if (slotOfSuit[s] >= 0) used[slotOfSuit[s]] = true;
        int f = 0;
        while (used[f]) ++f;
        slotOfSuit[suit] = f;
      }
      return kFirstFoundationPile + slotOfSuit[suit];
    };
    auto drawTo = [&](int q) {
      while (p.tpos != q) {
        if (p.tpos == p.tlen) {
          out.push_back({kWastePile, kStockPile, p.tlen});
          p.tpos = 0;
        } else {
          int n = std::min<int>(opt.draw, p.tlen - p.tpos);
          out.push_back({kStockPile, kWastePile, n});
          p.tpos = static_cast<uint8_t>(p.tpos + n);
        }
      }
    };
    for (const Step& s : path) {
      switch (s.kind) {
        case kTabFound:
          out.push_back({kFirstTableauPile + s.a, slot(SuitOf(p.Top(s.a))), 1});
          break;
        case kTabTab:
          out.push_back({kFirstTableauPile + s.a, kFirstTableauPile + s.c, p.len[s.a] - s.b});
          break;
        case kTalonFound:
          drawTo(s.a);
          out.push_back({kWastePile, slot(SuitOf(p.talon[s.a - 1])), 1});
          break;
        case kTalonTab:
          drawTo(s.a);
          out.push_back({kWastePile, kFirstTableauPile + s.b, 1});
          break;
        case kFoundTab: {
          int from = slot(s.a);
          out.push_back({from, kFirstTableauPile + s.b, 1});
          if (p.found[s.a] == 1) slotOfSuit[s.a] = -1;  // the ace left: that foundation is free again
          break;
        }
        case kDraw:
          out.push_back({kStockPile, kWastePile, std::min<int>(opt.draw, p.tlen - p.tpos)});
          break;
        case kRecycle:
          out.push_back({kWastePile, kStockPile, p.tlen});
          break;
      }
      Apply(p, s);
    }
    return out;
  }

  // Decides the position `root` (just made by Initial) within the budget of the options.
  SolveResult SolveFrom(Pos root, const std::array<int8_t, kSuits>& foundationPile);
};

Solver::Solver(const SolverOptions& options) : impl(std::make_unique<Impl>(options)) {}
Solver::~Solver() = default;
const SolverOptions& Solver::Options() const { return impl->opt; }

SolveResult Solver::Solve(const Deal& deal) { return impl->SolveFrom(impl->Initial(deal), {-1, -1, -1, -1}); }

SolveResult Solver::Solve(const Position& position) {
  if (std::string problem = position.Problem(); !problem.empty()) return SolveResult{};
  return impl->SolveFrom(impl->Initial(position), position.foundationPile);
}

std::string Position::Problem() const {
  uint64_t seen = 0;
  auto take = [&seen](int card) {
    if (card < 0 || card >= kCards || (seen >> card & 1)) return false;
    seen |= uint64_t{1} << card;
    return true;
  };
  for (int i = 0; i < kTableauPiles; ++i) {
    // Six cards lie under the last pile's top when it is dealt; a run adds at most 13.
    if (tableau[i].size() > 19 || faceDown[i] > 6) return "tableau pile " + std::to_string(i + 1) + " is too long";
    for (uint8_t card : tableau[i])
      if (!take(card)) return "card " + std::to_string(card) + " is not one card";
  }
  if (talon.size() > static_cast<size_t>(kStockCards) || wasteSize > talon.size()) return "the talon does not fit";
  for (uint8_t card : talon)
    if (!take(card)) return "card " + std::to_string(card) + " is not one card";
  for (int suit = 0; suit < kSuits; ++suit) {
    if (foundation[suit] > kRanks) return "a foundation holds more than a suit";
    if (foundation[suit] > 0 &&
        (foundationPile[suit] < kFirstFoundationPile || foundationPile[suit] >= kFirstTableauPile))
      return "a foundation with cards has no pile";
    for (int rank = 1; rank <= foundation[suit]; ++rank)
      if (!take(CardOf(suit, rank))) return "card " + std::to_string(CardOf(suit, rank)) + " is not one card";
  }
  if (seen != (uint64_t{1} << kCards) - 1) return "the position does not hold all 52 cards";
  return {};
}

SolveResult Solver::Impl::SolveFrom(Pos root, const std::array<int8_t, kSuits>& foundationPile) {
  Impl& s = *this;
  const Pos origin = root;
  // A table grown by a hard deal is released rather than wiped slot by slot for the next one.
  if (s.table.Bytes() > (size_t{64} << 20))
    s.table.Shrink();
  else
    s.table.Clear();
  s.path.clear();
  s.states = 0;
  s.aborted = false;
  s.cut = false;
  s.plainRound = false;
  s.order = 0;
  s.round = 0;
  s.roundStates = 0;
  s.roundLimit = 0;
  s.openRoundStates = 0;
  s.start = std::chrono::steady_clock::now();

  SolveResult result;
  s.AutoPlay(root);
  bool won = Impl::Won(root) || s.FinishUp(root);
  if (!won) {
    s.table.Add(s.Key(root, 0));
    s.states = 1;
    if ((s.opt.deadCards && s.Deadlocked(root)) || (s.opt.coveredCards && s.NeverUncovered(root))) {
      // Lost without search: some cards can never leave their place.
    } else if (s.opt.bestFirst) {
      s.rootSteps = s.path;
      won = s.BestFirst(root);
      s.nodes.clear();
      s.nodes.shrink_to_fit();
    } else if (s.opt.restarts) {
      won = s.Restarts(root);
    } else if (s.opt.threads > 1) {
      won = s.TeamRound(root, s.path);  // one round to the end of the budget
    } else {
      won = s.Search(root, 0, 0);
    }
  }
  result.verdict = won ? Verdict::won : (s.aborted || s.cut ? Verdict::unknown : Verdict::lost);
  if (won) result.moves = s.Emit(origin, foundationPile);
  result.states = s.states;
  result.tableBytes = s.table.Bytes();
  result.seconds = s.Elapsed();
  return result;
}

}  // namespace levelgen
