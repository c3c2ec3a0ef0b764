/*
 * Runs the generator on a pool small enough for a test and checks the tables it keeps. The same
 * seed must give the same tables on one thread and on three, the hardest deals must go to level2,
 * and each kept deal must be solvable in both draw modes.
 */
#include "tools/levelgen/Generator.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "tools/levelgen/Replayer.h"
#include "tools/levelgen/Solver.h"

namespace levelgen {
namespace {

GeneratorOptions Small(int jobs) {
  GeneratorOptions o;
  o.seed = 99;
  o.jobs = jobs;
  // Must cover the lines asked for below: 5 + 4 + 2 = 11 out of 12.
  o.pool = 12;
  o.maxStates = 3000;
  o.greedyRuns = 4;
  o.level1Lines = 5;
  o.level2Lines = 4;
  o.dailyLines = 2;
  o.easyLines = 0;
  return o;
}

std::vector<std::string> Lines(const std::vector<GradedDeal>& t) {
  std::vector<std::string> out;
  for (const GradedDeal& d : t) out.push_back(d.deal.ToLine());
  return out;
}

TEST(Generator, SameSeedSameTablesOnAnyThreadCount) {
  GeneratedTables one, three;
  std::ostringstream log;
  ASSERT_TRUE(Generator(Small(1)).Run(one, log)) << log.str();
  ASSERT_TRUE(Generator(Small(3)).Run(three, log)) << log.str();
  EXPECT_EQ(Lines(one.level1), Lines(three.level1));
  EXPECT_EQ(Lines(one.level2), Lines(three.level2));
  EXPECT_EQ(Lines(one.daily), Lines(three.daily));
  // Equal tables could both be empty, so the sizes are checked too, before the comparisons below
  // draw on them.
  ASSERT_EQ(one.level1.size(), 5u);
  ASSERT_EQ(one.level2.size(), 4u);
  ASSERT_EQ(one.daily.size(), 2u);

  // The strong players' table takes the hardest deals of the pool.
  double easiestHard = 1e9, hardestNormal = 0;
  // The easiest deal of level2 is held against the hardest of the other two tables; equal
  // difficulty is allowed.
  for (const GradedDeal& d : one.level2) easiestHard = std::min(easiestHard, d.grade.Difficulty());
  for (const GradedDeal& d : one.level1) hardestNormal = std::max(hardestNormal, d.grade.Difficulty());
  for (const GradedDeal& d : one.daily) hardestNormal = std::max(hardestNormal, d.grade.Difficulty());
  EXPECT_GE(easiestHard, hardestNormal);

  // Every kept deal is distinct and won in both modes with replayable moves.
  std::set<std::string> seen;
  for (const auto* table : {&one.level1, &one.level2, &one.daily}) {
    for (const GradedDeal& d : *table) {
      // The set spans the three tables, so a deal kept in two of them fails here as well.
      EXPECT_TRUE(seen.insert(d.deal.ToLine()).second);
      for (int draw : {1, 3}) {
        SolverOptions o;
        o.draw = draw;
        o.maxStates = 200000;  // the default techniques spend positions differently from the generator's
        SolveResult r = Solver(o).Solve(d.deal);
        // Stops the test on any other verdict, as there would be no winning moves to replay.
        ASSERT_EQ(r.verdict, Verdict::won);
        EXPECT_TRUE(Replayer::Replay(d.deal, draw, r.moves).won);
      }
    }
  }
}

TEST(Generator, TooSmallAPoolFails) {
  GeneratorOptions o = Small(2);
  o.pool = 4;
  o.level2Lines = 5;  // more than the pool holds
  GeneratedTables t;
  std::ostringstream log;
  EXPECT_FALSE(Generator(o).Run(t, log));
  EXPECT_NE(log.str().find("pool too small"), std::string::npos);
}

}  // namespace
}  // namespace levelgen
