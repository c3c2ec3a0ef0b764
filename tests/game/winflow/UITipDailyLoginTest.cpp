// The daily login gift on the real game scene: the pay table of the seven-day cycle, the
// collected and collecting marks, the gift sound, and no reaction to the back key.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "game/player/DataGameUser.h"
#include "game/player/UITipDailyLogin.h"
#include "game/screens/UIControl.h"
#include "tests/support/game/GameBoot.h"

namespace {

using game_testing::GameBoot;

// A profile that already ran today (15 June), so the launch keeps its login day.
std::string ProfileOnLoginDay(int dayTime, int coin) {
  return "{\"day\":15,\"month\":6,\"dayTime\":" + std::to_string(dayTime) + ",\"coin\":" + std::to_string(coin) +
         ",\"magicWandNum\":3,\"isUnlockDaily\":false,\"isUnlockSeavale\":false,\"canRecord\":true,\"oneDayCoin\":0}";
}

// Looks the dialog up afresh on each call and gives null once its node is gone, which the closing
// test waits for.
UITipDailyLogin* Dialog(GameBoot& boot) {
  engine::Node* node = boot.harness.Find("CanvasFloat/UITipDailyLogin");
  return node ? node->GetComponent<UITipDailyLogin>() : nullptr;
}

// Turns zero-based slots into cycle days: marks active in slots 0 and 1 give {1, 2}. Empty
// references are skipped.
std::vector<int> ActiveDays(const std::vector<engine::Ref<engine::Node>>& marks) {
  std::vector<int> days;
  for (size_t i = 0; i < marks.size(); ++i)
    if (marks[i] && marks[i]->activeSelf()) days.push_back(static_cast<int>(i) + 1);
  return days;
}

TEST(DailyLogin, PaysTheCycleDaysGiftAndMarksTheEarlierDaysCollected) {
  struct Case {
    int day, coins;
  };
  for (const Case c : {Case{1, 30}, Case{2, 60}, Case{3, 90}, Case{4, 120}, Case{5, 150}, Case{6, 200}, Case{7, 250}}) {
    SCOPED_TRACE("cycle day " + std::to_string(c.day));
    GameBoot boot;
    boot.harness.prefs().SetString("DataGameUserSave", ProfileOnLoginDay(c.day, 5));
    ASSERT_TRUE(boot.BootToTable());
    // If the launch had moved the counter on, the checks below would be comparing against another
    // day's gift.
    ASSERT_EQ(DataGameUser::Instance()->GetDataGameUser().dayTime, c.day) << "no new day on the same date";
    boot.control()->ShowTipDailyLogin(true);
    UITipDailyLogin* dialog = Dialog(boot);
    ASSERT_NE(dialog, nullptr);
    boot.harness.RunFrame();  // before-show
    EXPECT_EQ(dialog->mDate, c.day);
    // Day 3 expects {1, 2}; day 1 expects an empty list.
    std::vector<int> earlier;
    for (int d = 1; d < c.day; ++d) earlier.push_back(d);
    EXPECT_EQ(ActiveDays(dialog->mGot), earlier);
    EXPECT_TRUE(ActiveDays(dialog->mGotting).empty()) << "stamped by the animation, not before";
    EXPECT_FALSE(dialog->mGift->activeSelf());
    // Before-show sets the day and the collected marks but pays nothing, so the balance is still
    // the profile's 5.
    EXPECT_EQ(DataGameUser::Instance()->GetDataGameUser().coin, 5);

    // One second is enough for the opening animation to stamp today's mark, play the sound, show
    // the gift and pay.
    boot.harness.RunSeconds(1);
    EXPECT_EQ(ActiveDays(dialog->mGotting), std::vector<int>{c.day});
    const std::vector<std::string> played = boot.sound.PlayedNames();
    EXPECT_EQ(std::count(played.begin(), played.end(), "ui_getgift"), 1);
    EXPECT_TRUE(dialog->mGift->activeSelf());
    EXPECT_EQ(dialog->textGiftNum->text(), "x" + std::to_string(c.coins));
    // The gift is added to the old balance: day 7 ends at 5 + 250 = 255.
    EXPECT_EQ(DataGameUser::Instance()->GetDataGameUser().coin, 5 + c.coins);
    EXPECT_EQ(UITipDailyLogin::GiftCoins(c.day), c.coins);
  }
}

TEST(DailyLogin, ADayOutsideTheCyclePaysNothingAndStillShowsTheGift) {
  GameBoot boot;
  // A profile whose counter was never advanced (a new day not handled yet).
  boot.harness.prefs().SetString("DataGameUserSave", ProfileOnLoginDay(0, 40));
  ASSERT_TRUE(boot.BootToTable());
  boot.control()->ShowTipDailyLogin(false);
  UITipDailyLogin* dialog = Dialog(boot);
  ASSERT_NE(dialog, nullptr);
  boot.harness.RunSeconds(1);
  // Day 0 has no earlier days to mark and no slot of its own to stamp, so both lists stay empty
  // and the 40 coins are unchanged.
  EXPECT_TRUE(ActiveDays(dialog->mGot).empty());
  EXPECT_TRUE(ActiveDays(dialog->mGotting).empty());
  EXPECT_TRUE(dialog->mGift->activeSelf());
  EXPECT_EQ(DataGameUser::Instance()->GetDataGameUser().coin, 40);
  // 8 is the first day past the other end of the cycle.
  EXPECT_EQ(UITipDailyLogin::GiftCoins(8), 0);
}

TEST(DailyLogin, BackKeyLeavesItUpAndItsButtonsCloseIt) {
  // Each button gets its own boot, since the first tap closes the dialog and the gift has already
  // been paid by then.
  for (const char* button : {"BtnClose", "BtnOk"}) {
    SCOPED_TRACE(button);
    GameBoot boot;
    boot.harness.prefs().SetString("DataGameUserSave", ProfileOnLoginDay(3, 0));
    ASSERT_TRUE(boot.BootToTable());
    boot.control()->ShowTipDailyLogin(true);
    boot.harness.RunSeconds(1);
    boot.harness.PressBack();
    boot.harness.RunSeconds(1);
    ASSERT_NE(Dialog(boot), nullptr) << "the back key does nothing";
    ASSERT_TRUE(boot.driver.Tap(std::string("CanvasFloat/UITipDailyLogin/Panel/") + button));
    ASSERT_TRUE(boot.harness.RunUntil([&] { return Dialog(boot) == nullptr; }, 120));
    // The control's reference must read as null once the dialog is gone, not keep pointing at it.
    EXPECT_EQ(boot.control()->uiTipDailyLogin.Get(), nullptr);
    // The list covers the whole boot, opening and closing together, so a second sound during the
    // close would make the count 2.
    const std::vector<std::string> played = boot.sound.PlayedNames();
    EXPECT_EQ(std::count(played.begin(), played.end(), "ui_getgift"), 1) << "the closing animation plays no gift sound";
    // The profile starts at 0 coins, so 90 is exactly one day 3 gift.
    EXPECT_EQ(DataGameUser::Instance()->GetDataGameUser().coin, 90) << "paid once per show";
  }
}

}  // namespace
