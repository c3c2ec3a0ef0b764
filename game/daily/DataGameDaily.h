#pragma once

#include "engine/services/Clock.h"
#include "game/daily/DataGameDailySave.h"
#include "game/foundation/Singleton.h"
#include "game/solitaire/Define.h"

// The daily challenge's calendar: the months the player can browse, the state, medal and best
// score of every day, the day last sent to play and each month's reward flag. Loads its record
// when first touched (or builds a new one from today's date) and writes the whole record after
// every change. The new-day check brings it up to date (CheckAndAddMonth, then UnlockDay).
//
// The clock may be wrong in either direction: a clock set back never locks a day, removes a
// month or clears a result or a reward; a clock set forward adds every month up to its date.
class DataGameDaily : public Singleton<DataGameDaily> {
 public:
  static constexpr const char* DataGameDailySaveName = "DataGameDailySave";
  // Every date has a slot of the daily table, 31 per month whatever its length.
  static constexpr int DealSlotsPerMonth = 31;

  // Loads the record, or creates it on today's date when the store has none (or a damaged one,
  // which the record store keeps aside); a new record is saved at once.
  void Init();
  // Writes the whole record under "DataGameDailySave".
  void Save();
  const DataGameDailySave& GetDataGameDailySave() const { return save_; }

  // That month of the list, or null (with a log line) when the list does not hold it.
  const DataMonthState* GetOneMonthSave(int year, int month) const;
  // That day, or null (with a log line) when its month is not in the list or has no such day.
  const DataDayState* GetOneDaySave(int year, int month, int day) const;
  static int GetOneMonthFinishDaysCount(const DataMonthState& monthstate) { return monthstate.FinishDaysCount(); }

  // Unlocks the days of the current month up to today, when the list's last month is today's
  // month (a clock set back to an earlier month unlocks nothing); saves.
  void UnlockDay();
  // Appends every month that began since the list's last one, in calendar order: the last month
  // and every skipped one fully unlocked, the new current month up to today; saves.
  void CheckAndAddMonth();
  // Records a result on that day: its state (a finished day stays finished), and the medal and
  // best score where larger; saves, also when the month is not in the list.
  void FinishOneDailyChallenge(int year, int month, int day, Define::DayState daystate, int metalstate, int score);
  // Marks that month's completion reward as taken (day is not used); saves.
  void GetOneMonthReward(int year, int month, int day);
  // Remembers the day sent to play; saves.
  void SetDaySelect(int year, int month, int day);

  // What a daily win on the selected day changed, for the daily screen's next opening.
  struct DailyWin {
    bool firstFinish = false;  // the day had not been finished before: reveal its piece, pay
    bool offerChest = false;   // the win completed its month and the month's reward is not taken
  };
  // Records a win on the selected day (finished, medal 3, the score where larger), logs the
  // month's finished days and says what the screen is to show.
  DailyWin RecordDailyWin(int score);

  // Whether today's day has been finished (false when today is not in the list).
  bool IsTodayFinished() const;
  // The line of the daily table for a date: (month - 1) * 31 + (day - 1); the year plays no part.
  static int DealIndex(int month, int day) { return (month - 1) * DealSlotsPerMonth + (day - 1); }
  // Today's local date from the clock service.
  static engine::DateTime Today();

 protected:
  void Awake() override { Init(); }

 private:
  DataMonthState* FindMonth(int year, int month);
  const DataMonthState* FindMonth(int year, int month) const;

  DataGameDailySave save_;
};
