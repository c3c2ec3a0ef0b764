/*
 * Follows the game as a path of positions, one entry per depth, each with its verdict and, when
 * won, its winning line. Observe keeps an entry, derives one from its predecessor, or starts a
 * check whose answer comes back through OnReport. Either way a settled answer reaches Decided,
 * which may list and check the card moves and then fires onVerdict. The tag of a report tells
 * whether it belongs to the position or to one of moves_.
 */
#include "game/solitaire/TableWatch.h"

#include "game/solitaire/SolverPosition.h"

using levelgen::CertMove;
using levelgen::Position;
using levelgen::Verdict;

namespace {

// The tag of the current position's own check; a move's check has its index + 1.
constexpr int kPositionTag = 0;

}  // namespace

TableWatch::TableWatch(WinnabilityWatch::Deliver deliver)
    : watch_([this](const WinnabilityWatch::Report& report) { OnReport(report); }, std::move(deliver)) {}

void TableWatch::Observe(const klondike::Table& table, int depth, bool drawThree) {
  if (depth < 0) return;
  const Position position = solver_view::PositionOf(table);
  // Verdicts hold only for one draw mode, so a change of mode, like a stop, begins a new path.
  const bool sameDeal = !stopped_ && drawThree == drawThree_;
  stopped_ = false;
  drawThree_ = drawThree;
  // Leaving here keeps a check that is still running for this position, and moves_ with it.
  if (sameDeal && depth == depth_ && depth < static_cast<int>(path_.size()) && path_[depth].position == position)
    return;  // nothing changed
  const bool known = sameDeal && depth < static_cast<int>(path_.size()) && path_[depth].position == position &&
                     path_[depth].verdict != Verdict::unknown;
  if (!sameDeal) path_.clear();
  if (known) {
    // After an undo from depth 5 to a decided depth 3, entries 4 and 5 are cut off and the verdict
    // at 3 is reused without a check.
    path_.resize(depth + 1);
  } else {
    // Depths the history skipped (a restored game) hold no position.
    path_.resize(depth);
    // Derive reads the path's last entry and moves_, so it must run after the path is cut to the
    // previous depth and before moves_ is cleared.
    Known derived = Derive(position);
    path_.push_back(std::move(derived));
  }
  depth_ = depth;
  moves_.clear();
  if (path_.back().verdict == Verdict::unknown) {
    watch_.Restart({{position, drawThree_, WinnabilityWatch::CheckSeconds, kPositionTag}});
    return;
  }
  watch_.Cancel();
  Decided();
}

void TableWatch::Stop() {
  stopped_ = true;
  path_.clear();
  moves_.clear();
  depth_ = -1;
  watch_.Cancel();
}

void TableWatch::SetCheckMoves(bool on) {
  if (on == checkMoves_) return;
  checkMoves_ = on;
  // A position decided while the option was off gets its move checks now. A filled moves_ means
  // they were already listed, so turning the option off and on does not queue them twice.
  if (on && !stopped_ && Current() == Verdict::won && moves_.empty()) CheckMoves();
}

Verdict TableWatch::Current() const {
  return stopped_ || depth_ < 0 || depth_ >= static_cast<int>(path_.size()) ? Verdict::unknown : path_[depth_].verdict;
}

const std::vector<CertMove>* TableWatch::Line() const {
  // The pointer leads into path_, so it must not be kept across Observe, Stop or a new report.
  return Current() == Verdict::won ? &path_[depth_].line : nullptr;
}

int TableWatch::LastWinnable(int floor) const {
  // With depths 0 and 2 won and the game at 4, floor 0 gives 2 and floor 3 gives -1.
  for (int d = std::min(depth_, static_cast<int>(path_.size()) - 1); d >= floor && d >= 0; --d)
    if (path_[d].verdict == Verdict::won) return d;
  return -1;
}

Verdict TableWatch::After(const CertMove& move) const {
  // The line comes first because its own move gets no check, so its entry in moves_ stays unknown.
  if (const std::vector<CertMove>* line = Line(); line && !line->empty() && line->front() == move) return Verdict::won;
  for (const MoveOutcome& outcome : moves_)
    if (outcome.move == move) return outcome.after.verdict;
  return Verdict::unknown;
}

TableWatch::Known TableWatch::Derive(const Position& position) const {
  Known known{position, Verdict::unknown, {}};
  if (path_.empty()) return known;
  const Known& before = path_.back();
  // An undecided predecessor has neither a line nor a proven loss to pass on.
  if (before.verdict == Verdict::unknown) return known;
  // The move that led here was a move of the line: the rest of the line wins from here.
  if (before.verdict == Verdict::won && !before.line.empty()) {
    Position next = before.position;
    // Comparing whole positions makes sure the player really made the line's move; a line of 10
    // moves then leaves 9.
    if (solver_view::Play(next, before.line.front(), drawThree_) && next == position) {
      known.verdict = Verdict::won;
      known.line.assign(before.line.begin() + 1, before.line.end());
      return known;
    }
  }
  for (const MoveOutcome& outcome : moves_)
    if (outcome.after.position == position && outcome.after.verdict != Verdict::unknown) return outcome.after;
  // Everything reachable from a lost position is lost (the wand's move is no move of the rules).
  if (before.verdict == Verdict::lost && solver_view::OneMoveApart(before.position, position, drawThree_))
    known.verdict = Verdict::lost;
  return known;
}

void TableWatch::OnReport(const WinnabilityWatch::Report& report) {
  // A report can arrive when no observed position is there to receive it.
  if (stopped_ || depth_ < 0 || depth_ >= static_cast<int>(path_.size())) return;
  if (report.tag == kPositionTag) {
    Known& current = path_[depth_];
    current.verdict = report.result.verdict;
    current.line = report.result.moves;
    Decided();
    return;
  }
  // Tags of moves start at 1, as 0 stands for the position: tag 3 fills moves_[2].
  const size_t index = static_cast<size_t>(report.tag - 1);
  if (index < moves_.size()) {
    moves_[index].after.verdict = report.result.verdict;
    moves_[index].after.line = report.result.moves;
  }
}

void TableWatch::Decided() {
  // The moves are listed before the event fires, so listeners already find their entries.
  if (checkMoves_ && Current() == Verdict::won) CheckMoves();
  onVerdict.Invoke(Current());
}

void TableWatch::CheckMoves() {
  const Known& current = path_[depth_];
  moves_.clear();
  std::vector<WinnabilityWatch::Job> jobs;
  for (const CertMove& move : solver_view::CardMoves(current.position)) {
    Position next = current.position;
    if (!solver_view::Play(next, move, drawThree_)) continue;
    moves_.push_back({move, Known{next, Verdict::unknown, {}}});
    // The line's own move is known to win; the others are checked in the order found.
    if (!current.line.empty() && current.line.front() == move) continue;
    // The size after the push is the index plus one. The skipped line move still takes its place
    // in moves_, so tags and indices stay in step.
    jobs.push_back({next, drawThree_, MoveCheckSeconds, static_cast<int>(moves_.size())});
  }
  watch_.Add(watch_.Generation(), std::move(jobs));
}
