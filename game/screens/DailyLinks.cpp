#include "game/screens/DailyLinks.h"

#include "game/daily/DataGameDaily.h"

namespace {

// The calendar is looked up on every call: it is created on first use and gone once the
// application quits (then the steps do nothing).
template <class F>
void WithDaily(F&& step) {
  if (DataGameDaily* daily = DataGameDaily::Instance()) step(*daily);
}

template <class T>
void FillIfEmpty(T& entry, T value) {
  if (!entry) entry = std::move(value);
}

}  // namespace

void LinkDaily(UIGameLinks& links, UIControlHooks& hooks) {
  FillIfEmpty(hooks.dailyCheckAndAddMonth,
              std::function<void()>([] { WithDaily([](DataGameDaily& d) { d.CheckAndAddMonth(); }); }));
  FillIfEmpty(hooks.dailyUnlockDay, std::function<void()>([] { WithDaily([](DataGameDaily& d) { d.UnlockDay(); }); }));
  FillIfEmpty(hooks.createDailyData, std::function<void()>([] { DataGameDaily::Instance(); }));

  FillIfEmpty(links.selectDay, std::function<int()>([] {
                int day = 0;
                WithDaily([&](DataGameDaily& d) { day = d.GetDataGameDailySave().selectDay; });
                return day;
              }));
  FillIfEmpty(links.selectMonth, std::function<int()>([] {
                int month = 0;
                WithDaily([&](DataGameDaily& d) { month = d.GetDataGameDailySave().selectMonth; });
                return month;
              }));
  FillIfEmpty(links.isTodayDailyFinished, std::function<bool()>([] {
                bool finished = false;
                WithDaily([&](DataGameDaily& d) { finished = d.IsTodayFinished(); });
                return finished;
              }));
  FillIfEmpty(links.dailyWin, std::function<void(int)>([](int score) {
                WithDaily([score](DataGameDaily& d) { d.RecordDailyWin(score); });
              }));
}
