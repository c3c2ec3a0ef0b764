#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/audio/SoundPlayer.h"

namespace engine {

// Records what was preloaded and played, for tests. Plays nothing.
class FakeSoundPlayer : public SoundPlayer {
 public:
  struct Played {
    std::string name;
    float volume = 1;
  };

  bool Preload(std::string_view name, std::string_view path) override;
  // Records the play when the name was preloaded and the player is not muted.
  void Play(std::string_view name, float volume = 1.0f) override;
  void StopAll() override;
  void SetMuted(bool muted) override;
  bool Muted() const override { return muted_; }

  // Every play that would have sounded, in order.
  const std::vector<Played>& played() const { return played_; }
  // Names of the plays that would have sounded, in order.
  std::vector<std::string> PlayedNames() const;
  // Plays asked for names that were never preloaded (they stay silent).
  const std::vector<std::string>& unknown() const { return unknown_; }
  bool IsPreloaded(std::string_view name) const;
  int stopAllCount() const { return stopAllCount_; }
  void ClearPlayed();

 private:
  std::set<std::string, std::less<>> preloaded_;
  std::vector<Played> played_;
  std::vector<std::string> unknown_;
  bool muted_ = false;
  int stopAllCount_ = 0;
};

}  // namespace engine
