/*
 * Carries daily play between the calendar, the table and the daily screen by filling their link
 * tables. A won daily deal arrives through dailyWin: the calendar records it, a first win pays
 * coins, and flags left on the daily screen tell it what to show. LinkDailyScreen works the other
 * way, letting the daily screen set the mode, start a deal and ask for a par. Singletons and
 * screens are looked up inside the calls, so they need not exist when the links are made.
 */
#include "game/screens/DailyLinks.h"

#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/localization/Placeholders.h"
#include "game/daily/DataGameDaily.h"
#include "game/framework/DialogParts.h"
#include "game/player/DataGameUser.h"
#include "game/player/DataSetting.h"
#include "game/solitaire/DataLevelCsv.h"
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

void PayDayReward(int day) {
  DataGameUser* user = DataGameUser::Instance();
  if (!user) return;
  // The total in the log is read after this call, so it already includes the reward. The day
  // serves only the log line and does not change the amount.
  user->SetCoin(UIDaily::DayReward);
  engine::Log::Info("Daily finish day " + std::to_string(day) + ": +" + std::to_string(UIDaily::DayReward) +
                    " coins, " + std::to_string(user->GetDataGameUser().coin) + " in all");
}

// Both parameters share T, so a bare lambda would not compile here; callers wrap it in the entry's
// exact std::function type.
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

  // Day and month come back as 0 when there is no calendar, a value no real date has.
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
  // The win is recorded on the calendar; the daily screen shows it at its next opening. A day's
  // first win pays its coins here, in the win's own commit, so a game closed before the
  // calendar's reveal loses none of them; the reveal only shows them.
  FillIfEmpty(links.dailyWin, std::function<void(int)>([](int score) {
                WithDaily([score](DataGameDaily& d) {
                  // Recording comes first, as its result says whether this is the day's first win
                  // and whether to offer a chest. A win that is not the first pays nothing and
                  // leaves showFinishAni as it was.
                  const DataGameDaily::DailyWin win = d.RecordDailyWin(score);
                  if (win.firstFinish) PayDayReward(d.GetDataGameDailySave().selectDay);
                  const UIControl* control = UIControl::gUIControl.Get();
                  UIDaily* screen = control ? control->uiDaily.Get() : nullptr;
                  // Without a daily screen only the flags are skipped: the win is recorded and its
                  // coins are paid by now.
                  if (!screen) return;
                  screen->isWinDaily = true;
                  if (win.firstFinish) screen->showFinishAni = true;
                  if (win.offerChest) screen->showChest = true;
                });
              }));
}

std::string DailyParLabel(int par) {
  return engine::FillPlaceholders(DialogParts::Term("DAILY_PAR", "Par: {0} card moves"), {std::to_string(par)});
}

void LinkDailyScreen(UIDaily::Links& links) {
  FillIfEmpty(links.setDailyMode, std::function<void()>([] {
                if (UIControl* control = UIControl::gUIControl.Get()) control->gameMode = Define::GameMode::daily;
              }));
  FillIfEmpty(links.startGame, std::function<void()>([] {
                if (UIGame* game = UIControl::GameScreen()) game->StartGame();
              }));
  // The selected day's par, in the draw mode the deal would be played with.
  FillIfEmpty(links.dayNote, std::function<std::optional<std::string>(int, int, int)>(
                                 [](int, int month, int day) -> std::optional<std::string> {
                                   // The first argument goes unused: the level follows from month
                                   // and day alone. No levels or no par gives no note, and missing
                                   // settings count as not drawing three.
                                   const DataLevelCsv* levels = DataLevelCsv::Instance();
                                   const DataSetting* setting = DataSetting::Instance();
                                   if (!levels) return std::nullopt;
                                   const std::optional<int> par = levels->GetDailyPar(
                                       DataLevelCsv::DailyLevelOf(month, day), setting && setting->GetIsDraw3Card());
                                   if (!par) return std::nullopt;
                                   return DailyParLabel(*par);
                                 }));
  FillIfEmpty(links.smartInterstitial, std::function<void(int)>([](int playTimes) {
                // The entry is read at call time, so it may be filled after this link is made, as
                // in BuildGameScene, where LinkAdLayer runs after LinkDailyScreen.
                if (UIGame::links.smartInterstitial) UIGame::links.smartInterstitial(playTimes);
              }));
}
