/*
 * Checks that the sound manager loads its effects on its first frame, plays them by their exact
 * listed names, and stays quiet when switched off or left without a player. Most tests give it a
 * fake player that records each request, while the last decodes the shipped files through the real
 * mixer. The player and the assets root are set through static calls, so they outlast a test
 * unless they are put back.
 */
#include "game/audio/SoundManager.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/FakeSoundPlayer.h"
#include "engine/audio/SdlMixerSoundPlayer.h"
#include "engine/resources/Resources.h"
#include "tests/support/Harness.h"

namespace {

using engine::FakeSoundPlayer;
using engine::LogChannel;
using engine::testing::Harness;

// Both the names and their number are checked against this list, so an effect added to or removed
// from the manager must be changed here as well.
const std::vector<std::string> kEffectNames = {"g_getchest",  "g_getday",     "g_victory",       "g_victory2",
                                               "se_btnclick", "se_drawcard1", "se_drawcard3",    "se_errowcard",
                                               "se_newdeal",  "se_placecard", "se_placewincard", "se_resetdeckcard",
                                               "se_win",      "ui_getgift",   "ui_loading_out"};

class SoundManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousRoot_ = engine::Resources::AssetsRoot();
    engine::Resources::SetAssetsRoot(SOLITAIRE_ASSETS_DIR);
    SoundManager::SetPlayer(&player_);
  }
  void TearDown() override {
    // The manager keeps a pointer to player_, so it is cleared here, before the fixture's members
    // are destroyed.
    SoundManager::SetPlayer(nullptr);
    engine::Resources::SetAssetsRoot(previousRoot_);
  }

  // The manager after its first frame, when the effects are loaded.
  SoundManager* Started() {
    SoundManager* manager = SoundManager::Instance();
    harness_.RunFrame();
    return manager;
  }

  FakeSoundPlayer player_;
  // Declared after player_ and therefore destroyed before it, so the player outlives whatever the
  // harness tears down.
  Harness harness_;
  std::string previousRoot_;
};

TEST_F(SoundManagerTest, PreloadsTheFifteenEffectsOnItsFirstFrame) {
  SoundManager* manager = SoundManager::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_FALSE(player_.IsPreloaded("se_win"));  // not before its first frame
  harness_.RunFrame();
  ASSERT_EQ(manager->cachedAudios.size(), kEffectNames.size());
  for (const std::string& name : kEffectNames) EXPECT_TRUE(player_.IsPreloaded(name)) << name;
  // The name without extension leads to the file whatever its kind.
  EXPECT_EQ(manager->cachedAudios.at("se_win"), "Sound/se_win.wav");
  EXPECT_EQ(manager->cachedAudios.at("ui_getgift"), "Sound/ui_getgift.mp3");
  EXPECT_EQ(manager->cachedAudios.at("g_getchest"), "Sound/g_getchest.mp3");
}

TEST_F(SoundManagerTest, QuickRequestsOverlapInsteadOfCuttingEachOther) {
  SoundManager* manager = Started();
  manager->PlaySound("se_placecard");
  manager->PlaySound("se_placecard");
  manager->PlaySound("se_win");
  EXPECT_EQ(player_.PlayedNames(), (std::vector<std::string>{"se_placecard", "se_placecard", "se_win"}));
  // Nothing was stopped to make room, and the repeated name was played twice rather than merged
  // into one.
  EXPECT_EQ(player_.stopAllCount(), 0);
  for (const auto& play : player_.played()) EXPECT_EQ(play.volume, 1.0f);
}

TEST_F(SoundManagerTest, NamesOutsideTheListPlayNothing) {
  SoundManager* manager = Started();
  // The lookup is exact: an extension, a folder, an unlisted name and an empty one are all
  // refused.
  for (const char* name : {"se_win.wav", "Sound/se_win", "missing", ""}) manager->PlaySound(name);
  EXPECT_TRUE(player_.played().empty());
  EXPECT_TRUE(player_.unknown().empty());  // never even asked of the player
  EXPECT_TRUE(harness_.log().Contains(LogChannel::Warning, "unknown sound effect missing"));
}

TEST_F(SoundManagerTest, EffectsSwitchSilencesAndRestores) {
  SoundManager* manager = Started();
  manager->SetEffectsEnabled(false);
  EXPECT_TRUE(player_.Muted());
  manager->PlaySound("se_newdeal");
  // A request made while the effects are off is dropped, not kept: after switching on again, the
  // list holds just the second one.
  EXPECT_TRUE(player_.played().empty());
  manager->SetEffectsEnabled(true);
  manager->PlaySound("se_newdeal");
  EXPECT_EQ(player_.PlayedNames(), (std::vector<std::string>{"se_newdeal"}));
}

TEST(SoundManagerWithoutPlayer, LogsAndStaysSilent) {
  Harness harness;
  SoundManager::SetPlayer(nullptr);
  SoundManager* manager = SoundManager::Instance();
  harness.RunFrame();
  manager->PlaySound("se_win");
  manager->SetEffectsEnabled(false);
  // With no player to load into, the first frame leaves the cache empty, and the later calls must
  // still do no harm.
  EXPECT_TRUE(manager->cachedAudios.empty());
  EXPECT_TRUE(harness.log().Contains(LogChannel::Warning, "no sound player set; sound effects stay silent"));
  EXPECT_TRUE(harness.log().Contains(LogChannel::Warning, "se_win not played"));
}

TEST(SoundFiles, EveryEffectDecodesThroughTheMixer) {
  // The final 0 keeps a driver already set in the environment. This has to come before the mixer
  // is made, because that is when the audio device is opened.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const std::string previousRoot = engine::Resources::AssetsRoot();
  engine::Resources::SetAssetsRoot(SOLITAIRE_ASSETS_DIR);
  {
    // Made before the harness and so destroyed after it. The block ends both before the old assets
    // root returns.
    engine::SdlMixerSoundPlayer mixer;
    ASSERT_TRUE(mixer.Available()) << "SDL2_mixer could not open the dummy audio device";
    Harness harness;
    SoundManager::SetPlayer(&mixer);
    SoundManager* manager = SoundManager::Instance();
    harness.RunFrame();
    for (const std::string& name : kEffectNames) EXPECT_TRUE(manager->HasSound(name)) << name;
    EXPECT_FALSE(harness.log().Contains(LogChannel::Error, "could not load"));
    // The mixer is about to go out of scope, so the manager must let go of it first.
    SoundManager::SetPlayer(nullptr);
  }
  engine::Resources::SetAssetsRoot(previousRoot);
}

}  // namespace
