#pragma once

#include <string>
#include <string_view>

namespace engine {

// Short sound effects, registered by name and played on demand. Several effects may sound at
// once and a new one never cuts one that is playing.
class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;
  // Takes the file at path (MP3 or WAV) under name; a player may decode it now or on its first
  // play. False (and a log line) when the file cannot be read.
  virtual bool Preload(std::string_view name, std::string_view path) = 0;
  // Plays a preloaded effect once at volume in [0, 1]; an unknown name plays nothing.
  virtual void Play(std::string_view name, float volume = 1.0f) = 0;
  // Silences every effect that is playing.
  virtual void StopAll() = 0;
  // While muted, Play does nothing; effects already playing are stopped.
  virtual void SetMuted(bool muted) = 0;
  virtual bool Muted() const = 0;
};

}  // namespace engine
