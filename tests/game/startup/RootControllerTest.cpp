/*
 * Checks the root controller against a booted game: the new-day check, the sound and music
 * switches, the banner strip, saving on pause, opening pop-ups and changing the background. The
 * controller reaches other systems through UIControlHooks, so the tests install hooks that count
 * or journal the calls and then compare the journal with the expected one. Timing matters
 * throughout: Boot only builds the scene, and start-up decisions fall in the first frame after it.
 * Tests that need a finished table use BootToTable, while those about start-up change settings
 * between Boot and that frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/UiBuilder.h"
#include "game/player/DataSetting.h"
#include "game/screens/UIControl.h"
#include "game/screens/UIControlHooks.h"
#include "game/screens/UIGame.h"
#include "game/framework/UIFloatDialog.h"
#include "game/solitaire/DataGamePlaying.h"
#include "game/themes/UISpritePool.h"
#include "tests/support/game/GameBoot.h"

// A pop-up for the opener tests; it notes when its show starts.
class StartupTestTip : public UIFloatDialog {
 public:
  // Null until the opener's first callback sets it; a dialog opened without that callback records
  // nothing.
  std::vector<std::string>* journal = nullptr;
  // Notes the call before passing it on, so the entry lands between the opener's "before" and
  // "after".
  void Show(bool playAnim) override {
    if (journal) journal->push_back(std::string("show ") + (playAnim ? "animated" : "at once"));
    UIFloatDialog::Show(playAnim);
  }
};

namespace {

using game_testing::GameBoot;

struct NewDayCase {
  const char* name;
  // Day first, then month: {14, 6} is the fourteenth of June.
  std::optional<UIControlHooks::DayMonth> stored;  // none: no profile hook at all
  engine::DateTime today;
  bool newDay;
};

// The year plays no part: a stored 15/6 met on 15 June 2025 is the same day even if it was written
// in 2024. The comparison is for difference, not for later or earlier.
TEST(RootController, NewDayCheckComparesDayAndMonthOnly) {
  const engine::DateTime june15{2024, 6, 15, 10, 0, 0, 0};
  const std::vector<NewDayCase> cases = {
      {"first launch: a new profile stores yesterday's day", UIControlHooks::DayMonth{14, 6}, june15, true},
      {"same day and month a year later", UIControlHooks::DayMonth{15, 6}, {2025, 6, 15, 8, 0, 0, 0}, false},
      {"same day", UIControlHooks::DayMonth{15, 6}, june15, false},
      {"same day of another month", UIControlHooks::DayMonth{15, 5}, june15, true},
      {"first of the month after the last day", UIControlHooks::DayMonth{31, 5}, {2024, 6, 1, 0, 0, 0, 0}, true},
      {"no profile yet", std::nullopt, june15, false},
  };
  for (const NewDayCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameBoot::Options options;
    // The clock is set through the boot options, so the controller already sees this date when it
    // starts.
    options.now = c.today;
    GameBoot boot(options);
    std::vector<std::string> calls;
    UIControlHooks& hooks = UIControlHooks::Current();
    // With nothing stored the hook stays uninstalled, which is a different case from a hook that
    // returns no value.
    if (c.stored) {
      hooks.storedDayMonth = [&] {
        calls.push_back("stored");
        return c.stored;
      };
    }
    hooks.dailyCheckAndAddMonth = [&] { calls.push_back("CheckAndAddMonth"); };
    hooks.dailyUnlockDay = [&] { calls.push_back("UnlockDay"); };
    hooks.fishResetAllRewardTime = [&] { calls.push_back("ResetAllFishRewardTime"); };
    hooks.userSetDailyTime = [&] {
      // Stored last: the steps before it still see the old day.
      calls.push_back("SetUserhDailyTime");
    };
    boot.Boot();
    EXPECT_FALSE(boot.control()->isNewDay) << "decided when the scene starts, not when it is built";
    boot.harness.RunFrame();
    EXPECT_EQ(boot.control()->isNewDay, c.newDay);
    std::vector<std::string> want;
    // The stored day is read once in every case that has a hook; the four follow-up calls come
    // only on a new day and in this order.
    if (c.stored) want.push_back("stored");
    if (c.newDay)
      want.insert(want.end(), {"CheckAndAddMonth", "UnlockDay", "ResetAllFishRewardTime", "SetUserhDailyTime"});
    EXPECT_EQ(calls, want);
    // Once per launch: the rest of loading and a trip to the background do not repeat it.
    ASSERT_TRUE(boot.RunLoading());
    boot.harness.SetApplicationPaused(true);
    boot.harness.SetApplicationPaused(false);
    boot.harness.RunFrame();
    EXPECT_EQ(calls, want);
    // The skip is logged exactly when there was no hook to ask, so an ordinary same-day start
    // stays silent.
    EXPECT_EQ(boot.harness.log().Contains("the new-day check is skipped"), !c.stored);
  }
}

TEST(RootController, SoundSwitchesAtStartSetTheSourcesAndMuteAds) {
  struct Case {
    bool sound, music, muted;
  };
  for (const Case c :
       {Case{true, true, false}, Case{false, true, true}, Case{true, false, true}, Case{false, false, true}}) {
    SCOPED_TRACE("sound " + std::to_string(c.sound) + " music " + std::to_string(c.music));
    GameBoot boot;
    int adMutes = 0;
    UIControlHooks::Current().setAdMute = [&] { ++adMutes; };
    boot.Boot();
    // Set after Boot but before the first frame, because the controller applies the stored
    // switches when it starts.
    DataSetting::Instance()->SetGameSound(c.sound);
    DataSetting::Instance()->SetGameMusic(c.music);
    boot.harness.RunFrame();
    UIControl* control = boot.control();
    EXPECT_EQ(control->mAudioSound->activeSelf(), c.sound);
    EXPECT_EQ(control->mAudioMusicNormal->activeSelf(), c.music);
    // The player's mute follows the sound switch alone; music off by itself leaves effects
    // audible.
    EXPECT_EQ(boot.sound.Muted(), !c.sound);
    // Ads are muted as soon as either switch is off. Only the presence of a call is checked, so
    // the case with both switches off may mute more than once.
    EXPECT_EQ(adMutes > 0, c.muted);
    EXPECT_EQ(boot.harness.log().Contains("SetAdMute!!"), c.muted);
    ASSERT_TRUE(boot.RunLoading());
    // Forgets whatever loading played, so the list below holds this one effect or nothing.
    boot.sound.ClearPlayed();
    UIControl::PlayAudio("se_placecard");
    EXPECT_EQ(boot.sound.PlayedNames(),
              c.sound ? std::vector<std::string>{"se_placecard"} : std::vector<std::string>{});
  }
}

TEST(RootController, SwitchingSoundBackOnUnmutesEffectsButNeverAds) {
  GameBoot boot;
  int adMutes = 0;
  UIControlHooks::Current().setAdMute = [&] { ++adMutes; };
  ASSERT_TRUE(boot.BootToTable());
  EXPECT_EQ(adMutes, 0);
  DataSetting::Instance()->SetGameSound(false);
  // Changing the stored setting and telling the controller are two separate steps, and the test
  // takes both each way.
  boot.control()->SetGameSound(false);
  EXPECT_TRUE(boot.sound.Muted());
  EXPECT_EQ(adMutes, 1);
  DataSetting::Instance()->SetGameSound(true);
  boot.control()->SetGameSound(true);
  EXPECT_FALSE(boot.sound.Muted());
  EXPECT_TRUE(boot.control()->mAudioSound->activeSelf());
  // Still 1: turning sound back on sends no further call to the ad hook.
  EXPECT_EQ(adMutes, 1);
}

TEST(RootController, BannerStateShowsTheStripBehindTheBanner) {
  GameBoot boot;
  std::function<void(bool)> bannerState;
  UIControlHooks::Current().setBannerStateCallback = [&](std::function<void(bool)> callback) {
    bannerState = callback;
  };
  boot.Boot();
  EXPECT_FALSE(bannerState) << "installed when the scene starts";
  boot.harness.RunFrame();
  // Guards the direct calls below, as an empty std::function throws when called.
  ASSERT_TRUE(bannerState);
  engine::Node* strip = boot.control()->bannerBottomBgGo.Get();
  ASSERT_NE(strip, nullptr);
  // The strip starts hidden and follows each reported state directly, without a frame in between.
  EXPECT_FALSE(strip->activeSelf());
  bannerState(true);
  EXPECT_TRUE(strip->activeSelf());
  bannerState(false);
  EXPECT_FALSE(strip->activeSelf());
}

// Each test starts with a dealt game in play and no saved record, so a true Saved() can only come
// from what the test itself does.
class PauseSave : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(boot.BootToTable());
    game = boot.game();
    ASSERT_TRUE(game->PlayLevel(1, 1));
    boot.harness.RunSeconds(3);  // the deal lands
    // Removes any record written while booting and dealing.
    DataGamePlaying::Instance()->ClearSavedCardList();
  }
  bool Saved() const { return DataGamePlaying::Instance()->HasSavedGame(); }

  GameBoot boot;
  // Points into the booted scene and is not owned here.
  UIGame* game = nullptr;
};

TEST_F(PauseSave, GameInPlayIsSavedWhenTheAppIsSentAway) {
  // A count other than zero, so the saved status can be told from a default one.
  game->AddMove(3);
  boot.harness.SetApplicationPaused(false);
  EXPECT_FALSE(Saved()) << "coming back saves nothing";
  boot.harness.SetApplicationPaused(true);
  ASSERT_TRUE(Saved());
  const DataGamePlayingSave& save = DataGamePlaying::Instance()->GetDataGamePlayingSave();
  // Thirteen piles: four foundations, seven tableau piles, the waste and the stock. The sum below
  // shows that together they hold the full deck, with no card lost or saved twice.
  EXPECT_EQ(save.savedCardListUC.size(), 13u);
  size_t cards = 0;
  for (const auto& pile : save.savedCardListUC) cards += pile.size();
  EXPECT_EQ(cards, 52u);
  EXPECT_EQ(save.otherStatus[0], 3);
  // Written through to the preference store, so a kill in the background keeps it.
  EXPECT_TRUE(boot.harness.prefs().HasKey(DataGamePlaying::DataGamePlayingSaveName));
}

TEST_F(PauseSave, NothingIsSavedWhileWonAutoPlayingOrNotPlaying) {
  struct Case {
    const char* name;
    // A pointer to member lets one loop switch a different flag of the same game in each case.
    bool UIGame::*flag;
    bool value;
  };
  for (const Case c : {Case{"won", &UIGame::isWin, true}, Case{"auto-playing", &UIGame::isAutoPlay, true},
                       Case{"no game in play", &UIGame::isPlayingGame, false}}) {
    SCOPED_TRACE(c.name);
    const bool before = game->*c.flag;
    game->*c.flag = c.value;
    boot.harness.SetApplicationPaused(true);
    EXPECT_FALSE(Saved());
    // Restored so that each case tests a single flag; otherwise a later case could pass because of
    // an earlier one.
    game->*c.flag = before;
  }
  // The control case: with all flags back, the same pause call does save, so the refusals above
  // came from the flags and not from a pause that never arrived.
  boot.harness.SetApplicationPaused(true);
  EXPECT_TRUE(Saved()) << "the same table saves once the flags allow it";
}

class Openers : public ::testing::Test {
 protected:
  void SetUp() override {
    // OpenDialog is given only a typed reference and no template name, so this name has to match
    // the dialog's type. It is registered before the boot.
    engine::ui::RegisterTemplate("Prefabs/StartupTestTip", [] {
      return engine::ui::Panel("StartupTestTip").Size(400, 300).Add<StartupTestTip>();
    });
    ASSERT_TRUE(boot.BootToTable());
  }
  // Pop-ups are created as children of the float canvas, so its child count is the number that
  // exist.
  size_t PopupCount() const { return boot.scene.canvasFloat->ChildCount(); }

  GameBoot boot;
  // Shared with the opener: set while the pop-up lives and empty once it has been destroyed, which
  // is how a later call knows whether it may open another.
  engine::Ref<StartupTestTip> tip;
  std::vector<std::string> journal;
};

TEST_F(Openers, SecondCallWhileOpenDoesNothing) {
  auto setJournal = [this](StartupTestTip& dialog) {
    // Runs before Show, so the dialog already has its journal when the show is noted.
    dialog.journal = &journal;
    journal.push_back("before");
  };
  auto after = [this](StartupTestTip&) { journal.push_back("after"); };
  StartupTestTip* first = boot.control()->OpenDialog(tip, true, setJournal, after);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->node()->parent(), boot.scene.canvasFloat);
  EXPECT_EQ(journal, (std::vector<std::string>{"before", "show animated", "after"}));
  // Refused in the very frame of the first call, and again a frame later with the other animation
  // flag. A refused call returns null and runs neither callback, so the journal stays at three
  // entries.
  EXPECT_EQ(boot.control()->OpenDialog(tip, true, setJournal, after), nullptr);
  boot.harness.RunFrame();
  EXPECT_EQ(boot.control()->OpenDialog(tip, false, setJournal, after), nullptr);
  EXPECT_EQ(PopupCount(), 1u);
  EXPECT_EQ(tip.Get(), first);
  EXPECT_EQ(journal.size(), 3u) << "a call while open is not queued either";
}

TEST_F(Openers, ClosedDialogIsCreatedAfresh) {
  StartupTestTip* first = boot.control()->OpenDialog(tip, false);
  ASSERT_NE(first, nullptr);
  boot.harness.RunFrames(3);
  first->Close(false);
  // Gives the closed pop-up frames in which to be destroyed before the reference is checked.
  boot.harness.RunFrames(3);
  EXPECT_EQ(tip.Get(), nullptr) << "a closed pop-up destroys itself";
  EXPECT_EQ(PopupCount(), 0u);
  StartupTestTip* second = boot.control()->OpenDialog(tip, false);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(tip.Get(), second);
  EXPECT_EQ(PopupCount(), 1u);
}

TEST_F(Openers, MissingTemplateLeavesTheReferenceEmpty) {
  // No template is registered for the base dialog type here, so the opener has nothing to create:
  // it returns null and logs an error that names the type.
  engine::Ref<UIFloatDialog> missing;
  EXPECT_EQ(boot.control()->OpenDialog(missing, true), nullptr);
  EXPECT_EQ(missing.Get(), nullptr);
  EXPECT_TRUE(boot.harness.log().Contains(engine::LogChannel::Error, "UIFloatDialog"));
}

TEST(RootController, SetBgReplacesTheBackgroundWithTheStoredOne) {
  GameBoot boot;
  ASSERT_TRUE(boot.BootToTable());
  UIControl* control = boot.control();
  engine::Node* bgParent = control->bgParent.Get();
  ASSERT_TRUE(bgParent->activeSelf());
  ASSERT_NE(control->bg.Get(), nullptr);
  // The stored index counts from 0 and the template names from 1, in two digits: index 4 gives
  // "Bg05".
  const std::string first = "Bg" + UISpritePool::TwoDigits(DataSetting::Instance()->GetBgIndex() + 1);
  // rfind from position 0 is a prefix test, so the node's name may carry something after the
  // template's name.
  EXPECT_EQ(control->bg->name().rfind(first, 0), 0u) << control->bg->name();

  struct Case {
    int index;         // stored background index
    const char* name;  // template made: index + 1
    bool decoration;   // the aquarium backgrounds carry "SeavaleObject"
  };
  for (const Case c : {Case{4, "Bg05", false}, Case{0, "Bg01", true}, Case{2, "Bg03", true}, Case{11, "Bg12", false}}) {
    SCOPED_TRACE(c.name);
    // A copy of the reference, which stays on the old node while SetBg points the controller at a
    // new one.
    engine::Ref<engine::Node> old = control->bg;
    // SetBg takes no argument and reads the stored index, so the index must be stored first.
    DataSetting::Instance()->SetBgUseIndex(c.index);
    control->SetBg();
    // The old background's removal is checked only after a frame; a single child left under the
    // parent then shows that backgrounds do not pile up.
    boot.harness.RunFrame();
    EXPECT_TRUE(old.IsDestroyed());
    ASSERT_NE(control->bg.Get(), nullptr);
    EXPECT_EQ(control->bg->name().rfind(c.name, 0), 0u) << control->bg->name();
    EXPECT_EQ(bgParent->ChildCount(), 1u);
    engine::Node* decoration = control->bg->Find("SeavaleObject");
    EXPECT_EQ(decoration != nullptr, c.decoration);
    // The controller's answer must follow the new background, including null after a change from
    // one with a decoration to one without.
    EXPECT_EQ(control->GetSeavaleObject(), decoration);
    control->SetSeavaleObjectActive(true);  // nothing at all without a decoration
    if (decoration) {
      control->SetSeavaleObjectActive(false);
      EXPECT_FALSE(decoration->activeSelf());
      control->SetSeavaleObjectActive(true);
      EXPECT_TRUE(decoration->activeSelf());
    }
  }
  // Hides the background node itself; the controller keeps its reference, so the same node can be
  // shown again.
  control->SetBgActive(false);
  EXPECT_FALSE(control->bg->activeSelf());
  control->SetBgActive(true);
  EXPECT_TRUE(control->bg->activeSelf());
}

// No frame runs after Boot, so no background has been made yet. The switches must accept the empty
// references and must not create a background as a side effect.
TEST(RootController, BackgroundSwitchesBeforeTheFirstBackgroundDoNothing) {
  GameBoot boot;
  boot.Boot();
  UIControl* control = boot.control();
  control->SetBgActive(false);
  control->SetSeavaleObjectActive(false);
  EXPECT_EQ(control->bg.Get(), nullptr);
  EXPECT_EQ(control->GetSeavaleObject(), nullptr);
  EXPECT_EQ(control->bgParent->ChildCount(), 0u);
}

}  // namespace
