#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "engine/audio/SoundPlayer.h"

struct Mix_Chunk;

namespace engine {

// SDL2_mixer effects: each file is decoded into a chunk on its first play and kept, so effects a
// session never plays (a win's fanfares on a fresh table) hold no memory; a short effect decodes
// in well under a millisecond. Each play takes a free channel of a wide pool, so overlapping
// effects never cut one another.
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
  // The next Play opens it again, with the chunks as they were.
  void RestIfQuiet(uint32_t quietMs);
  bool resting() const { return resting_; }
  // Effects decoded so far.
  size_t decodedEffects() const;

 private:
  struct Effect {
    std::string path;
    Mix_Chunk* chunk = nullptr;  // null until the first play
    bool failed = false;         // the file would not decode (said once); plays nothing
  };

  // Opens the device after a rest; false (and the player goes silent) when it cannot.
  bool Wake();
  // The effect's chunk, decoded now if it is not yet; null when it cannot be.
  static Mix_Chunk* Decoded(Effect& effect);

  std::map<std::string, Effect, std::less<>> effects_;
  bool open_ = false;
  bool ownsAudioSubsystem_ = false;
  bool muted_ = false;
  bool resting_ = false;         // open_, but the device is closed until the next sound
  uint32_t lastSoundTicks_ = 0;  // SDL ticks of the last Play
  int channels_ = kChannels;
};

}  // namespace engine
