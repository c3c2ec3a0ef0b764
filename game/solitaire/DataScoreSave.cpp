/*
 * Reads, writes and extends the best-score lists. Insert changes only the caller's list, so
 * SaveList must follow.
 */
#include "game/solitaire/DataScoreSave.h"

#include <algorithm>
#include <optional>

#include "game/foundation/GameSaveData.h"
#include "game/foundation/RecordStore.h"

std::vector<DataScoreSave> DataScoreSave::LoadList(bool isDrawOne) {
  return RecordStore::LoadOrDefault<std::vector<DataScoreSave>>(KeyFor(isDrawOne));
}

void DataScoreSave::SaveList(bool isDrawOne, const std::vector<DataScoreSave>& list) {
  GameSaveData::Save(KeyFor(isDrawOne), list);
}

void DataScoreSave::Insert(std::vector<DataScoreSave>& list, const DataScoreSave& entry) {
  // upper_bound on "higher score first" lands after every entry of the same score.
  auto at = std::upper_bound(list.begin(), list.end(), entry,
                             [](const DataScoreSave& a, const DataScoreSave& b) { return a.score > b.score; });
  // Into 90, 70, 70 a new 70 goes fourth. In a full list, a score equal to the last lands at index
  // 7 and is cut off.
  list.insert(at, entry);
  if (list.size() > MaxCount) list.resize(MaxCount);
}
