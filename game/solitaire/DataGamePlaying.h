#pragma once

#include <vector>

#include "game/foundation/Singleton.h"
#include "game/solitaire/DataGamePlayingSave.h"

// Holder of the game-in-progress record; every setter writes the whole record.
class DataGamePlaying : public Singleton<DataGamePlaying> {
 public:
  static constexpr const char* DataGamePlayingSaveName = "DataGamePlayingSave";

  DataGamePlayingSave dataGamePlayingSave;

  // Writes the record.
  void Save();
  DataGamePlayingSave& GetDataGamePlayingSave() { return dataGamePlayingSave; }
  // Replaces the saved table, counters, draw mode and game mode, then saves.
  void SetSavedCardList(std::vector<std::vector<int>> cardListuc, std::vector<std::vector<bool>> cardListFlip,
                        std::vector<int> other, bool isThree, Define::GameMode gamemode);
  // Forgets the saved table and counters (keeps the last line's position), then saves.
  void ClearSavedCardList();
  // Remembers where the last dealt line came from, then saves.
  void SetLastGameIndex(int chapter, int level, int beginline);
  // Whether a game in progress is stored.
  bool HasSavedGame() const { return !dataGamePlayingSave.savedCardListUC.empty(); }

 protected:
  // Loads the record (defaults when missing or damaged) and writes it back at once.
  void Awake() override;
};
