/*
 * Collects random deals that can be won in both draw modes, grades them and splits them into four
 * tables that share no deal. Run solves batches in parallel, then merges them in index order on
 * one thread, so the thread count does not change the pool. The split takes the easy table first,
 * then the hardest of the rest for level2, then the daily and level1 tables from what is left.
 * Each table ends up in stream order rather than sorted by difficulty. Write and Summary work on
 * the finished tables.
 */
#include "tools/levelgen/Generator.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <set>

#include "tools/levelgen/DealRandom.h"
#include "tools/levelgen/GreedyPlayer.h"
#include "tools/levelgen/ParallelFor.h"
#include "tools/levelgen/Replayer.h"
#include "tools/levelgen/Solver.h"

namespace levelgen {

SolverOptions TableSolverOptions(int draw, uint64_t maxStates) {
  SolverOptions o;
  o.draw = draw;
  o.seconds = 1e9;  // the position budget decides, never the clock
  o.maxStates = maxStates;
  o.memoryBytes = size_t{256} << 20;
  // The tables were made before these existed; without them `generate` still reproduces the
  // shipped tables byte for byte (they only change which deals a given budget decides).
  o.safeTalonAutoPlay = false;
  o.reversibleAutoPlay = false;
  o.openLastRound = false;
  o.deadCards = false;
  o.coveredCards = false;
  o.coverChains = false;
  o.plainRounds = false;
  o.cutDeepLines = false;
  return o;
}

namespace {

// Solves draw one first and tries draw three only if that was won, which saves the second search
// on a lost deal. When the deal is not proven in both modes, `winnable` is false and the grade
// keeps its default zeros, so callers must test the flag before using the grade.
Grade GradeWith(Solver& one, Solver& three, const Deal& deal, uint64_t index, int runs, bool* winnable) {
  Grade g;
  SolveResult r1 = one.Solve(deal);
  SolveResult r3 = r1.verdict == Verdict::won ? three.Solve(deal) : SolveResult{};
  // Kept deals are proven twice: by the solver and by the independent replay of its moves.
  *winnable = r1.verdict == Verdict::won && r3.verdict == Verdict::won && Replayer::Replay(deal, 1, r1.moves).won &&
              Replayer::Replay(deal, 3, r3.moves).won;
  if (!*winnable) return g;
  g.length1 = static_cast<int>(r1.moves.size());
  g.length3 = static_cast<int>(r3.moves.size());
  // The greedy seeds come from the index alone, not from the generator's seed, so grading a deal
  // again gives the same rates only with the same index and number of runs.
  g.greedy1 = GreedyPlayer::WinRate(deal, 1, runs, DealRandom::StreamSeed(index, 1));
  g.greedy3 = GreedyPlayer::WinRate(deal, 3, runs, DealRandom::StreamSeed(index, 3));
  g.greedyFirst = GreedyPlayer::Play(deal, 1, nullptr) && GreedyPlayer::Play(deal, 3, nullptr);
  return g;
}

// Takes its own copy because it sorts; an even count averages the middle two, so 1, 2, 4, 9 gives
// 3.
double Median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

}  // namespace

Grade Generator::GradeDeal(const Deal& deal, uint64_t index, bool* winnable) const {
  Solver one(TableSolverOptions(1, opt.maxStates)), three(TableSolverOptions(3, opt.maxStates));
  return GradeWith(one, three, deal, index, opt.greedyRuns, winnable);
}

bool Generator::Run(GeneratedTables& tables, std::ostream& log) {
  int jobs = std::max(1, opt.jobs);
  // One solver per draw mode for each worker; the batch body picks its pair by worker number, so
  // workers need not share a solver.
  std::vector<std::unique_ptr<Solver>> ones, threes;
  for (int w = 0; w < jobs; ++w) {
    ones.push_back(std::make_unique<Solver>(TableSolverOptions(1, opt.maxStates)));
    threes.push_back(std::make_unique<Solver>(TableSolverOptions(3, opt.maxStates)));
  }
  std::vector<GradedDeal> pool;
  std::set<Deal::Cards> seen;
  uint64_t tried = 0;
  while (pool.size() < opt.pool) {
    // Batches only bound the work done past the last deal needed; the kept deals are the first
    // winnable ones of the stream whatever the batch or thread count.
    const size_t batch = std::min<size_t>(1024, std::max<size_t>(64, 2 * (opt.pool - pool.size())));
    // Each task writes only its own slot, so no lock is needed and the slots stay in index order
    // for the merge below.
    std::vector<std::optional<GradedDeal>> results(batch);
    ParallelFor(batch, jobs, [&](size_t i, int w) {
      uint64_t index = tried + i;
      DealRandom random(DealRandom::StreamSeed(opt.seed, index));
      GradedDeal d{index, random.Shuffle(), {}};
      bool winnable = false;
      d.grade = GradeWith(*ones[w], *threes[w], d.deal, index, opt.greedyRuns, &winnable);
      if (winnable) results[i] = d;
    });
    // Must wait until the batch is done, because the tasks read `tried` by reference to work out
    // their index.
    tried += batch;
    for (auto& r : results) {
      // A deal already in the pool is dropped, so the earliest index keeps it.
      if (r && pool.size() < opt.pool && seen.insert(r->deal.cards).second) pool.push_back(*r);
    }
    log << "tried " << tried << " deals, kept " << pool.size() << "\n" << std::flush;
  }

  // Easy: the greedy player wins both modes even with plain first-choice tie-breaks.
  std::vector<GradedDeal> rest;
  std::vector<GradedDeal> easy;
  for (const GradedDeal& d : pool) (d.grade.greedyFirst ? easy : rest).push_back(d);
  // Highest combined greedy win rate first; the stable sort leaves ties in index order.
  std::stable_sort(easy.begin(), easy.end(), [](const GradedDeal& a, const GradedDeal& b) {
    return a.grade.greedy1 + a.grade.greedy3 > b.grade.greedy1 + b.grade.greedy3;
  });
  // Surplus easy deals go back to the others instead of being lost: with 45 easy deals and 30
  // lines, the 15 with the lowest win rates move to `rest`.
  if (easy.size() > opt.easyLines) {
    rest.insert(rest.end(), easy.begin() + static_cast<long>(opt.easyLines), easy.end());
    easy.resize(opt.easyLines);
  }
  auto byIndex = [](const GradedDeal& a, const GradedDeal& b) { return a.index < b.index; };
  // The surplus was appended out of order; sorting by index first makes the stable sort below
  // settle equal difficulties by index.
  std::sort(rest.begin(), rest.end(), byIndex);
  // Strong players get the hardest part of the pool.
  std::vector<GradedDeal> sorted = rest;
  // Lengths 120 and 130 with win rates 0.5 and 0.25 give 125 + 100 * (1 - 0.375) = 187.5.
  std::stable_sort(sorted.begin(), sorted.end(), [](const GradedDeal& a, const GradedDeal& b) {
    return a.grade.Difficulty() > b.grade.Difficulty();
  });
  // Has to come before the slices below, which would otherwise run past the end of `sorted`. With
  // the default sizes it asks for 9300 + 4900 + 372 = 14572 other deals, but only 6 easy ones, so
  // the easy table may hold fewer lines than `easyLines`.
  if (easy.size() < std::min<size_t>(6, opt.easyLines) ||
      sorted.size() < opt.level2Lines + opt.level1Lines + opt.dailyLines) {
    log << "pool too small: " << easy.size() << " easy, " << sorted.size() << " others\n";
    return false;
  }
  tables.level2.assign(sorted.begin(), sorted.begin() + static_cast<long>(opt.level2Lines));
  std::vector<GradedDeal> normal(sorted.begin() + static_cast<long>(opt.level2Lines), sorted.end());
  std::sort(tables.level2.begin(), tables.level2.end(), byIndex);
  std::sort(normal.begin(), normal.end(), byIndex);
  // Back in index order, the daily table takes the earliest deals and level1 the next ones, so
  // neither leans towards hard or easy; deals beyond both are left out.
  tables.daily.assign(normal.begin(), normal.begin() + static_cast<long>(opt.dailyLines));
  tables.level1.assign(normal.begin() + static_cast<long>(opt.dailyLines),
                       normal.begin() + static_cast<long>(opt.dailyLines + opt.level1Lines));
  tables.easy = easy;
  std::sort(tables.easy.begin(), tables.easy.end(), byIndex);
  return true;
}

bool Generator::Write(const GeneratedTables& tables, const std::string& dir, std::ostream& log) {
  const std::pair<const char*, const std::vector<GradedDeal>*> files[] = {{"level1", &tables.level1},
                                                                          {"level2", &tables.level2},
                                                                          {"DailyLevel", &tables.daily},
                                                                          {"levelEasy", &tables.easy}};
  for (const auto& [name, table] : files) {
    std::string path = dir + "/" + name;
    // Binary mode keeps "\n" from becoming "\r\n" on Windows, so the bytes are the same on every
    // platform.
    std::ofstream out(path, std::ios::binary);
    // One deal per line; the game drops empty lines, so the final newline is harmless.
    for (const GradedDeal& d : *table) out << d.deal.ToLine() << '\n';
    // A failed open also ends up here, since writes to a failed stream do nothing. Tables written
    // earlier stay on disk.
    if (!out) {
      log << "cannot write " << path << "\n";
      return false;
    }
    log << "wrote " << path << " (" << table->size() << " lines)\n";
  }
  return true;
}

std::string Generator::Summary(const std::string& name, const std::vector<GradedDeal>& table) {
  std::vector<double> l1, l3, g1, g3, diff;
  for (const GradedDeal& d : table) {
    l1.push_back(d.grade.length1);
    l3.push_back(d.grade.length3);
    g1.push_back(d.grade.greedy1);
    g3.push_back(d.grade.greedy3);
    diff.push_back(d.grade.Difficulty());
  }
  // An empty table gives 0.0, as Median does, instead of dividing by zero.
  auto mean = [](const std::vector<double>& v) {
    double s = 0;
    for (double x : v) s += x;
    return v.empty() ? 0.0 : s / v.size();
  };
  char buf[512];
  std::snprintf(buf, sizeof buf,
                "%-10s lines %5zu | length d1 mean %6.1f median %6.1f | length d3 mean %6.1f median %6.1f | "
                "greedy d1 %.3f d3 %.3f | difficulty mean %6.1f median %6.1f",
                name.c_str(), table.size(), mean(l1), Median(l1), mean(l3), Median(l3), mean(g1), mean(g3), mean(diff),
                Median(diff));
  return buf;
}

}  // namespace levelgen
