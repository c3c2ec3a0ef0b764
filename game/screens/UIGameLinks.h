#pragma once

#include <functional>

// The steps of the game screen that belong to screens and records still to come (profile,
// daily calendar, aquarium, themes, options, statistics dialog, purchase, rate prompt, win
// dialog, quit prompt). Each is filled by its owner when it arrives; an empty one is skipped
// (an empty wand count reads 0).
struct UIGameLinks {
  // Player profile: wands left; add (or with a negative count take) wands and save.
  std::function<int()> getMagicWandNum;
  std::function<void(int)> setMagicWandNum;
  // Player profile: add coins; the aquarium button was used; a new day's first show.
  std::function<void(int)> setCoin;
  std::function<void()> unlockSeavale;
  std::function<void()> recordLastDayCoin;
  // Aquarium: repairs the unlocked fish level for the wins counted so far (first frame).
  std::function<void(int winTimes)> fixUnlockFishLevel;

  // Daily calendar: the selected date, whether today's challenge is finished, and the
  // result of a won daily deal (the calendar and the daily screen take it from there).
  std::function<int()> selectDay;
  std::function<int()> selectMonth;
  std::function<bool()> isTodayDailyFinished;
  std::function<void(int score)> dailyWin;

  // Openers and jumps.
  std::function<void()> openAddProp;                     // no wands left
  std::function<void()> openOption;                      // options dialog
  std::function<void()> openStatistics;                  // statistics dialog
  std::function<void()> jumpSeavale;                     // aquarium screen, linked as son
  std::function<void()> jumpTheme;                       // theme screen, linked as son
  std::function<void()> jumpDaily;                       // daily screen, linked as son
  std::function<void()> showQuit;                        // quit prompt of the platform layer
  std::function<void()> openWinFlow;                     // rate prompt or win dialog, 2.8 s after a win
  std::function<void(int playTimes)> smartInterstitial;  // ad between deals (Android only)
};
