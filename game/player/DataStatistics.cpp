#include "game/player/DataStatistics.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "game/foundation/GameSaveData.h"
#include "game/foundation/RecordParseError.h"
#include "game/foundation/RecordStore.h"
#include "game/foundation/GameAnalytics.h"
#include "game/solitaire/Define.h"

namespace {

// The figures of one draw mode inside the record.
struct ModeFigures {
  int& playtimes;
  int& wintimes;
  double& winratio;
  int& bestmoves;
  int& besttimes;
  int& bestscore;
};

ModeFigures Mode(DataStatisticsSave& save, bool isDraw3Card) {
  if (isDraw3Card)
    return {save.Mode2playtimes, save.Mode2wintimes,  save.Mode2winratio,
            save.Mode2bestmoves, save.Mode2besttimes, save.Mode2bestscore};
  return {save.Mode1playtimes, save.Mode1wintimes,  save.Mode1winratio,
          save.Mode1bestmoves, save.Mode1besttimes, save.Mode1bestscore};
}

}  // namespace

double DataStatistics::Ratio(int wins, int played) {
  // The division is single precision on purpose: the stored ratios have always been made this
  // way, so 1/40 is 0.03 here (0.025000000373 in float) where a double division gives 0.02.
  const float quotient = static_cast<float>(wins) / static_cast<float>(played);
  // nearbyint rounds halves to even under the default rounding mode.
  return std::nearbyint(static_cast<double>(quotient) * 100.0) / 100.0;
}

void DataStatistics::Awake() {
  bool have = false;
  try {
    if (std::optional<DataStatisticsSave> stored = RecordStore::Load<DataStatisticsSave>(keyData)) {
      dataSave = *stored;
      have = true;
    }
  } catch (const RecordParseError& error) {
    // RecordStore has kept the damaged text under the ".corrupt" key.
    engine::Log::Error(std::string("InitData exception = ") + error.what());
  }
  if (!have) {
    dataSave = DataStatisticsSave{};
    Save();
  }

  bool saveLists = false;
  for (bool isDrawOne : {true, false}) {
    std::optional<std::vector<DataScoreSave>> stored = LoadScoreList(isDrawOne);
    if (!stored) saveLists = true;
    (isDrawOne ? dataScoreSaveOneList : dataScoreSaveThreeList) = stored.value_or(std::vector<DataScoreSave>{});
  }
  if (saveLists) SaveScore();
}

std::optional<std::vector<DataScoreSave>> DataStatistics::LoadScoreList(bool isDrawOne) {
  const char* key = DataScoreSave::KeyFor(isDrawOne);
  std::optional<std::vector<DataScoreSave>> list;
  try {
    list = RecordStore::Load<std::vector<DataScoreSave>>(key);
  } catch (const RecordParseError&) {
    // Kept aside and logged by RecordStore; the board starts empty rather than failing.
    return std::nullopt;
  }
  if (!list) return std::nullopt;
  // A list in the wrong order or too long (an edited record) would break the board's
  // insertion rule: put it back in shape, keeping the order of equal scores.
  const auto higherFirst = [](const DataScoreSave& a, const DataScoreSave& b) { return a.score > b.score; };
  if (!std::is_sorted(list->begin(), list->end(), higherFirst) || list->size() > DataScoreSave::MaxCount) {
    engine::Log::Warning(std::string("DataStatistics: best list ") + key + " out of order or longer than " +
                         std::to_string(DataScoreSave::MaxCount) + "; sorted and cut");
    std::stable_sort(list->begin(), list->end(), higherFirst);
    if (list->size() > DataScoreSave::MaxCount) list->resize(DataScoreSave::MaxCount);
  }
  return list;
}

void DataStatistics::UpdateRatios(bool isDraw3Card) {
  DataStatisticsSave& s = dataSave;
  // A count of 0 leaves its ratio as it was (0 after a reset).
  if (s.Allplaytimes != 0) s.Allwinratio = Ratio(s.Allwintimes, s.Allplaytimes);
  ModeFigures mode = Mode(s, isDraw3Card);
  if (mode.playtimes != 0) mode.winratio = Ratio(mode.wintimes, mode.playtimes);
}

void DataStatistics::SendFirstGames(const char* result) const {
  // The game just counted is the player's first, second or third.
  if (const char* name = Define::FirstGamesRecord(dataSave.playtimes - 1)) GameAnalytics::Send(name, result);
}

