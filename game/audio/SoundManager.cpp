/*
 * Loads a fixed list of short effects into a shared sound player and plays them by name. The
 * static player_ has to be set before Start, which preloads the files and notes each success in
 * cachedAudios. PlaySound accepts just those names, so a file that failed to load is treated as
 * unknown.
 */
#include "game/audio/SoundManager.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace {

// Cuts at the last dot, so "se_win.wav" becomes "se_win"; a name without a dot is kept whole.
std::string WithoutExtension(const std::string& file) {
  const size_t dot = file.rfind('.');
  return dot == std::string::npos ? file : file.substr(0, dot);
}

}  // namespace

void SoundManager::SetPlayer(engine::SoundPlayer* player) { player_ = player; }

engine::SoundPlayer* SoundManager::Player() { return player_; }

SoundManager::SoundManager()
    : audioFileList{"g_getchest.mp3",  "g_getday.wav",     "g_victory.wav",       "g_victory2.wav",
                    "se_btnclick.wav", "se_drawcard1.wav", "se_drawcard3.wav",    "se_errowcard.wav",
                    "se_newdeal.wav",  "se_placecard.wav", "se_placewincard.wav", "se_resetdeckcard.wav",
                    "se_win.wav",      "ui_getgift.mp3",   "ui_loading_out.wav"} {}

void SoundManager::Start() {
  // Emptied first, so that a repeated Start leaves no names from an earlier run.
  cachedAudios.clear();
  if (!player_) {
    engine::Log::Warning("SoundManager: no sound player set; sound effects stay silent");
    return;
  }
  for (const std::string& file : audioFileList) {
    const std::string path = "Sound/" + file;
    const std::string name = WithoutExtension(file);
    if (player_->Preload(name, engine::Resources::StreamingAssetPath(path))) {
      cachedAudios[name] = path;
    } else {
      engine::Log::Error("SoundManager: could not load " + path);
    }
  }
}

bool SoundManager::HasSound(const std::string& audioFileName) const {
  return cachedAudios.find(audioFileName) != cachedAudios.end();
}

void SoundManager::PlaySound(const std::string& audioFileName) {
  if (!player_) {
    if (!reportedSilence_) {
      engine::Log::Warning("SoundManager: no sound player set; " + audioFileName +
                           " not played (later effects are not reported)");
      reportedSilence_ = true;
    }
    return;
  }
  if (!HasSound(audioFileName)) {
    engine::Log::Warning("SoundManager: unknown sound effect " + audioFileName);
    return;
  }
  player_->Play(audioFileName, 1.0f);
}

void SoundManager::SetEffectsEnabled(bool enabled) {
  if (!player_) {
    engine::Log::Warning("SoundManager: no sound player set; effects switch ignored");
    return;
  }
  // The player takes a mute flag, hence the inversion. It alone holds the state; no copy is kept
  // here.
  player_->SetMuted(!enabled);
}
