/*
 * Plays effects through SDL_mixer, opening the device at construction and decoding each file only
 * when it is first played. Preload just records a readable path; Play wakes a resting device,
 * decodes if needed and takes a channel. While resting, open_ stays true although the device is
 * closed, so code that touches channels has to check resting_ as well.
 */
#include "engine/audio/SdlMixerSoundPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {

// A small buffer keeps the delay between a tap and its sound short. The effects are mono and
// nothing is panned, so a mono device halves the memory of the decoded chunks.
bool OpenDevice() { return Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 1, 1024) == 0; }

}  // namespace

SdlMixerSoundPlayer::SdlMixerSoundPlayer() {
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      Log::Warning(std::string("Sound: no audio device, effects are silent: ") + SDL_GetError());
      return;
    }
    // Set only when the subsystem was started here, so the destructor leaves one that was already
    // running alone.
    ownsAudioSubsystem_ = true;
  }
  Mix_Init(MIX_INIT_MP3);
  if (!OpenDevice()) {
    Log::Warning(std::string("Sound: cannot open audio, effects are silent: ") + Mix_GetError());
    return;
  }
  Mix_AllocateChannels(kChannels);
  open_ = true;
}

SdlMixerSoundPlayer::~SdlMixerSoundPlayer() {
  const bool deviceOpen = open_ && !resting_;
  if (deviceOpen) Mix_HaltChannel(-1);
  for (auto& [name, effect] : effects_)
    if (effect.chunk) Mix_FreeChunk(effect.chunk);
  if (deviceOpen) Mix_CloseAudio();
  if (open_ || !effects_.empty()) Mix_Quit();
  if (ownsAudioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerSoundPlayer::RestIfQuiet(uint32_t quietMs) {
  // The tick difference is unsigned, so it survives the counter wrapping: from 0xFFFFFFF0 to 0x10
  // gives 32 ms. Mix_Playing covers effects longer than quietMs, since the ticks mark a play's
  // start.
  if (!open_ || resting_ || Mix_Playing(-1) > 0 || SDL_GetTicks() - lastSoundTicks_ < quietMs) return;
  // An argument of -1 only reads the count. Closing the device drops the channels, so a pool that
  // Play has grown, say to 40, is remembered here for Wake.
  channels_ = Mix_AllocateChannels(-1);
  Mix_CloseAudio();
  resting_ = true;
}

bool SdlMixerSoundPlayer::Wake() {
  if (!resting_) return open_;
  resting_ = false;
  // The device opens as before, so the chunks decoded for it play unchanged.
  if (!OpenDevice()) {
    Log::Warning(std::string("Sound: cannot reopen audio, effects are silent: ") + Mix_GetError());
    // With open_ false, later plays return at once instead of retrying the device, and the
    // destructor skips closing it.
    open_ = false;
    return false;
  }
  Mix_AllocateChannels(channels_);
  return true;
}

bool SdlMixerSoundPlayer::Preload(std::string_view name, std::string_view path) {
  if (!open_) return false;
  const std::string file(path);
  SDL_RWops* readable = SDL_RWFromFile(file.c_str(), "rb");
  if (!readable) {
    Log::Warning("Sound: cannot load " + file + ": " + SDL_GetError());
    return false;
  }
  // Opening was only a test of readability, which needs no audio device and so also works during a
  // rest.
  SDL_RWclose(readable);
  auto it = effects_.find(name);
  if (it == effects_.end()) it = effects_.emplace(std::string(name), Effect{}).first;
  // Registering a name again replaces its file and clears an earlier decode failure; the old chunk
  // must be freed before its pointer is overwritten.
  if (it->second.chunk) Mix_FreeChunk(it->second.chunk);
  it->second = Effect{file, nullptr, false};
  return true;
}

Mix_Chunk* SdlMixerSoundPlayer::Decoded(Effect& effect) {
  if (!effect.chunk && !effect.failed) {
    effect.chunk = Mix_LoadWAV(effect.path.c_str());
    effect.failed = !effect.chunk;
    if (effect.failed) Log::Warning("Sound: cannot load " + effect.path + ": " + Mix_GetError());
  }
  return effect.chunk;
}

void SdlMixerSoundPlayer::Play(std::string_view name, float volume) {
  if (!open_ || muted_) return;
  auto it = effects_.find(name);
  // A failed effect is turned away before Wake, so it cannot reopen the device for nothing. Wake
  // must precede decoding, because Mix_LoadWAV converts to the open device's format.
  if (it == effects_.end() || it->second.failed || !Wake()) return;
  Mix_Chunk* chunk = Decoded(it->second);
  if (!chunk) return;
  lastSoundTicks_ = SDL_GetTicks();
  int channel = Mix_PlayChannel(-1, chunk, 0);
  if (channel < 0) {
    // All channels busy: grow the pool rather than cut an effect that is playing.
    int count = Mix_AllocateChannels(-1);
    Mix_AllocateChannels(count + 8);
    channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel < 0) return;
  }
  // The channel is known only once the play has started, and its volume may be left from an
  // earlier effect, so it is set every time. A volume of 0.5 becomes 64 of 128.
  Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

size_t SdlMixerSoundPlayer::decodedEffects() const {
  return size_t(std::count_if(effects_.begin(), effects_.end(), [](const auto& e) { return e.second.chunk; }));
}

void SdlMixerSoundPlayer::StopAll() {
  if (open_ && !resting_) Mix_HaltChannel(-1);
}

void SdlMixerSoundPlayer::SetMuted(bool muted) {
  if (muted && !muted_) StopAll();
  muted_ = muted;
}

}  // namespace engine
