/*
 * Packs an analytics event into a Waiting record, then delivers it to the linked sink at once or
 * queues it for Set to replay, so both routes choose the sink method in Deliver.
 */
#include "game/foundation/GameAnalytics.h"

void GameAnalytics::Deliver(GameAnalytics& sink, const Waiting& event) {
  // Tested first because recommend events also set hasValue and would otherwise go out through
  // SendEvent.
  if (event.recommend) {
    sink.SendRecommendEvent(event.name, event.value);
  } else if (event.hasValue) {
    sink.SendEvent(event.name, event.value);
  } else {
    sink.SendFrameworkEvent(event.name);
  }
}

void GameAnalytics::Set(GameAnalytics* sink) {
  current_ = sink;
  if (!sink) return;
  std::vector<Waiting> waiting;
  // Emptying waiting_ before delivery keeps this loop unaffected by events sent from inside the
  // sink.
  waiting.swap(waiting_);
  for (const Waiting& event : waiting) Deliver(*sink, event);
}

void GameAnalytics::Send(const std::string& name, const std::string& value) {
  const Waiting event{name, value, true};
  if (current_) return Deliver(*current_, event);
  if (waiting_.size() < kMaxWaiting) waiting_.push_back(event);
}

void GameAnalytics::Send(const std::string& name) {
  const Waiting event{name, "", false};
  if (current_) return Deliver(*current_, event);
  if (waiting_.size() < kMaxWaiting) waiting_.push_back(event);
}

void GameAnalytics::SendRecommend(const std::string& name, const std::string& packageName) {
  const Waiting event{name, packageName, true, true};
  if (current_) return Deliver(*current_, event);
  if (waiting_.size() < kMaxWaiting) waiting_.push_back(event);
}
