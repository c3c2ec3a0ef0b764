/*
 * Keeps the daily challenge's months, results and selected day in save_ and stores them through
 * GameSaveData. Init loads or creates the record and must come first, as UnlockDay and
 * CheckAndAddMonth take monthList.back() and need at least one month there. Those two then bring
 * the record up to today's date. A win goes through RecordDailyWin, which uses the day chosen with
 * SetDaySelect.
 */
#include "game/daily/DataGameDaily.h"

#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/services/Services.h"
#include "game/foundation/GameSaveData.h"
#include "game/foundation/RecordParseError.h"
#include "game/foundation/RecordStore.h"

engine::DateTime DataGameDaily::Today() {
  if (const engine::Clock* clock = engine::Services::Current().clock) return clock->Now();
  engine::Log::Warning("DataGameDaily: no clock service installed; using " + std::to_string(engine::DateTime{}.year) +
                       "-01-01 as today");
  return engine::DateTime{};
}

// A stored record is taken as it is, without moving it on to today. A missing or damaged one
// leaves stored empty and a new record is built, so a parse error starts the daily progress afresh
// instead of ending the call.
void DataGameDaily::Init() {
  std::optional<DataGameDailySave> stored;
  try {
    stored = RecordStore::Load<DataGameDailySave>(DataGameDailySaveName);
  } catch (const RecordParseError&) {
    // The record store has kept the damaged text aside and said so.
  }
  if (stored) {
    save_ = std::move(*stored);
    return;
  }
  const engine::DateTime today = Today();
  save_ = DataGameDailySave(today.year, today.month);
  // The two months before this one are over; this one is open up to today.
  for (size_t i = 0; i + 1 < save_.monthList.size(); ++i) save_.monthList[i].UnlockAll();
  save_.monthList.back().UnlockThrough(today.day);
  Save();
}

void DataGameDaily::Save() { GameSaveData::Save(DataGameDailySaveName, save_); }

// The pointer leads into save_.monthList, so don't hold it across Init or CheckAndAddMonth, which
// can replace or move the entries.
const DataMonthState* DataGameDaily::FindMonth(int year, int month) const {
  const int key = DataMonthState::MonthId(year, month);
  for (const DataMonthState& state : save_.monthList)
    if (state.monthId == key) return &state;
  engine::Log::Warning("Error in SetDayState, wrong monthid " + std::to_string(key));
  return nullptr;
}

DataMonthState* DataGameDaily::FindMonth(int year, int month) {
  return const_cast<DataMonthState*>(static_cast<const DataGameDaily*>(this)->FindMonth(year, month));
}

const DataMonthState* DataGameDaily::GetOneMonthSave(int year, int month) const { return FindMonth(year, month); }

const DataDayState* DataGameDaily::GetOneDaySave(int year, int month, int day) const {
  const DataMonthState* state = FindMonth(year, month);
  if (!state) return nullptr;
  if (day < 1 || day > static_cast<int>(state->dayList.size())) {
    engine::Log::Warning("DataGameDaily: month " + std::to_string(state->monthId) + " has no day " +
                         std::to_string(day));
    return nullptr;
  }
  return &state->dayList[day - 1];
}

void DataGameDaily::UnlockDay() {
  const engine::DateTime today = Today();
  DataMonthState& last = save_.monthList.back();
  // Only today's month has days still to come; a month after today's (the clock was set back)
  // keeps what it has.
  if (last.monthId == DataMonthState::MonthId(today.year, today.month)) last.UnlockThrough(today.day);
  Save();
}

void DataGameDaily::CheckAndAddMonth() {
  const engine::DateTime today = Today();
  const int current = DataMonthState::MonthId(today.year, today.month);
  const int last = save_.monthList.back().monthId;
  // A last month equal to or later than today's adds nothing; opening a new day within the month
  // is UnlockDay's work.
  if (last < current) {
    save_.monthList.back().UnlockAll();
    // Months without play are filled in too: with March stored last and today 10 May, March and
    // April open fully and May opens up to the 10th. This needs ids that rise by 1 from month to
    // month, also from December to January.
    for (int id = last + 1; id <= current; ++id) {
      DataMonthState& added = save_.monthList.emplace_back(DataMonthState::YearOfId(id), DataMonthState::MonthOfId(id));
      if (id < current) {
        added.UnlockAll();
      } else {
        added.UnlockThrough(today.day);
      }
    }
  }
  Save();
}

void DataGameDaily::FinishOneDailyChallenge(int year, int month, int day, Define::DayState daystate, int metalstate,
                                            int score) {
  if (DataMonthState* state = FindMonth(year, month)) {
    if (day >= 1 && day <= static_cast<int>(state->dayList.size())) {
      DataDayState& entry = state->dayList[day - 1];
      // A result never takes a finished day back.
      const Define::DayState kept = entry.IsFinished() ? Define::DayState::isFinish : daystate;
      // A day finished with medal 3 and score 900 keeps all of that after a replay with medal 1
      // and score 500.
      entry.SetDayState(kept, metalstate, score);
    } else {
      engine::Log::Warning("DataGameDaily.FinishOneDailyChallenge: month " + std::to_string(state->monthId) +
                           " has no day " + std::to_string(day));
    }
  }
  Save();
}

void DataGameDaily::GetOneMonthReward(int year, int month, int /*day*/) {
  if (DataMonthState* state = FindMonth(year, month)) state->hasGetReward = true;
  Save();
}

void DataGameDaily::SetDaySelect(int year, int month, int day) {
  save_.selectYear = year;
  save_.selectMonth = month;
  save_.selectDay = day;
  Save();
}

DataGameDaily::DailyWin DataGameDaily::RecordDailyWin(int score) {
  const int year = save_.selectYear, month = save_.selectMonth, day = save_.selectDay;
  DailyWin win;
  const DataDayState* before = GetOneDaySave(year, month, day);
  // before points at the entry that FinishOneDailyChallenge changes, so this test must come ahead
  // of that call; afterwards the day would already read as finished.
  win.firstFinish = before && !before->IsFinished();
  FinishOneDailyChallenge(year, month, day, Define::DayState::isFinish, DataDayState::MaxMetal, score);
  if (const DataMonthState* state = FindMonth(year, month)) {
    engine::Log::Info("Daily finish count " + std::to_string(state->FinishDaysCount()));
    // The offer repeats with each win in a complete month until GetOneMonthReward sets
    // hasGetReward.
    win.offerChest = state->IsComplete() && !state->hasGetReward;
  }
  return win;
}

bool DataGameDaily::IsTodayFinished() const {
  const engine::DateTime today = Today();
  const int key = DataMonthState::MonthId(today.year, today.month);
  // Searches by itself instead of through FindMonth, so a month not yet added gives false without
  // a warning in the log.
  for (const DataMonthState& state : save_.monthList)
    if (state.monthId == key && today.day <= static_cast<int>(state.dayList.size()))
      return state.dayList[today.day - 1].IsFinished();
  return false;
}
