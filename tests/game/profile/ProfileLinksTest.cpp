// Linking the profile into the table's steps and the root controller's hooks, all or nothing.
#include <gtest/gtest.h>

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
