// Linking the profile into the table's steps and the root controller's hooks, all or nothing.
#include <gtest/gtest.h>

#include "game/screens/GameStatistics.h"
#include "game/screens/ProfileLinks.h"

namespace {

bool AllProfileLinks(const UIGameLinks& links) {
  return links.getMagicWandNum && links.setMagicWandNum && links.setCoin && links.unlockSeavale &&
         links.recordLastDayCoin;
}
bool AnyProfileLink(const UIGameLinks& links) {
  return links.getMagicWandNum || links.setMagicWandNum || links.setCoin || links.unlockSeavale ||
         links.recordLastDayCoin;
}
bool AllProfileHooks(const UIControlHooks& hooks) {
  return hooks.storedDayMonth && hooks.userSetDailyTime && hooks.createProfileAndStatistics;
}

TEST(ProfileLinks, AGroupSomeoneElseFilledStaysAsItWas) {
  {
    UIGameLinks links;
    UIControlHooks hooks;
    LinkProfile(links, hooks);
    EXPECT_TRUE(AllProfileLinks(links));
    EXPECT_TRUE(AllProfileHooks(hooks));
    EXPECT_FALSE(hooks.dailyUnlockDay) << "only the profile's own entries";
    EXPECT_FALSE(links.jumpDaily);
  }
  {
    // A scene owner with its own new-day step keeps the whole check its own: a real stored day
    // beside a fake store would make every launch a new day.
    UIGameLinks links;
    UIControlHooks hooks;
    int fakeCalls = 0;
    hooks.userSetDailyTime = [&] { ++fakeCalls; };
    links.getMagicWandNum = [] { return 7; };
    LinkProfile(links, hooks);
    EXPECT_FALSE(hooks.storedDayMonth);
    EXPECT_FALSE(hooks.createProfileAndStatistics);
    hooks.userSetDailyTime();
    EXPECT_EQ(fakeCalls, 1);
    EXPECT_EQ(links.getMagicWandNum(), 7);
    EXPECT_FALSE(links.setMagicWandNum);
    EXPECT_FALSE(links.setCoin);
    EXPECT_TRUE(AnyProfileLink(links));
  }
}

}  // namespace

namespace {

// A stand-in statistics of a scene owner.
struct OwnStatistics : GameStatistics {
  int PlayTimes() const override { return 42; }
  double AllwinRatio() const override { return 0; }
  int WinTimes() const override { return 0; }
  void WinBattle(bool, int, int, int) override {}
  void LoseBattle(bool) override {}
  void SetDataScoreSave(int, int, int, int, bool) override {}
};

TEST(ProfileLinks, StatisticsAreLinkedWholeOrNotAtAll) {
  struct Unlink {
    ~Unlink() { GameStatistics::Set(nullptr); }
  } unlink;
  {
    GameStatistics::Set(nullptr);
    UIGameLinks links;
    UIControlHooks hooks;
    LinkProfile(links, hooks);
    EXPECT_NE(GameStatistics::Get(), nullptr);
    EXPECT_TRUE(links.openStatistics);
    EXPECT_EQ(GameStatistics::Get()->PlayTimes(), 0) << "no scene runs, so no holder: counts read 0";
  }
  {
    // An owner's own statistics keeps the menu entry unlinked too, and the other way round.
    OwnStatistics own;
    GameStatistics::Set(&own);
    UIGameLinks links;
    UIControlHooks hooks;
    LinkProfile(links, hooks);
    EXPECT_EQ(GameStatistics::Get(), &own);
    EXPECT_FALSE(links.openStatistics);
    EXPECT_TRUE(links.setCoin) << "the profile group is still linked";
    GameStatistics::Set(nullptr);
  }
  {
    UIGameLinks links;
    UIControlHooks hooks;
    bool opened = false;
    links.openStatistics = [&] { opened = true; };
    LinkProfile(links, hooks);
    EXPECT_EQ(GameStatistics::Get(), nullptr);
    links.openStatistics();
    EXPECT_TRUE(opened);
  }
}

}  // namespace
