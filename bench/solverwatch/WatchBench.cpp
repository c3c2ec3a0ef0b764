// The winnability watch on positions from real games: a casual greedy player (foundation moves
// first, then a run that turns up a face-down card, then the waste card onto the tableau, else a
// draw or a recycle; ties broken at random) plays 1,000 games over the level tables, and every
// 10th position of each game is checked with the watch's budget (1 s, 16 MiB, one thread).
// Prints the share decided, the verdicts, the median and 99th-percentile check time, and the
// largest position table.
//
//   bench_watch [--games N] [--every K] [--jobs J] [--seed S]
//
// Checks run J at a time (default 4), each on its own thread as the watch runs them; with more
// jobs than free cores the times grow.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "game/solitaire/SolverPosition.h"
#include "game/solitaire/WinnabilityWatch.h"
#include "tools/levelgen/Deal.h"
#include "tools/levelgen/DealRandom.h"

using levelgen::CertMove;
using levelgen::Position;
using levelgen::Verdict;

namespace {

std::vector<levelgen::Deal> ReadTable(const std::string& name) {
  std::ifstream in(std::string(SOLITAIRE_ASSETS_DIR) + "/Level/" + name);
  std::vector<levelgen::Deal> deals;
  std::string line, error;
  while (std::getline(in, line))
    if (auto deal = levelgen::Deal::Parse(line, error)) deals.push_back(*deal);
  return deals;
}

Position AsDealt(const levelgen::Deal& deal) {
  Position p;
  for (int i = 0; i < levelgen::kTableauPiles; ++i) {
    for (int k = 0; k <= i; ++k) p.tableau[i].push_back(static_cast<uint8_t>(deal.TableauCard(i, k)));
    p.faceDown[i] = static_cast<uint8_t>(i);
  }
  for (int k = levelgen::kCards - 1; k >= levelgen::kTableauCards; --k) p.talon.push_back(deal.cards[k]);
  return p;
}

bool TurnsUp(const Position& p, const CertMove& m) {
  if (!CardAnchor::IsPlaySlot(m.from)) return false;
  const int i = m.from - CardAnchor::PLAY_SLOT1_UC;
  return p.faceDown[i] > 0 && static_cast<int>(p.tableau[i].size()) - m.count == p.faceDown[i];
}

// One game of the casual player; every `every`-th position on the way is kept.
void PlayGreedy(const levelgen::Deal& deal, bool drawThree, levelgen::DealRandom& random, int every,
                std::vector<std::pair<Position, bool>>& out) {
  Position p = AsDealt(deal);
  int idleCycles = 0;  // recycles with no card move since the one before
  bool moved = false;
  for (int move = 1; move <= 1000 && idleCycles < 2; ++move) {
    std::vector<CertMove> foundation, turning, waste;
    for (const CertMove& m : solver_view::CardMoves(p)) {
      if (CardAnchor::IsWinSlot(m.to) && !CardAnchor::IsWinSlot(m.from))
        foundation.push_back(m);
      else if (CardAnchor::IsPlaySlot(m.to) && TurnsUp(p, m))
        turning.push_back(m);
      else if (m.from == CardAnchor::DRAW_SLOT_UC && CardAnchor::IsPlaySlot(m.to))
        waste.push_back(m);
    }
    const std::vector<CertMove>* pick = !foundation.empty() ? &foundation : !turning.empty() ? &turning : &waste;
    CertMove chosen;
    if (!pick->empty()) {
      chosen = (*pick)[random.Below(static_cast<uint32_t>(pick->size()))];
      moved = true;
    } else {
      const int stock = static_cast<int>(p.talon.size()) - p.wasteSize;
      if (stock > 0) {
        chosen = {CardAnchor::DECK_SLOT_UC, CardAnchor::DRAW_SLOT_UC, std::min(stock, drawThree ? 3 : 1)};
      } else if (p.wasteSize > 0) {
        chosen = {CardAnchor::DRAW_SLOT_UC, CardAnchor::DECK_SLOT_UC, p.wasteSize};
        idleCycles = moved ? 0 : idleCycles + 1;
        moved = false;
      } else {
        break;  // nothing left to play
      }
    }
    if (!solver_view::Play(p, chosen, drawThree)) break;
    bool won = true;
    for (uint8_t n : p.foundation) won = won && n == levelgen::kRanks;
    if (won) break;
    if (move % every == 0) out.emplace_back(p, drawThree);
  }
}

double Percentile(std::vector<double> values, double q) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, static_cast<size_t>(q * static_cast<double>(values.size())))];
}

}  // namespace

