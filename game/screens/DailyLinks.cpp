#include "game/screens/DailyLinks.h"

#include "game/daily/DataGameDaily.h"
#include "game/daily/UIDaily.h"
#include "game/screens/UIControl.h"
#include "game/screens/UIGame.h"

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
  // The win is recorded on the calendar; the daily screen shows it at its next opening.
  FillIfEmpty(links.dailyWin, std::function<void(int)>([](int score) {
                WithDaily([score](DataGameDaily& d) {
                  const DataGameDaily::DailyWin win = d.RecordDailyWin(score);
                  const UIControl* control = UIControl::gUIControl.Get();
                  UIDaily* screen = control ? control->uiDaily.Get() : nullptr;
                  if (!screen) return;
                  screen->isWinDaily = true;
                  if (win.firstFinish) screen->showFinishAni = true;
                  if (win.offerChest) screen->showChest = true;
                });
              }));
}

void LinkDailyScreen(UIDaily::Links& links) {
  FillIfEmpty(links.setDailyMode, std::function<void()>([] {
                if (UIControl* control = UIControl::gUIControl.Get()) control->gameMode = Define::GameMode::daily;
              }));
  FillIfEmpty(links.startGame, std::function<void()>([] {
                if (UIGame* game = UIControl::GameScreen()) game->StartGame();
              }));
  FillIfEmpty(links.smartInterstitial, std::function<void(int)>([](int playTimes) {
                if (UIGame::links.smartInterstitial) UIGame::links.smartInterstitial(playTimes);
              }));
}
