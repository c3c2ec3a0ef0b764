#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Float frame times summed in double land a hair below a round target (60 x 1/60 s); a
// target that close counts as reached.
constexpr double kTimeEpsilon = 1e-6;

void DestroyFrames(RoutineRecord& record) {
  // Moving out first makes a re-entrant Stop from a destructor inside the frame a no-op.
  Routine dead = std::move(record.root);
  record.current = {};
}

}  // namespace

RoutineScheduler::~RoutineScheduler() {
  // Destroying a frame may start or stop other routines; loop until nothing is left.
  while (!records_.empty()) {
    auto records = std::move(records_);
    records_.clear();
    for (auto& record : records) {
      record->finished = true;
      record->running = false;
      DestroyFrames(*record);
    }
  }
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
  if (!routine.Valid()) return {};
  auto record = std::make_shared<RoutineRecord>();
  record->root = std::move(routine);
  record->current = record->root.handle();
  record->owner = owner;
  if (owner) record->ownerLife = owner->life();
  record->time = &time_;
  record->root.handle().promise().record = record.get();
  records_.push_back(record);
  Resume(record);
  if (passDepth_ == 0) Compact();
  return RoutineHandle(record);
}

void RoutineScheduler::Stop(RoutineRecord& record) {
  record.finished = true;
  if (!record.running) DestroyFrames(record);
}

void RoutineScheduler::StopAll(const Component* owner) {
  if (!owner) return;
  for (size_t i = 0; i < records_.size(); ++i) {
    auto record = records_[i];
    if (record->owner == owner && !record->finished) Stop(*record);
  }
  if (passDepth_ == 0) Compact();
}

void RoutineScheduler::StopAll() {
  for (size_t i = 0; i < records_.size(); ++i) {
    auto record = records_[i];
    if (!record->finished) Stop(*record);
  }
  if (passDepth_ == 0) Compact();
}

void RoutineScheduler::ResumeFixedStep() { ResumeWaiting(RoutineWait::FixedStep); }
void RoutineScheduler::ResumeFrame() { ResumeWaiting(RoutineWait::NextFrame); }
void RoutineScheduler::ResumeEndOfFrame() { ResumeWaiting(RoutineWait::EndOfFrame); }

bool RoutineScheduler::Due(const RoutineRecord& r, RoutineWait phase) const {
  if (r.finished || r.paused || r.running) return false;
  switch (phase) {
    case RoutineWait::FixedStep:
      return r.wait == RoutineWait::FixedStep && r.fixedStep < time_.fixedStepCount;
    case RoutineWait::EndOfFrame:
      return r.wait == RoutineWait::EndOfFrame;
    default:
      break;
  }
  // The frame phase: never in the frame the wait began.
  if (r.frame >= time_.frameCount) return false;
  switch (r.wait) {
    case RoutineWait::NextFrame:
      return true;
    case RoutineWait::Seconds:
      return time_.timeAsDouble + kTimeEpsilon >= r.until;
    case RoutineWait::RealSeconds:
      return time_.realtimeAsDouble + kTimeEpsilon >= r.until;
    case RoutineWait::Until:
      return !r.predicate || r.predicate();
    default:
      return false;
  }
}

void RoutineScheduler::ResumeWaiting(RoutineWait phase) {
  ++passDepth_;
  // Only routines that existed when the pass began; ones started during it wait for the next.
  const size_t count = records_.size();
  for (size_t i = 0; i < count; ++i) {
    std::shared_ptr<RoutineRecord> record = records_[i];
    if (record->ownerLife && !record->ownerLife->alive) {
      Stop(*record);
      continue;
    }
    if (Due(*record, phase)) Resume(record);
  }
  --passDepth_;
  if (passDepth_ == 0) Compact();
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineRecord>& record) {
  if (record->finished || !record->current) return;
  record->wait = RoutineWait::None;
  record->predicate = nullptr;
  record->running = true;
  ++passDepth_;
  record->current.resume();
  --passDepth_;
  record->running = false;
  if (record->finished) DestroyFrames(*record);
}

void RoutineScheduler::Compact() {
  // Destroying a frame may start routines (push_back), so it happens before the erase.
  for (size_t i = 0; i < records_.size(); ++i) {
    std::shared_ptr<RoutineRecord> r = records_[i];
    if (r->finished && !r->running && r->root.Valid()) DestroyFrames(*r);
  }
  std::erase_if(records_, [](const std::shared_ptr<RoutineRecord>& r) { return r->finished && !r->running; });
}

double RoutineScheduler::SecondsUntilDue() const {
  double soonest = std::numeric_limits<double>::infinity();
  for (const auto& r : records_) {
    if (r->finished || r->paused) continue;
    switch (r->wait) {
      case RoutineWait::Seconds:
        if (time_.timeScale > 0) soonest = std::min(soonest, (r->until - time_.timeAsDouble) / time_.timeScale);
        break;
      case RoutineWait::RealSeconds:
        soonest = std::min(soonest, r->until - time_.realtimeAsDouble);
        break;
      default:
        return 0;
    }
  }
  return std::max(soonest, 0.0);
}

size_t RoutineScheduler::RunningCount() const {
  return static_cast<size_t>(
      std::count_if(records_.begin(), records_.end(), [](const auto& r) { return !r->finished; }));
}

}  // namespace engine
