#pragma once

#include <map>
#include <string>

#include "engine/audio/SoundPlayer.h"

struct Mix_Chunk;

namespace engine {

// SDL2_mixer effects: every file is decoded once into a chunk at Preload, and each play takes a
// free channel of a wide pool, so overlapping effects never cut one another.
class SdlMixerSoundPlayer : public SoundPlayer {
 public:
  static constexpr int kChannels = 32;

  SdlMixerSoundPlayer();
  ~SdlMixerSoundPlayer() override;
  SdlMixerSoundPlayer(const SdlMixerSoundPlayer&) = delete;
  SdlMixerSoundPlayer& operator=(const SdlMixerSoundPlayer&) = delete;

  // Whether the audio device opened; when not, every call is a quiet no-op.
  bool Available() const { return open_; }

  bool Preload(std::string_view name, std::string_view path) override;
  void Play(std::string_view name, float volume = 1.0f) override;
  void StopAll() override;
  void SetMuted(bool muted) override;
  bool Muted() const override { return muted_; }

 private:
  std::map<std::string, Mix_Chunk*, std::less<>> chunks_;
  bool open_ = false;
  bool ownsAudioSubsystem_ = false;
  bool muted_ = false;
};

}  // namespace engine
