/*
 * Runs the game's start-up one frame at a time and checks what each frame has brought into being.
 * The first test installs recording hooks, boots, and compares a snapshot after each of twelve
 * frames with a table; it then follows the percentage counter to the frame that hides the loading
 * screen. A step callback notes the frame number of each step, which ties the whole sequence to
 * exact frames. The second test boots straight to the table and checks the notification provider
 * and a first deal.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/player/DataSetting.h"
#include "game/screens/UIControl.h"
#include "game/screens/UIControlHooks.h"
#include "game/daily/UIDaily.h"
#include "game/screens/UIGame.h"
#include "game/screens/UILoadingScene.h"
#include "game/aquarium/UISeavale.h"
#include "game/themes/UITheme.h"
#include "tests/support/game/GameBoot.h"

namespace {

using game_testing::GameBoot;

// What the scene looks like after one frame of the loading sequence.
struct Snapshot {
  // The expected rows and Take fill this struct by position, so a field added or moved here must
  // be moved in both.
  std::string text;
  bool setting, sound, levels, sprites;
  bool seavaleBuilt, gameBuilt, themeBuilt, dailyBuilt;
  bool bg;
  bool loadingShown;
};

// Needs a booted scene, because the root controller is used without a null check.
Snapshot Take(GameBoot& boot) {
  UIControl* control = boot.control();
  // A screen counts as built only once its component has awoken; a reference that is merely set
  // still gives false.
  auto built = [](engine::Component* screen) { return screen && screen->awoken(); };
  return {boot.scene.loading->textLoading->text(),
          boot.HasSingleton("DataSetting"),
          boot.HasSingleton("SoundManager"),
          boot.HasSingleton("DataLevelCsv"),
          boot.HasSingleton("UISpritePool"),
          built(control->uiSeavale.Get()),
          built(control->uiGame.Get()),
          built(control->uiTheme.Get()),
          built(control->uiDaily.Get()),
          control->bg.Get() != nullptr,
          boot.scene.loading->node()->activeSelf()};
}

TEST(LoadingSequence, EachStepHasItsOwnFrameAndPercentage) {
  GameBoot boot;
  std::vector<std::string> calls;
  UIControlHooks& hooks = UIControlHooks::Current();
  // The hooks are filled in before Boot, so they are in place for every loading step that calls
  // them.
  hooks.initAdLogic = [&](engine::Node* canvasAd, std::function<bool()> notificationOn) {
    EXPECT_EQ(canvasAd, boot.scene.canvasAd);
    // to_string turns the bool into a digit, hence "notification=1" in the expected list when the
    // switch is on.
    calls.push_back("initAdLogic notification=" + std::to_string(notificationOn()));
  };
  hooks.createProfileAndStatistics = [&] { calls.push_back("profile"); };
  hooks.createDailyData = [&] { calls.push_back("daily"); };
  hooks.createFishData = [&] { calls.push_back("fish"); };
  hooks.showUpgradeDialog = [&](engine::Node* canvasAd) {
    EXPECT_EQ(canvasAd, boot.scene.canvasAd);
    calls.push_back("upgrade");
  };
  boot.Boot();
  std::vector<std::pair<int, long>> steps;  // step, frame it ran in
  // Installed after Boot but before the first frame, which is early enough to catch step 0.
  boot.scene.loading->onStep = [&](int step) { steps.emplace_back(step, boot.harness.time().frameCount); };
  ASSERT_NE(boot.control(), nullptr);
  EXPECT_EQ(boot.game(), nullptr) << "the game screen builds itself only during loading";

  //            text   set  snd  lvl  spr  sea  game thm  dly  bg   loading
  const std::vector<Snapshot> expected = {
      {"10%", true, false, false, false, false, false, false, false, false, true},
      {"15%", true, false, false, false, false, false, false, false, false, true},
      {"20%", true, true, false, false, false, false, false, false, false, true},
      {"30%", true, true, false, false, false, false, false, false, false, true},
      {"35%", true, true, false, false, false, false, false, false, false, true},
      {"40%", true, true, true, false, false, false, false, false, false, true},
      {"45%", true, true, true, true, false, false, false, false, false, true},
      {"50%", true, true, true, true, true, false, false, false, false, true},
      {"55%", true, true, true, true, true, true, false, false, false, true},
      {"60%", true, true, true, true, true, true, true, false, false, true},
      {"65%", true, true, true, true, true, true, true, true, false, true},
      {"75%", true, true, true, true, true, true, true, true, true, true},
  };
  // Row i describes the state after frame i + 1. Each row must differ from the one before only by
  // what that frame's step did, so work moved to another frame fails at the exact row.
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i + 1));
    boot.harness.RunFrame();
    const Snapshot got = Take(boot);
    const Snapshot& want = expected[i];
    EXPECT_EQ(got.text, want.text);
    EXPECT_EQ(got.setting, want.setting);
    EXPECT_EQ(got.sound, want.sound);
    EXPECT_EQ(got.levels, want.levels);
    EXPECT_EQ(got.sprites, want.sprites);
    EXPECT_EQ(got.seavaleBuilt, want.seavaleBuilt);
    EXPECT_EQ(got.gameBuilt, want.gameBuilt);
    EXPECT_EQ(got.themeBuilt, want.themeBuilt);
    EXPECT_EQ(got.dailyBuilt, want.dailyBuilt);
    EXPECT_EQ(got.bg, want.bg);
    EXPECT_EQ(got.loadingShown, want.loadingShown);
  }
  // The upgrade prompt is absent from this list, which shows that it has not been asked for by the
  // twelfth frame.
  EXPECT_EQ(calls, (std::vector<std::string>{"initAdLogic notification=1", "profile", "daily", "fish"}));
  // Each empty screen builds itself and goes out of sight until the table jumps to it.
  for (engine::Component* screen : {static_cast<engine::Component*>(boot.control()->uiSeavale.Get()),
                                    static_cast<engine::Component*>(boot.control()->uiTheme.Get()),
                                    static_cast<engine::Component*>(boot.control()->uiDaily.Get())})
    EXPECT_FALSE(screen->node()->activeSelf());

  // The counter: 80 and 81 fall in the first frame (the wait is for the end of that frame),
  // then one per frame up to 99.
  std::vector<std::string> counter;
  // Nineteen frames for the nineteen values 81 to 99; the loading screen must stay visible through
  // all of them.
  for (int frame = 0; frame < 19; ++frame) {
    boot.harness.RunFrame();
    counter.push_back(boot.scene.loading->textLoading->text());
    EXPECT_TRUE(boot.scene.loading->node()->activeSelf());
  }
  std::vector<std::string> want;
  for (int percent = 81; percent <= 99; ++percent) want.push_back(std::to_string(percent) + "%");
  EXPECT_EQ(counter, want);
  EXPECT_FALSE(boot.harness.log().Contains("Load MainScene Complete!"));

  // The frame after 99% hides the loading screen, shows the game and writes the log line. The text
  // is not touched again, so 100% is never displayed.
  boot.harness.RunFrame();
  EXPECT_FALSE(boot.scene.loading->node()->activeSelf());
  EXPECT_TRUE(boot.game()->node()->activeSelf());
  EXPECT_TRUE(boot.harness.log().Contains("Load MainScene Complete!"));
  EXPECT_EQ(boot.scene.loading->textLoading->text(), "99%");

  std::vector<long> frames;
  for (size_t i = 0; i < steps.size(); ++i) {
    // Step numbers must run from 0 without a gap or a repeat, so that an index into frames is also
    // a step number.
    EXPECT_EQ(steps[i].first, static_cast<int>(i));
    frames.push_back(steps[i].second);
  }
  // Fatal on purpose: the lines below index frames up to 13 and would read past its end if steps
  // were missing.
  ASSERT_EQ(steps.size(), 14u);
  for (int i = 1; i <= 12; ++i) EXPECT_EQ(frames[i], frames[0] + i) << "step " << i;
  EXPECT_EQ(frames[13], frames[12] + 19);
  // Worked out: step 0 runs in frame 1 and step 12 in frame 13, then 19 counter frames bring step
  // 13 to frame 32. That equals the 12 + 19 + 1 frames run above.
  EXPECT_EQ(frames[13], 32) << "the whole sequence is frame-bound";

  // The new-version prompt comes with the game screen's first show being done.
  boot.harness.RunFrames(90);
  // Last in the list and there exactly once, so the prompt follows all the loading hooks and does
  // not repeat during the 90 frames.
  EXPECT_EQ(calls.back(), "upgrade");
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "upgrade"), 1);
}

TEST(LoadingSequence, NotificationSwitchReachesTheAdLayerAndTheTableIsUsable) {
  GameBoot boot;
  std::function<bool()> notification;
  // Keeps the provider itself rather than its answer, so the test can ask again after each change
  // of the setting.
  UIControlHooks::Current().initAdLogic = [&](engine::Node*, std::function<bool()> on) { notification = on; };
  ASSERT_TRUE(boot.BootToTable());
  // Calling an empty std::function throws, so the test stops here if the hook never ran.
  ASSERT_TRUE(notification);
  // The provider reads the stored switch whenever it is asked, not once at start.
  DataSetting::Instance()->SetNotification(false);
  EXPECT_FALSE(notification());
  DataSetting::Instance()->SetNotification(true);
  EXPECT_TRUE(notification());
  UIGame* game = boot.game();
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(game->PlayLevel(1, 1));
  // Gives the deal time to finish before the game is expected to be in play.
  boot.harness.RunSeconds(3);
  EXPECT_TRUE(game->isPlayingGame);
}

}  // namespace
