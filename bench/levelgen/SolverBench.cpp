// Solver figures on random deals from a fixed seed: share of won, lost and unknown verdicts, mean
// and median seconds per deal, positions visited and peak memory.
//
//   bench_levelgen [--deals N] [--draw 1|3] [--seconds S] [--max-states N] [--jobs J]
//                  [--first K] [--off
//                  auto|canonical|cycle|order|restarts|talonauto|backauto|lastround|dead|chains|plain|covered|talon]
//                  [--on pending|bestfirst] [--only FILE] [--list 1] [--memory MiB] [--threads T]
//
// --only runs just the deal numbers listed in FILE (whitespace separated, e.g. the hard ones a
// --list run reported unknown); --list prints one line per deal: number, verdict, positions, seconds.
// --threads T solves each deal with teams of T searches; --memory caps each deal's position table
// (default 512 MiB per search).
//
// Per-deal times are only comparable with --jobs 1 (each deal on its own, one thread); with more
// jobs the deals run side by side and each time is the wall time of that deal's solve.
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tools/levelgen/DealRandom.h"
#include "tools/levelgen/ParallelFor.h"
#include "tools/levelgen/Replayer.h"
#include "tools/levelgen/Solver.h"

using namespace levelgen;

int main(int argc, char** argv) {
  int deals = 1000, draw = 1, jobs = 1, first = 0;
  double seconds = 10;
  unsigned long long maxStates = 0;
  SolverOptions o;
  std::vector<uint64_t> only;
  bool list = false;
  long long memoryMiB = 0;  // 0: DefaultTableBytes
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string k = argv[i], v = argv[i + 1];
    if (k == "--deals")
      deals = std::atoi(v.c_str());
    else if (k == "--draw")
      draw = std::atoi(v.c_str());
    else if (k == "--seconds")
      seconds = std::atof(v.c_str());
    else if (k == "--max-states")
      maxStates = std::strtoull(v.c_str(), nullptr, 10);
    else if (k == "--jobs")
      jobs = std::atoi(v.c_str());
    else if (k == "--first")
      first = std::atoi(v.c_str());
    else if (k == "--threads")
      o.threads = std::atoi(v.c_str());
    else if (k == "--memory")
      memoryMiB = std::atoll(v.c_str());
    else if (k == "--list")
      list = v != "0";
    else if (k == "--only") {
      std::ifstream in(v);
      for (uint64_t n; in >> n;) only.push_back(n);
      if (only.empty()) {
        std::fprintf(stderr, "no deal numbers in %s\n", v.c_str());
        return 2;
      }
    } else if (k == "--off") {
      if (v == "auto")
        o.safeAutoPlay = false;
      else if (v == "canonical")
        o.canonicalTableau = false;
      else if (v == "cycle")
        o.talonCycle = false;
      else if (v == "order")
        o.orderMoves = false;
      else if (v == "restarts")
        o.restarts = false;
      else if (v == "talonauto")
        o.safeTalonAutoPlay = false;
      else if (v == "backauto")
        o.reversibleAutoPlay = false;
      else if (v == "lastround")
        o.openLastRound = false;
      else if (v == "dead")
        o.deadCards = false;
      else if (v == "chains")
        o.coverChains = false;
      else if (v == "plain")
        o.plainRounds = false;
      else if (v == "covered")
        o.coveredCards = false;
      else if (v == "talon")
        o.stuckTalon = false;
      else {
        std::fprintf(stderr, "unknown technique %s\n", v.c_str());
        return 2;
      }
    } else if (k == "--on") {
      if (v == "pending")
        o.pendingPiles = true;
      else if (v == "bestfirst")
        o.bestFirst = true;
      else {
        std::fprintf(stderr, "unknown technique %s\n", v.c_str());
        return 2;
      }
    } else {
      std::fprintf(stderr, "unknown option %s\n", k.c_str());
      return 2;
    }
  }
  if (deals <= 0 || (draw != 1 && draw != 3) || jobs <= 0 || o.threads <= 0 || memoryMiB < 0) {
    std::fprintf(stderr, "bad arguments\n");
    return 2;
  }
  if (!only.empty()) deals = static_cast<int>(only.size());
  o.draw = draw;
  o.seconds = seconds;
  o.maxStates = maxStates;
  o.memoryBytes = memoryMiB > 0 ? static_cast<size_t>(memoryMiB) << 20 : DefaultTableBytes(o.threads);

  std::vector<std::unique_ptr<Solver>> solvers;
  for (int w = 0; w < jobs; ++w) solvers.push_back(std::make_unique<Solver>(o));
  std::vector<SolveResult> results(deals);
  std::vector<char> replayed(deals, 1);
  ParallelFor(static_cast<size_t>(deals), jobs, [&](size_t i, int w) {
    // The same stream as the table generator's seed 1, so figures compare across runs.
    uint64_t number = only.empty() ? static_cast<uint64_t>(first) + i : only[i];
    DealRandom random(DealRandom::StreamSeed(1, number));
    Deal deal = random.Shuffle();
    results[i] = solvers[w]->Solve(deal);
    results[i].moves.shrink_to_fit();
    if (results[i].verdict == Verdict::won) replayed[i] = Replayer::Replay(deal, draw, results[i].moves).won;
    results[i].moves.clear();
  });

  int won = 0, lost = 0, unknown = 0, badReplays = 0;
  std::vector<double> times;
  double total = 0, states = 0;
  size_t table = 0;
  for (int i = 0; i < deals; ++i) {
    const SolveResult& r = results[i];
    if (list)
      std::printf("%llu %s %llu %.4f\n", static_cast<unsigned long long>(only.empty() ? first + i : only[i]),
                  VerdictName(r.verdict), static_cast<unsigned long long>(r.states), r.seconds);
    if (r.verdict == Verdict::won)
      ++won;
    else if (r.verdict == Verdict::lost)
      ++lost;
    else
      ++unknown;
    if (!replayed[i]) ++badReplays;
    times.push_back(r.seconds);
    total += r.seconds;
    states += static_cast<double>(r.states);
    table = std::max(table, r.tableBytes);
  }
  std::sort(times.begin(), times.end());
  double median = deals % 2 ? times[deals / 2] : (times[deals / 2 - 1] + times[deals / 2]) / 2;
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("draw %d, %d deals from %d, %s%.1f s each, %d job(s) of %d thread(s)\n", draw, deals, first,
              maxStates ? ("at most " + std::to_string(maxStates) + " positions or ").c_str() : "", seconds, jobs,
              o.threads);
  std::printf("won %.2f %%  lost %.2f %%  unknown %.2f %%  (decided %.2f %%)\n", 100.0 * won / deals,
              100.0 * lost / deals, 100.0 * unknown / deals, 100.0 * (won + lost) / deals);
  std::printf("seconds per deal: mean %.4f  median %.4f  p90 %.4f  max %.3f\n", total / deals, median,
              times[static_cast<size_t>(deals * 0.9)], times.back());
  std::printf("positions per deal: mean %.0f; largest table %.1f MiB; peak RSS %.1f MiB\n", states / deals,
              table / 1048576.0, usage.ru_maxrss / 1024.0);
  if (badReplays) std::printf("CERTIFICATES REJECTED: %d\n", badReplays);
  return badReplays ? 1 : 0;
}
