#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/SoundPlayer.h"
#include "game/foundation/Singleton.h"

// Plays the game's short sound effects by name (file name without extension). The effects are
// preloaded into the platform's sound player on the manager's first frame. Callers gate on the
// sound switch themselves (the root controller's PlayAudio).
class SoundManager : public Singleton<SoundManager> {
 public:
  // The player every sound manager plays through; set by the app and the test harness. Without
  // one, the manager logs and stays silent.
  static void SetPlayer(engine::SoundPlayer* player);
  static engine::SoundPlayer* Player();

  // Effect files under "Sound/", in preload order.
  std::vector<std::string> audioFileList;
  // Preloaded effects: name without extension -> resource path "Sound/" + file.
  std::map<std::string, std::string, std::less<>> cachedAudios;

  SoundManager();

  // Plays the named effect once; overlapping requests all sound. Unknown names play nothing.
  void PlaySound(const std::string& audioFileName);
  // Whether the name was preloaded.
  bool HasSound(const std::string& audioFileName) const;
  // The effects source switch: off silences what is playing and every later request.
  void SetEffectsEnabled(bool enabled);

 protected:
  // Preloads every file of audioFileList.
  void Start() override;

 private:
  static inline engine::SoundPlayer* player_ = nullptr;
  // A machine without audio would otherwise log every tap; the first silent request says it once.
  bool reportedSilence_ = false;
};
