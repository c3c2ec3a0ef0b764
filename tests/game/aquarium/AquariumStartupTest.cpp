// The aquarium's steps in the real start-up: the new day's reset of the production clocks and
// the table's repair of the unlocked species from the win count.
#include <gtest/gtest.h>

#include <string>

#include "game/aquarium/DataGameFish.h"
#include "game/foundation/RecordJson.h"
#include "game/player/DataGameUserSave.h"
#include "game/player/DataStatisticsSave.h"
#include "tests/support/game/GameBoot.h"

namespace {

// A player of 59 wins whose tank was never repaired for them, with one Shark (3 h period)
// bought at 9:00 on the given day and five reminders sent.
void StoreTank(engine::PreferenceStore& prefs, int lastDay, int sharkDay) {
  DataGameUserSave user;
  user.day = lastDay;
  user.month = 6;
  user.canRecord = true;
  prefs.SetString("DataGameUserSave", RecordJson::ToText(user));
  DataStatisticsSave statistics;
  statistics.playtimes = statistics.Allplaytimes = statistics.Mode1playtimes = 80;
  statistics.wintimes = statistics.Allwintimes = statistics.Mode1wintimes = 59;
  prefs.SetString("DataStatistics", RecordJson::ToText(statistics));
  prefs.SetString("DataGameFishSave",
                  "{\"hadShowedGuide\":true,\"unlockFishLevel\":1,\"maxFishCount\":5,\"reduceFishCoinRate\":1.0,"
                  "\"rareAppearRate\":0.0,\"notificaitionIndex\":10,\"notificaitionTimes\":5,\"ownFishList\":["
                  "{\"fishLevel\":13,\"recordTime\":32400,\"rewardType\":0,\"recordDay\":" +
                      std::to_string(sharkDay) + "}]}");
}

constexpr int kJune14 = 19888, kJune15 = 19889;

TEST(AquariumStartup, NewDayMakesTheFishReadyAndTheTableRepairsTheUnlockedLevel) {
  struct Case {
    int lastDay;  // the profile's last launch: the 14th makes the 15th a new day
    int sharkDay;
    bool ready;
    int reminders;
  };
  // At 10:00 a Shark bought at 9:00 is not ready unless its day is behind it.
  for (const Case c : {Case{14, kJune14, true, 0}, Case{15, kJune15, false, 5}}) {
    SCOPED_TRACE(c.lastDay);
    game_testing::GameBoot::Options options;
    options.now = {2024, 6, 15, 10, 0, 0, 0};
    game_testing::GameBoot boot(options);
    StoreTank(boot.harness.prefs(), c.lastDay, c.sharkDay);
    ASSERT_TRUE(boot.BootToTable());
    boot.harness.RunFrames(2);
    DataGameFish* fish = DataGameFish::Instance();
    ASSERT_NE(fish, nullptr);
    const DataGameFishSave stored =
        RecordJson::FromText<DataGameFishSave>(boot.harness.prefs().GetString("DataGameFishSave").value_or(""));
    EXPECT_EQ(stored.notificaitionTimes, c.reminders);
    EXPECT_EQ(stored.unlockFishLevel, 3);
    EXPECT_TRUE(boot.harness.log().Contains("Fix unlock fish level to 3"));
    const auto& own = fish->GetDataGameFishSave().ownFishList;
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(fish->CheckFishReward(own[0].get()).ready, c.ready);
  }
}

}  // namespace