int main(int argc, char** argv) {
  int games = 1000, every = 10, jobs = 4;
  uint64_t seed = 1;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--games"))
      games = std::atoi(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--every"))
      every = std::max(1, std::atoi(argv[i + 1]));
    else if (!std::strcmp(argv[i], "--jobs"))
      jobs = std::max(1, std::atoi(argv[i + 1]));
    else if (!std::strcmp(argv[i], "--seed"))
      seed = std::strtoull(argv[i + 1], nullptr, 10);
  }
  // The games go round the four tables in turn, each game in the other draw mode than the last.
  const std::vector<std::vector<levelgen::Deal>> tables = {ReadTable("level1"), ReadTable("level2"),
                                                           ReadTable("DailyLevel"), ReadTable("levelEasy")};
  levelgen::DealRandom random(seed);
  std::vector<std::pair<Position, bool>> positions;
  for (int g = 0; g < games; ++g) {
    const auto& table = tables[g % tables.size()];
    if (table.empty()) continue;
    PlayGreedy(table[(g / tables.size()) % table.size()], g % 2 == 1, random, every, positions);
  }

  struct Outcome {
    Verdict verdict = Verdict::unknown;
    double seconds = 0;
    size_t tableBytes = 0;
  };
  std::vector<Outcome> outcomes(positions.size());
  std::atomic<size_t> next{0};
  std::vector<std::thread> workers;
  for (int j = 0; j < jobs; ++j)
    workers.emplace_back([&] {
      for (size_t i; (i = next.fetch_add(1)) < positions.size();) {
        WinnabilityWatch::Job job{positions[i].first, positions[i].second, WinnabilityWatch::CheckSeconds, 0};
        const auto start = std::chrono::steady_clock::now();
        const levelgen::SolveResult r = levelgen::Solver(WinnabilityWatch::OptionsFor(job)).Solve(job.position);
        outcomes[i] = {r.verdict, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                       r.tableBytes};
      }
    });
  for (std::thread& worker : workers) worker.join();

  size_t won = 0, lost = 0, unknown = 0, largest = 0;
  std::vector<double> times;
  for (const Outcome& o : outcomes) {
    won += o.verdict == Verdict::won;
    lost += o.verdict == Verdict::lost;
    unknown += o.verdict == Verdict::unknown;
    largest = std::max(largest, o.tableBytes);
    times.push_back(o.seconds);
  }
  const double n = static_cast<double>(std::max<size_t>(outcomes.size(), 1));
  std::printf("games %d, positions %zu (every %d moves), jobs %d\n", games, outcomes.size(), every, jobs);
  std::printf("won %.1f %%, lost %.1f %%, unknown %.1f %%: decided %.2f %%\n", 100.0 * won / n, 100.0 * lost / n,
              100.0 * unknown / n, 100.0 * (won + lost) / n);
  std::printf("check seconds: median %.4f, p90 %.4f, p99 %.4f, max %.3f; largest table %.1f MiB\n",
              Percentile(times, 0.5), Percentile(times, 0.9), Percentile(times, 0.99),
              times.empty() ? 0.0 : *std::max_element(times.begin(), times.end()),
              static_cast<double>(largest) / (1 << 20));
  return 0;
}
