// The daily challenge screen in the real game scene: the month's cells and pieces, browsing,
// picking and playing a day, the finish animation after a daily win and the chest offer.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "game/daily/DataGameDaily.h"
#include "game/daily/UIDaily.h"
#include "game/daily/UIDailyItem.h"
#include "game/daily/UIMapItem.h"
#include "game/foundation/RecordJson.h"
#include "game/player/DataGameUser.h"
#include "game/screens/UIControl.h"
#include "game/screens/UIGame.h"
#include "game/screens/UITipChest.h"
#include "game/screens/UITipWin.h"
#include "tools/levelgen/ParTable.h"
#include "game/player/DataSetting.h"
#include "engine/ui/Text.h"
#include "tests/game/winflow/WonTable.h"
#include "tests/support/game/GameBoot.h"

namespace {

using engine::DateTime;
using engine::LogChannel;
using game_testing::GameBoot;
using DayState = Define::DayState;

constexpr const char* kDailyKey = "DataGameDailySave";
constexpr const char* kScreen = "Canvas/UIDaily";

// A calendar from `from` to `to` (year * 12 + month - 1 each), every day of the past months
// unlocked and the last month unlocked up to `today`; `finished` days of the last month won.
DataGameDailySave Calendar(int fromYear, int fromMonth, int toYear, int toMonth, int today,
                           const std::vector<int>& finished = {}) {
  DataGameDailySave save;
  for (int id = DataMonthState::MonthId(fromYear, fromMonth); id <= DataMonthState::MonthId(toYear, toMonth); ++id) {
    DataMonthState& month = save.monthList.emplace_back(DataMonthState::YearOfId(id), DataMonthState::MonthOfId(id));
    month.UnlockAll();
  }
  DataMonthState& last = save.monthList.back();
  for (DataDayState& day : last.dayList)
    if (day.day > today) day.dayState = DayState::isLock;
  for (int day : finished) last.dayList[day - 1].SetDayState(DayState::isFinish, 3, 1000);
  return save;
}

// The shipped par of a date, read from the table the way the tool writes it.
int ShippedPar(int month, int day, bool draw3) {
  std::ifstream file(std::string(SOLITAIRE_ASSETS_DIR) + "/Level/DailyLevel.par", std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  std::string error;
  const std::optional<std::vector<levelgen::ParEntry>> entries = levelgen::ParTable::Parse(text.str(), error);
  EXPECT_TRUE(entries) << error;
  for (const levelgen::ParEntry& e : entries ? *entries : std::vector<levelgen::ParEntry>{})
    if (e.line == (month - 1) * 31 + day && e.draw == (draw3 ? 3 : 1)) return e.par;
  ADD_FAILURE() << "no par for " << month << "-" << day;
  return -1;
}

// The real game on a date over a calendar, with the daily screen reached from the table.
struct DailyScreen {
  explicit DailyScreen(const DateTime& now, const DataGameDailySave& calendar) {
    GameBoot::Options options;
    options.now = now;
    boot = std::make_unique<GameBoot>(options);
    boot->harness.prefs().SetString(kDailyKey, RecordJson::ToText(calendar));
    UIDaily::links = {};
    EXPECT_TRUE(boot->BootToTable());
    boot->harness.RunSeconds(1);
  }
  ~DailyScreen() {
    boot.reset();
    UIDaily::links = {};
  }

  UIDaily* Screen() const { return boot->control()->uiDaily.Get(); }
  void Open() {
    boot->game()->ShowDaily();
    boot->harness.RunUntil([this] { return Screen()->node()->activeSelf() && !Screen()->isBeforeShow; }, 300);
    boot->harness.RunSeconds(0.5f);
  }
  bool Tap(const std::string& path) {
    const bool tapped = boot->driver.Tap(std::string(kScreen) + "/Body/" + path);
    boot->harness.RunSeconds(0.2f);
    return tapped;
  }
  bool TapCell(int cell) {
    const bool tapped = boot->driver.Tap(CellPath(cell));
    boot->harness.RunSeconds(0.2f);
    return tapped;
  }
  static std::string CellPath(int cell) {
    return std::string(kScreen) + "/Body/ParentOfDay/Cell" + std::to_string(cell);
  }
  // What each cell shows: its day number, or "." for an empty cell.
  std::vector<std::string> Cells() const {
    std::vector<std::string> shown;
    for (const engine::Ref<UIDailyItem>& cell : Screen()->dailyItemList)
      shown.push_back(cell->mDay->activeSelf() ? cell->mText->text() : ".");
    return shown;
  }
  // Which pieces are uncovered, one letter per day 1 to 30: "S" shown, "-" covered.
  std::string Pieces() const {
    std::string shown;
    for (const engine::Ref<UIMapItem>& piece : Screen()->mapItemList) shown += piece->IsShown() ? 'S' : '-';
    return shown;
  }
  int SelectedCells() const {
    int count = 0;
    for (const engine::Ref<UIDailyItem>& cell : Screen()->dailyItemList) count += cell->mSelected->activeInHierarchy();
    return count;
  }
  int Coins() const { return DataGameUser::Instance()->GetDataGameUser().coin; }
  std::string PlayLabel() const { return Screen()->textPlayButton->text(); }
  bool PlayInteractable() const { return Screen()->mPlayButton->interactable(); }
  // Whether the play button looks ready to take a tap (a waiting one is greyed).
  bool PlayLooksReady() const {
    return Screen()->mPlayButton->node()->GetComponent<engine::Image>()->color() == engine::Color::White();
  }

  std::unique_ptr<GameBoot> boot;
};

std::vector<std::string> ExpectedCells(int firstDayOfWeek, int days) {
  std::vector<std::string> cells(UIDaily::CellCount, ".");
  for (int day = 1; day <= days; ++day) cells[day + firstDayOfWeek - 1] = std::to_string(day);
  return cells;
}

TEST(UIDailyScreen, MonthsMapDaysToCellsAndPieces) {
  // December 2025 (a Monday the 1st) to August 2026 (a Saturday the 1st), today the 10th.
  DailyScreen screen({2026, 8, 10, 9, 0, 0, 0}, Calendar(2025, 12, 2026, 8, 10, {3, 4}));
  screen.Open();
  UIDaily* daily = screen.Screen();
  struct Month {
    const char* name;
    int firstDayOfWeek, days;
    float cellHeight;
    const char* pieces;
  };
  // Browsed from the last month back to the first.
  const Month months[] = {
      {"August", 6, 31, 54, "--SS--------------------------"},  // six rows; days 3 and 4 won
      {"July", 3, 31, 63, "------------------------------"},
      {"June", 1, 30, 63, "------------------------------"},
      {"May", 5, 31, 54, "------------------------------"},  // 31 days from a Friday: six rows
      {"April", 3, 30, 63, "------------------------------"},
      {"March", 0, 31, 63, "------------------------------"},
      {"February", 0, 28, 63, "----------------------------SS"},  // no days 29 and 30 to earn
      {"January", 4, 31, 63, "------------------------------"},
      {"December", 1, 31, 63, "------------------------------"},
  };
  for (size_t i = 0; i < std::size(months); ++i) {
    const Month& m = months[i];
    SCOPED_TRACE(m.name);
    if (i > 0) {
      ASSERT_TRUE(screen.Tap("BtnPreview"));
    }
    EXPECT_EQ(daily->textMonth->text(), m.name);
    EXPECT_EQ(screen.Cells(), ExpectedCells(m.firstDayOfWeek, m.days));
    EXPECT_EQ(daily->dayGrid->cellSize().y, m.cellHeight);
    EXPECT_EQ(screen.Pieces(), m.pieces);
    // Day d sits in cell d + f - 1 and piece d belongs to it; day 31 has none.
    EXPECT_EQ(daily->CellOfDay(1), daily->dailyItemList[m.firstDayOfWeek].Get());
    EXPECT_EQ(daily->mButtonNext->activeSelf(), i > 0);
    EXPECT_EQ(daily->mButtonPreview->activeSelf(), i + 1 < std::size(months));
  }
  EXPECT_EQ(UIDaily::GetMonthName(3), "March");
  EXPECT_EQ(UIDaily::GetMonthName(0), "");
  EXPECT_EQ(UIDaily::GetMonthName(13), "");
  // At the first month the previous-month button is gone, and the step does nothing.
  daily->BtnPreview();
  screen.boot->harness.RunFrame();
  EXPECT_EQ(daily->textMonth->text(), "December");
  EXPECT_EQ(daily->currentMonthIndex, 0);
}

TEST(UIDailyScreen, TodayIsPickedAndOnlyReachedDaysCanBe) {
  DailyScreen screen({2026, 12, 25, 10, 0, 0, 0}, Calendar(2026, 10, 2026, 12, 25, {24}));
  screen.Open();
  UIDaily* daily = screen.Screen();
  // December 2026 starts on a Tuesday: day d is cell d + 1.
  EXPECT_EQ(daily->selectDay, 25);
  EXPECT_EQ(daily->selectMonth, 12);
  EXPECT_TRUE(daily->dailyItemList[26]->mSelected->activeSelf());
  EXPECT_TRUE(daily->mapItemList[24]->mSelected->activeSelf());
  EXPECT_TRUE(daily->dailyItemList[26]->mToday->activeSelf());
  EXPECT_EQ(screen.PlayLabel(), "Play");
  EXPECT_TRUE(screen.PlayInteractable());
  EXPECT_TRUE(screen.PlayLooksReady()) << "picked while the screen was still coming in";

  ASSERT_TRUE(screen.TapCell(25));  // the 24th, won before
  EXPECT_EQ(daily->selectDay, 24);
  EXPECT_EQ(screen.PlayLabel(), "Replay");
  EXPECT_EQ(screen.SelectedCells(), 1);
  EXPECT_TRUE(daily->dailyItemList[25]->medals[2]->activeSelf());

  // The 26th is not reached yet: neither its cell nor its piece takes it.
  ASSERT_TRUE(screen.TapCell(27));
  EXPECT_EQ(daily->selectDay, 24);
  daily->SelectMap(daily->mapItemList[25].Get());
  EXPECT_EQ(daily->selectDay, 24);
  // A piece of a reached day picks its cell.
  daily->SelectMap(daily->mapItemList[9].Get());
  EXPECT_EQ(daily->selectDay, 10);
  EXPECT_TRUE(daily->dailyItemList[11]->mSelected->activeSelf());
  EXPECT_TRUE(screen.boot->harness.log().Contains(LogChannel::Info, "play month 12 day 10"));

  // After a month switch nothing is picked and play waits for a pick.
  ASSERT_TRUE(screen.Tap("BtnPreview"));
  EXPECT_EQ(screen.SelectedCells(), 0);
  EXPECT_FALSE(screen.PlayInteractable());
  EXPECT_FALSE(screen.PlayLooksReady());
  daily->BtnPlay();
  screen.boot->harness.RunSeconds(1);
  EXPECT_TRUE(daily->node()->activeSelf()) << "nothing picked, nothing played";
  ASSERT_TRUE(screen.TapCell(10));  // 11 November 2026 (a Sunday the 1st)
  EXPECT_EQ(daily->selectDay, 11);
  EXPECT_TRUE(screen.PlayInteractable());
  EXPECT_TRUE(screen.PlayLooksReady());
  // The next-month button leads back; the opening after a close keeps the month shown.
  ASSERT_TRUE(screen.Tap("BtnNext"));
  EXPECT_EQ(daily->textMonth->text(), "December");
  EXPECT_FALSE(daily->mButtonNext->activeSelf());
}

// Midnight while the game runs: the new day (or month) waits for the next launch's new-day
// check. Until then the calendar stays as it was, today's cell is not yet playable and the
// screen offers no deal it cannot start; the next launch opens the day.
TEST(UIDailyScreen, MidnightWhileRunningWaitsForTheNextLaunch) {
  struct Case {
    const char* name;
    DateTime before, after;
    const char* monthShown;
    const char* nextLaunchMonths;  // the last two months after the next launch
  };
  const Case cases[] = {
      {"a new day", {2026, 12, 25, 23, 59, 30, 0}, {2026, 12, 26, 0, 0, 30, 0}, "December", "2026-11 2026-12"},
      {"a new month and year", {2026, 12, 31, 23, 59, 30, 0}, {2027, 1, 1, 0, 0, 30, 0}, "December", "2026-12 2027-1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string left;
    {
      DailyScreen screen(c.before, Calendar(2026, 10, 2026, 12, c.before.day));
      const std::string record = *screen.boot->harness.prefs().GetString(kDailyKey);
      screen.boot->harness.SetNow(c.after);
      screen.Open();
      UIDaily* daily = screen.Screen();
      EXPECT_EQ(daily->textMonth->text(), c.monthShown);
      EXPECT_FALSE(daily->mButtonNext->activeSelf());
      EXPECT_EQ(screen.SelectedCells(), 0) << "today is not open yet";
      EXPECT_FALSE(screen.PlayInteractable());
      EXPECT_FALSE(screen.PlayLooksReady());
      EXPECT_EQ(screen.PlayLabel(), "Play");
      daily->BtnPlay();
      screen.boot->harness.RunSeconds(1);
      EXPECT_TRUE(daily->node()->activeSelf()) << "nothing to play";
      EXPECT_FALSE(UIGame::links.isTodayDailyFinished());
      EXPECT_EQ(*screen.boot->harness.prefs().GetString(kDailyKey), record) << "the calendar waits for a launch";
      left = record;
    }
    GameBoot::Options options;
    options.now = c.after;
    GameBoot next(options);
    next.harness.prefs().SetString(kDailyKey, left);
    ASSERT_TRUE(next.BootToTable());
    const DataGameDailySave& save = DataGameDaily::Instance()->GetDataGameDailySave();
    const DataMonthState& prev = save.monthList[save.monthList.size() - 2];
    const DataMonthState& last = save.monthList.back();
    EXPECT_EQ(std::to_string(prev.Year()) + "-" + std::to_string(prev.month) + " " + std::to_string(last.Year()) + "-" +
                  std::to_string(last.month),
              c.nextLaunchMonths);
    EXPECT_EQ(last.dayList[c.after.day - 1].dayState, DayState::unLock);
    if (c.after.day < static_cast<int>(last.dayList.size())) {
      EXPECT_EQ(last.dayList[c.after.day].dayState, DayState::isLock);
    }
  }
}

// A month completed in an earlier game whose chest was never taken (the game closed first):
// the next opening offers it, and once taken it is not offered again.
TEST(UIDailyScreen, AChestNeverTakenIsOfferedAtTheNextOpening) {
  DataGameDailySave calendar = Calendar(2026, 10, 2026, 12, 25);
  for (DataDayState& day : calendar.monthList[1].dayList) day.SetDayState(DayState::isFinish, 3, 1000);
  DailyScreen screen({2026, 12, 25, 10, 0, 0, 0}, calendar);
  screen.Open();
  screen.boot->harness.RunSeconds(1);
  UITipChest* chest = screen.boot->control()->uiTipChest.Get();
  ASSERT_NE(chest, nullptr) << "November's chest is owed";
  EXPECT_EQ(screen.Screen()->textMonth->text(), "December") << "the month shown stays";
  chest->BtnChest2();
  ASSERT_TRUE(screen.boot->harness.RunUntil(
      [&] { return chest->mButtonNormal && chest->mButtonNormal->activeInHierarchy(); }, 600));
  chest->BtnGet();
  screen.boot->harness.RunSeconds(1);
  EXPECT_TRUE(DataGameDaily::Instance()->GetOneMonthSave(2026, 11)->hasGetReward);
  EXPECT_FALSE(DataGameDaily::Instance()->GetOneMonthSave(2026, 12)->hasGetReward);

  screen.Screen()->DoClose();
  screen.boot->harness.RunSeconds(1);
  screen.Open();
  screen.boot->harness.RunSeconds(1);
  EXPECT_EQ(screen.boot->control()->uiTipChest.Get(), nullptr) << "taken once";
}

TEST(UIDailyScreen, PlayDealsThePickedDateInDailyMode) {
  DailyScreen screen({2026, 12, 25, 10, 0, 0, 0}, Calendar(2026, 10, 2026, 12, 25));
  screen.Open();
  ASSERT_TRUE(screen.TapCell(4));  // 3 December
  ASSERT_TRUE(screen.Tap("BtnPlay"));
  UIGame* game = screen.boot->game();
  ASSERT_TRUE(screen.boot->harness.RunUntil([&] { return game->node()->activeSelf() && game->isPlayingGame; }, 300));
  EXPECT_FALSE(screen.Screen()->node()->activeSelf());
  EXPECT_EQ(screen.boot->control()->gameMode, Define::GameMode::daily);
  const DataGameDailySave& save = DataGameDaily::Instance()->GetDataGameDailySave();
  EXPECT_EQ(save.selectYear * 10000 + save.selectMonth * 100 + save.selectDay, 20261203);
  EXPECT_TRUE(screen.boot->harness.log().Contains(LogChannel::Info, "levelindex 343"));  // (12 - 1) * 31 + 2
  EXPECT_TRUE(
      screen.boot->harness.log().Contains(LogChannel::Info, "SendStartDailyGameLog start level: month 12 day 03"));
}

TEST(UIDailyScreen, PickedDayShowsItsParForTheDrawModeInUse) {
  DailyScreen screen({2026, 12, 25, 10, 0, 0, 0}, Calendar(2026, 10, 2026, 12, 25));
  screen.Open();
  ASSERT_TRUE(screen.TapCell(4));  // 3 December
  engine::Text* note = screen.Screen()->textNote.Get();
  ASSERT_NE(note, nullptr);
  EXPECT_TRUE(note->node()->activeSelf());
  EXPECT_EQ(note->text(), "Par: " + std::to_string(ShippedPar(12, 3, false)) + " card moves");
  DataSetting::Instance()->SetIsDraw3Card(true);
  ASSERT_TRUE(screen.TapCell(5));  // 4 December
  EXPECT_EQ(note->text(), "Par: " + std::to_string(ShippedPar(12, 4, true)) + " card moves");
}

// A won daily deal, played out from the win dialog back to the calendar.
struct DailyWin {
  DailyWin(int month, int day, const std::vector<int>& finished, int today = 25) {
    winflow_test::WonTable::Options options;
    options.daily = true;
    options.beforeBoot = [=](GameBoot& boot) {
      DataGameDailySave save = Calendar(2024, 4, 2024, 6, today);
      for (int won : finished) save.monthList[month - 4].dayList[won - 1].SetDayState(DayState::isFinish, 3, 1000);
      save.selectYear = 2024;
      save.selectMonth = month;
      save.selectDay = day;
      boot.harness.SetNow({2024, 6, today, 10, 0, 0, 0});
      boot.harness.prefs().SetString(kDailyKey, RecordJson::ToText(save));
      UITipWin::links.showDaily = nullptr;  // the real road back to the calendar
    };
    UIDaily::links = {};
    table = std::make_unique<winflow_test::WonTable>(options);
  }
  ~DailyWin() {
    table.reset();
    UIDaily::links = {};
  }
  GameBoot& boot() { return *table->boot; }
  UIDaily* Screen() { return boot().control()->uiDaily.Get(); }
  UITipChest* Chest() { return boot().control()->uiTipChest.Get(); }
  int Coins() { return DataGameUser::Instance()->GetDataGameUser().coin; }
  // The coins the stored profile holds: what a game closed now would come back to.
  int StoredCoins() {
    const std::optional<std::string> text = boot().harness.prefs().GetString("DataGameUserSave");
    return text ? RecordJson::FromText<DataGameUserSave>(*text).coin : -1;
  }
  // Wins, waits for the dialog's play button and takes it back to the calendar.
  void WinAndReturn() {
    coinsBeforeWin = Coins();
    ASSERT_TRUE(table->Win());
    coinsAfterWin = StoredCoins();
    UITipWin* dialog = table->WaitForDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(boot().harness.RunUntil([&] { return dialog->mBtnPlay->activeSelf(); }, 600));
    coinsBeforeCalendar = Coins();
    ASSERT_TRUE(boot().driver.Tap(winflow_test::WonTable::PanelPath("Buttons/BtnPlay")));
    // The calendar is opened for the first time here: its opening refresh has begun.
    ASSERT_TRUE(boot().harness.RunUntil(
        [&] { return boot().harness.log().Contains(LogChannel::Info, "Daily UpdateState 4"); }, 300));
  }

  std::unique_ptr<winflow_test::WonTable> table;
  int coinsBeforeWin = 0, coinsAfterWin = 0, coinsBeforeCalendar = 0;
};

// What every win pays, daily or not.
constexpr int kWinCoins = 10;

TEST(UIDailyScreen, FirstWinOfADayRevealsItsPieceAndPaysOnce) {
  DailyWin win(6, 14, {});
  win.WinAndReturn();
  // The day's coins come with the win itself, stored with it: a game closed before the calendar
  // loses none of them.
  EXPECT_EQ(win.coinsAfterWin, win.coinsBeforeWin + kWinCoins + UIDaily::DayReward);
  EXPECT_EQ(win.coinsBeforeCalendar, win.coinsAfterWin);
  UIDaily* daily = win.Screen();
  UIMapItem* piece = daily->mapItemList[13].Get();
  UIDailyItem* cell = daily->CellOfDay(14);
  ASSERT_NE(cell, nullptr);
  win.boot().harness.RunFrames(2);
  EXPECT_FALSE(piece->IsShown()) << "the piece waits for its reveal";
  EXPECT_TRUE(daily->mMask->activeSelf());
  EXPECT_FALSE(cell->MedalHolder()->activeSelf());
  // The reveal after 1 s, the "+30" once the piece has grown, the medal after it.
  win.boot().harness.RunSeconds(1.1f);
  EXPECT_TRUE(piece->IsShown());
  win.boot().harness.RunSeconds(0.5f);
  EXPECT_NE(daily->node()->Find("UIGetDailyRewardItem"), nullptr);
  win.boot().harness.RunSeconds(2);
  EXPECT_TRUE(cell->MedalHolder()->activeSelf());
  EXPECT_TRUE(cell->medals[2]->activeSelf());
  EXPECT_FALSE(daily->mMask->activeSelf());
  EXPECT_EQ(daily->node()->Find("UIGetDailyRewardItem"), nullptr) << "the label is gone";
  EXPECT_EQ(win.Chest(), nullptr) << "June is not complete";
  EXPECT_EQ(win.Coins(), win.coinsAfterWin) << "the reveal pays nothing more";

  // Another opening shows the day as won and pays nothing more.
  const int coins = win.Coins();
  daily->DoClose();
  win.boot().harness.RunSeconds(1);
  win.boot().game()->ShowDaily();
  win.boot().harness.RunSeconds(3);
  EXPECT_EQ(win.Coins(), coins);
  EXPECT_TRUE(piece->IsShown());
  EXPECT_EQ(daily->selectDay, 14);
}

// The win dialog of a daily deal shows the day's par (and the card moves played against it when
// the game was played from its deal, which the real-window daily run checks).
TEST(UIDailyScreen, WinDialogShowsCardMovesAgainstPar) {
  DailyWin win(6, 14, {});
  ASSERT_TRUE(win.table->Win());
  UITipWin* dialog = win.table->WaitForDialog();
  ASSERT_NE(dialog, nullptr);
  win.boot().harness.RunFrame();  // before-show
  ASSERT_TRUE(dialog->textPar->node()->activeSelf());
  // The saved game came back one king short: its earlier card moves are not known, so the dialog
  // shows the par alone rather than "1 card moves".
  const int par = ShippedPar(6, 14, false);
  EXPECT_EQ(dialog->textPar->text(), "Par: " + std::to_string(par) + " card moves");
  EXPECT_TRUE(win.boot().harness.log().Contains(
      LogChannel::Info, "UITipWin: daily par " + std::to_string(par) + ", card moves unknown (resumed game)"));
}

TEST(UIDailyScreen, ReplayOfAWonDayPaysNothing) {
  DailyWin win(6, 14, {14});
  win.WinAndReturn();
  win.boot().harness.RunFrames(2);
  EXPECT_FALSE(win.Screen()->mMask->activeSelf());
  EXPECT_TRUE(win.Screen()->mapItemList[13]->IsShown());
  win.boot().harness.RunSeconds(3);
  EXPECT_EQ(win.coinsAfterWin, win.coinsBeforeWin + kWinCoins);
  EXPECT_EQ(win.Coins(), win.coinsAfterWin);
}

TEST(UIDailyScreen, DayWithoutAPieceShowsTheRewardAtOnce) {
  // 31 May, won while June is the month last shown: its month is shown for the animation.
  DailyWin win(5, 31, {});
  win.WinAndReturn();
  UIDaily* daily = win.Screen();
  EXPECT_EQ(daily->textMonth->text(), "May");
  win.boot().harness.RunSeconds(1.05f);
  EXPECT_NE(daily->node()->Find("UIGetDailyRewardItem"), nullptr);
  EXPECT_EQ(win.coinsAfterWin, win.coinsBeforeWin + kWinCoins + UIDaily::DayReward);
  EXPECT_EQ(win.Coins(), win.coinsAfterWin);
  win.boot().harness.RunSeconds(0.6f);
  EXPECT_TRUE(daily->CellOfDay(31)->MedalHolder()->activeSelf());
  std::string pieces;
  for (const engine::Ref<UIMapItem>& piece : daily->mapItemList) pieces += piece->IsShown() ? 'S' : '-';
  EXPECT_EQ(pieces, std::string(30, '-')) << "no piece of May is revealed";
}

TEST(UIDailyScreen, CompletedMonthOffersTheChestAfterTheAnimation) {
  std::vector<int> others;
  for (int day = 1; day <= 30; ++day)
    if (day != 14) others.push_back(day);
  DailyWin win(6, 14, others, 30);
  win.WinAndReturn();
  win.boot().harness.RunSeconds(1);
  EXPECT_EQ(win.Chest(), nullptr) << "not before the finish animation";
  win.boot().harness.RunSeconds(3);
  UITipChest* chest = win.Chest();
  ASSERT_NE(chest, nullptr);
  // A month switch redraws only.
  win.Screen()->BtnPreview();
  win.Screen()->BtnNext();
  win.boot().harness.RunSeconds(1);
  EXPECT_FALSE(win.Screen()->showChest);

  // The reward counts as taken once the prize is paid, not when the chest opens.
  EXPECT_FALSE(DataGameDaily::Instance()->GetOneMonthSave(2024, 6)->hasGetReward);
  chest->BtnChest2();
  ASSERT_TRUE(win.boot().harness.RunUntil(
      [&] { return chest->mButtonNormal && chest->mButtonNormal->activeInHierarchy(); }, 600));
  const int coins = win.Coins();
  chest->BtnGet();
  win.boot().harness.RunSeconds(1);
  EXPECT_EQ(win.Chest(), nullptr) << "a take closes the chest";
  EXPECT_GE(win.Coins(), coins + UITipChest::CoinStep * UITipChest::MinCoinSteps);
  EXPECT_TRUE(DataGameDaily::Instance()->GetOneMonthSave(2024, 6)->hasGetReward);
}

}  // namespace
