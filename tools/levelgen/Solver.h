#pragma once
// Exact Klondike solver for this game's rules: draw one or three (fewer when fewer remain),
// unlimited recycling in the same order, waste top only, any face-up run onto the opposite colour
// one rank higher, kings (and king-led runs) only to empty piles, foundation cards may come back,
// an exposed face-down card turns up at once. A won verdict carries the full move list; a lost
// verdict means every reachable position was visited.
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tools/levelgen/Certificate.h"
#include "tools/levelgen/Deal.h"

namespace levelgen {

enum class Verdict { won, lost, unknown };

const char* VerdictName(Verdict v);

struct SolverOptions {
  int draw = 1;                            // cards per draw: 1 or 3
  double seconds = 10.0;                   // wall-clock budget per deal
  uint64_t maxStates = 0;                  // budget in visited positions, 0 for none (deterministic runs use this)
  size_t memoryBytes = size_t{512} << 20;  // cap of the visited-position table
  // Searches side by side in the larger restart rounds, each in its own move order, on one shared
  // position table, taking moves from one another when they run out of work (1 for a single
  // search; more makes verdicts depend on timing). With restarts off, the one round is a team's.
  int threads = 1;
  // Search techniques; each can be switched to measure what it buys (the last two do not pay and
  // switch the chains off).
  bool safeAutoPlay = true;        // play provably safe foundation moves without branching
  bool canonicalTableau = true;    // positions equal up to the order of interchangeable piles are one
  bool talonCycle = true;          // one move per reachable stock/waste card instead of single draws
  bool orderMoves = true;          // try the most promising moves first
  bool restarts = true;            // rounds of growing budget, each with its own move order
  bool safeTalonAutoPlay = true;   // in draw one, safe talon cards go up without branching too
  bool reversibleAutoPlay = true;  // a tableau top that can come straight back goes up without branching
  bool openLastRound = true;       // the last round the budget allows runs to the end of the budget
  bool deadCards = true;           // positions where some cards can never leave their place are lost
  bool coveredCards =
      true;  // positions where some card can never be uncovered are lost (searched positions: instead of the above)
  bool stuckTalon = true;    // with the above, talon cards that can never leave count, and lose the position themselves
  bool cutDeepLines = true;  // a line too deep for the stack is cut and the round goes on (else it ends)
  bool coverChains = true;   // a move that only makes room for a card is played together with its use
  bool plainRounds = true;   // with chains, every second restart round still plays single moves
  bool bestFirst = false;    // expand the most advanced position first instead of depth-first
  bool pendingPiles = false;  // moves whose only gain is a pile's new top wait until it is used
  // Lines deeper than this are cut (a cut round can no longer prove a loss); 0 for the stack's
  // limit. Each level of the line holds its moves, about 32 KiB, so a small budget caps it.
  int maxDepth = 0;
  // Set from another thread to end the search at its next budget check (verdict unknown).
  const std::atomic<bool>* cancel = nullptr;
};

// A position in play, as a game's table holds it. Suits are the tools' 0-based indexes.
struct Position {
  // Each tableau pile bottom first; the bottom `faceDown` cards lie face down.
  std::array<std::vector<uint8_t>, kTableauPiles> tableau;
  std::array<uint8_t, kTableauPiles> faceDown{};
  // Cards of each suit on its foundation, and the pile code of that foundation (-1 while the suit
  // has none: its ace goes to the first free one).
  std::array<uint8_t, kSuits> foundation{};
  std::array<int8_t, kSuits> foundationPile{-1, -1, -1, -1};
  // Waste and stock in drawing order: the waste bottom first, then the stock from its top down.
  std::vector<uint8_t> talon;
  uint8_t wasteSize = 0;

  // Empty when the position is one the solver can take (every card once, counts that fit);
  // otherwise the reason.
  std::string Problem() const;
  bool operator==(const Position&) const = default;
};

// The default table budget for teams of `threads` searches: a team fills its table that many times
// faster than one search and cannot grow it during a round, so each search gets a single one's room.
size_t DefaultTableBytes(int threads);

struct SolveResult {
  Verdict verdict = Verdict::unknown;
  std::vector<CertMove> moves;  // for a won deal, in the game's pile codes
  uint64_t states = 0;          // positions visited
  double seconds = 0.0;
  size_t tableBytes = 0;  // memory of the visited-position table at the end
};

class Solver {
 public:
  explicit Solver(const SolverOptions& options);
  ~Solver();
  Solver(const Solver&) = delete;
  Solver& operator=(const Solver&) = delete;

  // Decides one deal within the budget of the options.
  SolveResult Solve(const Deal& deal);
  // Decides a position in play; the moves of a win start from it. A position with a Problem()
  // is unknown at once.
  SolveResult Solve(const Position& position);
  const SolverOptions& Options() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace levelgen
