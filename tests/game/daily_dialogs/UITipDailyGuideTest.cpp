// The daily challenge's guide on the real game scene: its opener, its three pictured steps in
// the player's language, and its two ways out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/daily/UITipDailyGuide.h"
#include "game/screens/UIControl.h"
#include "tests/support/game/GameBoot.h"

namespace {

using game_testing::GameBoot;

constexpr const char* kDialog = "CanvasFloat/UITipDailyGuide";

// Compares whole strings, so a text that merely contains the item does not count as drawn.
bool Drawn(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

TEST(DailyGuide, OpensOnceWithItsThreeStepsAndEitherButtonClosesIt) {
  // Each button gets its own boot, so the second round does not inherit an open or half-closed
  // guide from the first.
  for (const char* button : {"BtnOk", "BtnClose"}) {
    SCOPED_TRACE(button);
    GameBoot boot;
    ASSERT_TRUE(boot.BootToTable());
    // Both calls come before any frame has run, so the second must be turned away even while the
    // first guide is only just made.
    boot.control()->ShowTipDailyGuide(true);
    boot.control()->ShowTipDailyGuide(true);
    boot.harness.RunSeconds(1);
    ASSERT_NE(boot.harness.Find(kDialog), nullptr);
    const auto& layer = boot.harness.Find("CanvasFloat")->children();
    EXPECT_EQ(std::count_if(layer.begin(), layer.end(), [](const auto& c) { return c->name() == "UITipDailyGuide"; }),
              1)
        << "a second call while it is up opens nothing more";

    // Taken once for all pages: the steps are on screen together, with no paging between them.
    // Page numbers start at 1 and include PageCount.
    const std::vector<std::string> sprites = boot.driver.DrawnSprites();
    for (int page = 1; page <= UITipDailyGuide::PageCount; ++page)
      EXPECT_TRUE(Drawn(sprites, "UI/DailyGuide/Page" + std::to_string(page))) << "page " << page;
    const std::vector<std::string> texts = boot.driver.DrawnTexts();
    EXPECT_TRUE(Drawn(texts, "How to Play"));
    EXPECT_TRUE(Drawn(texts, "Finish every day of a month to open a reward chest."));

    ASSERT_TRUE(boot.driver.Tap(std::string(kDialog) + "/Panel/" + button));
    ASSERT_TRUE(boot.harness.RunUntil([&] { return boot.harness.Find(kDialog) == nullptr; }, 120));
    // The control's own reference has to be empty as well as the node gone, or the next call could
    // take the guide for open.
    EXPECT_EQ(boot.control()->uiTipDailyGuide.Get(), nullptr);
    // Passes false where the first calls passed true; the guide opens with either.
    boot.control()->ShowTipDailyGuide(false);
    boot.harness.RunFrame();
    EXPECT_NE(boot.harness.Find(kDialog), nullptr) << "opens again once closed";
  }
}

TEST(DailyGuide, SpeaksThePlayersLanguage) {
  struct Case {
    const char* language;
    const char* title;
  };
  for (const Case c : {Case{"de", "So wird gespielt"}, Case{"ja", "遊び方"}, Case{"ar", "طريقة اللعب"}}) {
    SCOPED_TRACE(c.language);
    GameBoot::Options options;
    // The language goes into the options before the boot is built, so the whole start-up already
    // runs in it.
    options.language = c.language;
    GameBoot boot(options);
    ASSERT_TRUE(boot.BootToTable());
    boot.control()->ShowTipDailyGuide(false);
    boot.harness.RunSeconds(0.5f);
    EXPECT_TRUE(Drawn(boot.driver.DrawnTexts(), c.title));
  }
}

}  // namespace
