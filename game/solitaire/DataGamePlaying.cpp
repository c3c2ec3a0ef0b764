/*
 * Holds the game in progress in memory and writes the whole record after each setter, so the
 * stored text follows the fields.
 */
#include "game/solitaire/DataGamePlaying.h"

#include "game/foundation/GameSaveData.h"
#include "game/foundation/RecordStore.h"

void DataGamePlaying::Awake() {
  dataGamePlayingSave = RecordStore::LoadOrDefault<DataGamePlayingSave>(DataGamePlayingSaveName);
  Save();
}

void DataGamePlaying::Save() {
  RecordStore::SaveText(DataGamePlayingSaveName, RecordJson::ToText(dataGamePlayingSave));
}

void DataGamePlaying::SetSavedCardList(std::vector<std::vector<int>> cardListuc,
                                       std::vector<std::vector<bool>> cardListFlip, std::vector<int> other,
                                       bool isThree, Define::GameMode gamemode) {
  dataGamePlayingSave.savedCardListUC = std::move(cardListuc);
  dataGamePlayingSave.savedCardFlip = std::move(cardListFlip);
  dataGamePlayingSave.otherStatus = std::move(other);
  dataGamePlayingSave.isDraw3Card = isThree;
  dataGamePlayingSave.gameMode = gamemode;
  Save();
}

void DataGamePlaying::ClearSavedCardList() {
  // An empty pile list is what HasSavedGame reads as no game. Draw mode and game mode stay as they
  // were.
  dataGamePlayingSave.savedCardListUC.clear();
  dataGamePlayingSave.savedCardFlip.clear();
  dataGamePlayingSave.otherStatus.clear();
  Save();
}

void DataGamePlaying::SetLastGameIndex(int chapter, int level, int beginline) {
  // A chapter level counts from its window's start, which changes between runs, so the begin line
  // has to be stored with it.
  dataGamePlayingSave.LastChapter = chapter;
  dataGamePlayingSave.LastLevel = level;
  dataGamePlayingSave.LastBeginLine = beginline;
  Save();
}
