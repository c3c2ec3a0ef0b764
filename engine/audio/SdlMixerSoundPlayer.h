#pragma once

#include <cstdint>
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

  // Closes the audio device once nothing has played for quietMs: an open device keeps a mixing
  // thread waking every few milliseconds even in silence, which an idle table should not pay.
  // The next Play or Preload opens it again, with the chunks as they were.
  void RestIfQuiet(uint32_t quietMs);
  bool resting() const { return resting_; }

 private:
  // Opens the device after a rest; false (and the player goes silent) when it cannot.
  bool Wake();

  std::map<std::string, Mix_Chunk*, std::less<>> chunks_;
  bool open_ = false;
  bool ownsAudioSubsystem_ = false;
  bool muted_ = false;
  bool resting_ = false;         // open_, but the device is closed until the next sound
  uint32_t lastSoundTicks_ = 0;  // SDL ticks of the last Play
  int channels_ = kChannels;
};

}  // namespace engine