void DataStatistics::WinBattle(bool isDraw3Card, int score, int move, int time) {
  DataStatisticsSave& s = dataSave;
  ModeFigures mode = Mode(s, isDraw3Card);
  engine::SaturatingIncrement(mode.playtimes);
  engine::SaturatingIncrement(mode.wintimes);
  s.Allplaytimes = engine::SaturatingAdd(s.Mode1playtimes, s.Mode2playtimes);
  s.Allwintimes = engine::SaturatingAdd(s.Mode1wintimes, s.Mode2wintimes);
  engine::SaturatingIncrement(s.playtimes);
  engine::SaturatingIncrement(s.wintimes);
  UpdateRatios(isDraw3Card);
  mode.bestscore = std::max(mode.bestscore, score);
  s.Allbestscore = std::max(s.Mode1bestscore, s.Mode2bestscore);
  mode.bestmoves = std::min(mode.bestmoves, move);
  s.Allbestmoves = std::min(s.Mode1bestmoves, s.Mode2bestmoves);
  mode.besttimes = std::min(mode.besttimes, time);
  s.Allbesttimes = std::min(s.Mode1besttimes, s.Mode2besttimes);
  SendFirstGames("win");
  Save();
}

void DataStatistics::LoseBattle(bool isDraw3Card) {
  DataStatisticsSave& s = dataSave;
  engine::SaturatingIncrement(Mode(s, isDraw3Card).playtimes);
  s.Allplaytimes = engine::SaturatingAdd(s.Mode1playtimes, s.Mode2playtimes);
  engine::SaturatingIncrement(s.playtimes);
  UpdateRatios(isDraw3Card);
  SendFirstGames("lose");
  Save();
}

void DataStatistics::SetDataScoreSave(int year, int month, int day, int score, bool isdrawone) {
  std::vector<DataScoreSave>& list = isdrawone ? dataScoreSaveOneList : dataScoreSaveThreeList;
  // A full board takes a score only when it beats one of the seven.
  if (list.size() >= DataScoreSave::MaxCount &&
      std::none_of(list.begin(), list.end(), [score](const DataScoreSave& e) { return e.score < score; }))
    return;
  DataScoreSave::Insert(list, DataScoreSave{year, month, day, score});
  SaveScore();
}

void DataStatistics::ResetData() {
  const DataStatisticsSave fresh;
  DataStatisticsSave& s = dataSave;
  // Everything the statistics dialog shows; the lifetime counters drive the easy deals and
  // the fish unlocks and must not go back.
  s.Allplaytimes = fresh.Allplaytimes;
  s.Allwintimes = fresh.Allwintimes;
  s.Allwinratio = fresh.Allwinratio;
  s.Allbestmoves = fresh.Allbestmoves;
  s.Allbesttimes = fresh.Allbesttimes;
  s.Allbestscore = fresh.Allbestscore;
  s.Mode1playtimes = fresh.Mode1playtimes;
  s.Mode1wintimes = fresh.Mode1wintimes;
  s.Mode1winratio = fresh.Mode1winratio;
  s.Mode1bestmoves = fresh.Mode1bestmoves;
  s.Mode1besttimes = fresh.Mode1besttimes;
  s.Mode1bestscore = fresh.Mode1bestscore;
  s.Mode2playtimes = fresh.Mode2playtimes;
  s.Mode2wintimes = fresh.Mode2wintimes;
  s.Mode2winratio = fresh.Mode2winratio;
  s.Mode2bestmoves = fresh.Mode2bestmoves;
  s.Mode2besttimes = fresh.Mode2besttimes;
  s.Mode2bestscore = fresh.Mode2bestscore;
  Save();
}

void DataStatistics::ResetDataScoreSave() {
  dataScoreSaveOneList.clear();
  dataScoreSaveThreeList.clear();
  SaveScore();
}

void DataStatistics::SetRated() {
  dataSave.isRated = true;
  Save();
}

void DataStatistics::SetDaily() {
  engine::SaturatingIncrement(dataSave.dailyTimes);
  Save();
}

void DataStatistics::SetUndo() {
  engine::SaturatingIncrement(dataSave.undoTimes);
  Save();
}

void DataStatistics::SetHint() {
  engine::SaturatingIncrement(dataSave.hintsTimes);
  Save();
}

void DataStatistics::SetReplay() {
  engine::SaturatingIncrement(dataSave.replayTimes);
  Save();
}

void DataStatistics::Save() { GameSaveData::Save(keyData, dataSave); }

void DataStatistics::SaveScore() {
  DataScoreSave::SaveList(true, dataScoreSaveOneList);
  DataScoreSave::SaveList(false, dataScoreSaveThreeList);
}
