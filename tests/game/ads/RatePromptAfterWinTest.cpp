// A real win on the table hands over to the rate prompt when its check is due, and the prompt
// hands over to the win dialog.
#include <gtest/gtest.h>

#include <string>

#include "engine/services/MemoryRemoteSettings.h"
#include "engine/services/Services.h"
#include "game/ads/RateController.h"
#include "game/ads/UITipRate.h"
#include "game/screens/UIControl.h"
#include "tests/game/ads/AdsFixture.h"
#include "tests/game/winflow/WonTable.h"

namespace {

using winflow_test::WonTable;

// The table one card from the end, with rate_pop=3 served and this many checks made before.
WonTable::Options AfterChecks(engine::MemoryRemoteSettings& remote, int askedBefore) {
  WonTable::Options options;
  options.beforeBoot = [&remote, askedBefore](game_testing::GameBoot& boot) {
    boot.harness.prefs().SetString(RateController::SaveKey,
                                   "{\"askedRateTime\":" + std::to_string(askedBefore) + ",\"isRated\":false}");
    engine::Services services = engine::Services::Current();
    services.remoteSettings = &remote;
    engine::Services::Install(services);
  };
  return options;
}

TEST(RatePromptAfterWin, TheDueCheckOpensThePromptAndAStarLeadsToTheWinDialog) {
  ads_test::AssetsRootScope root;
  engine::MemoryRemoteSettings remote{{{"app_opts", "rate_pop=3"}}};
  WonTable table(AfterChecks(remote, 2));
  game_testing::GameBoot& boot = *table.boot;
  ASSERT_TRUE(table.Win());
  ASSERT_TRUE(boot.harness.RunUntil([&] { return boot.control()->uiTipRate.Get() != nullptr; }, 400));
  EXPECT_EQ(table.Dialog(), nullptr) << "the win dialog waits for the prompt";

  boot.harness.RunSeconds(0.5f);
  ASSERT_TRUE(boot.driver.Tap("CanvasFloat/UITipRate/Panel/Stars/Star4"));
  EXPECT_NE(table.WaitForDialog(60), nullptr);
  EXPECT_EQ(boot.control()->uiTipRate.Get(), nullptr);
  EXPECT_TRUE(RateController::Instance()->rated());
}

TEST(RatePromptAfterWin, ACheckThatIsNotDueGoesStraightToTheWinDialog) {
  ads_test::AssetsRootScope root;
  engine::MemoryRemoteSettings remote{{{"app_opts", "rate_pop=3"}}};
  WonTable table(AfterChecks(remote, 0));
  ASSERT_TRUE(table.Win());
  EXPECT_NE(table.WaitForDialog(), nullptr);
  EXPECT_EQ(table.boot->harness.Find("CanvasFloat/UITipRate"), nullptr);
  EXPECT_EQ(RateController::Instance()->saveData.askedRateTime, 1);
}

}  // namespace
