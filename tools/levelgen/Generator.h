#pragma once
// Builds the four level tables from one seed: random deals, kept when the solver wins them in
// both draw modes within a fixed position budget (so the result does not depend on machine
// speed), graded, then split by difficulty.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "tools/levelgen/Deal.h"
#include "tools/levelgen/Solver.h"

namespace levelgen {

struct Grade {
  int length1 = 0;       // moves of the solver's solution in draw one (draws and recycles included)
  int length3 = 0;       // the same in draw three
  double greedy1 = 0.0;  // casual greedy player's win rate in draw one over random tie-breaks
  double greedy3 = 0.0;
  bool greedyFirst = false;  // the greedy player with first-candidate tie-breaks wins both modes
  // Single difficulty figure: mean solution length plus 100 for a deal the greedy player never wins.
  double Difficulty() const { return (length1 + length3) / 2.0 + 100.0 * (1.0 - (greedy1 + greedy3) / 2.0); }
};

struct GradedDeal {
  uint64_t index = 0;  // position in the seed's stream of random deals
  Deal deal;
  Grade grade;
};

struct GeneratorOptions {
  uint64_t seed = 1;
  int jobs = 1;
  size_t pool = 20000;          // winnable deals to collect before splitting
  uint64_t maxStates = 100000;  // solver budget per deal and mode
  int greedyRuns = 16;
  size_t level1Lines = 4900;
  size_t level2Lines = 9300;
  size_t dailyLines = 372;
  size_t easyLines = 30;
};

struct GeneratedTables {
  std::vector<GradedDeal> level1, level2, daily, easy;
};

class Generator {
 public:
  explicit Generator(const GeneratorOptions& options) : opt(options) {}
  // Collects and splits the pool; `log` gets progress lines. Fails (returns false) when the pool
  // cannot fill every table.
  bool Run(GeneratedTables& tables, std::ostream& log);
  // Grades one deal the way Run does (budget and runs from the options).
  Grade GradeDeal(const Deal& deal, uint64_t index, bool* winnable) const;
  // Writes the four tables as level1, level2, DailyLevel and levelEasy into `dir`.
  static bool Write(const GeneratedTables& tables, const std::string& dir, std::ostream& log);
  // Summary lines (count, mean and median of each figure) of one table.
  static std::string Summary(const std::string& name, const std::vector<GradedDeal>& table);

 private:
  GeneratorOptions opt;
};

// The solver settings the tables were made with: a budget of `maxStates` positions per deal (no
// clock) and only the techniques that existed then, so `generate` reproduces them byte for byte.
SolverOptions TableSolverOptions(int draw, uint64_t maxStates);

}  // namespace levelgen
