/*
 * Keeps sound requests as lists in memory: Preload only adds the name to a set and never looks at
 * the path, and Play checks that set before it records.
 */
#include "engine/audio/FakeSoundPlayer.h"

#include <algorithm>

namespace engine {

bool FakeSoundPlayer::Preload(std::string_view name, std::string_view path) {
  preloaded_.emplace(name);
  return true;
}

void FakeSoundPlayer::Play(std::string_view name, float volume) {
  // Comes before the mute check, so an unknown name is recorded even while muted.
  if (!IsPreloaded(name)) {
    unknown_.emplace_back(name);
    return;
  }
  if (muted_) return;
  played_.push_back({std::string(name), std::clamp(volume, 0.0f, 1.0f)});
}

void FakeSoundPlayer::StopAll() { ++stopAllCount_; }

void FakeSoundPlayer::SetMuted(bool muted) {
  // Only the change from unmuted to muted counts as a stop; muting twice adds one.
  if (muted && !muted_) StopAll();
  muted_ = muted;
}

std::vector<std::string> FakeSoundPlayer::PlayedNames() const {
  std::vector<std::string> names;
  names.reserve(played_.size());
  for (const auto& p : played_) names.push_back(p.name);
  return names;
}

bool FakeSoundPlayer::IsPreloaded(std::string_view name) const { return preloaded_.find(name) != preloaded_.end(); }

void FakeSoundPlayer::ClearPlayed() {
  // Preloaded names, the mute state and the stop count survive, so plays can go on without another
  // Preload.
  played_.clear();
  unknown_.clear();
}

}  // namespace engine
