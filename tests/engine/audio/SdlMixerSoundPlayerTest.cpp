/*
 * Runs the SDL_mixer player on real sound files and judges it mostly by Mix_Playing(-1), which
 * counts the channels now playing. The counts are read right after the plays, while the effects
 * still sound. Further tests follow when an effect is decoded, by the player's own counter, and
 * what is logged when a file is missing or broken.
 */
#include "engine/audio/SdlMixerSoundPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// SDL's dummy audio driver plays into nowhere, so channels really start and run.
class SdlMixerSoundPlayerTest : public ::testing::Test {
 protected:
  // Has to happen before a test builds its player, because SDL reads the variable when audio is
  // initialised.
  void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
  void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }
  const std::string sound = std::string(SOLITAIRE_ASSETS_DIR) + "/Sound/";
};

TEST_F(SdlMixerSoundPlayerTest, OverlappingEffectsEachGetTheirOwnChannel) {
  SdlMixerSoundPlayer player;
  ASSERT_TRUE(player.Available());
  ASSERT_TRUE(player.Preload("g_victory", sound + "g_victory.wav"));
  ASSERT_TRUE(player.Preload("g_getchest", sound + "g_getchest.mp3"));
  player.Play("g_victory");
  player.Play("g_victory", 0.5f);
  player.Play("g_getchest");
  // Two of the three are the same effect at different volumes, so a repeat does not reuse its own
  // channel either.
  EXPECT_EQ(Mix_Playing(-1), 3) << "a new effect never cuts one that is playing";
  player.StopAll();
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlMixerSoundPlayerTest, MutedPlaysNothingAndMutingStopsWhatPlays) {
  SdlMixerSoundPlayer player;
  ASSERT_TRUE(player.Preload("se_win", sound + "se_win.wav"));
  player.Play("se_win");
  player.SetMuted(true);
  EXPECT_EQ(Mix_Playing(-1), 0);
  player.Play("se_win");
  EXPECT_EQ(Mix_Playing(-1), 0);
  player.SetMuted(false);
  player.Play("se_win");
  // One and not two: the play asked for while muted is dropped, not held back until the sound
  // returns.
  EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST_F(SdlMixerSoundPlayerTest, MissingFilesAndNamesAreLoggedOrIgnored) {
  LogCapture log;
  SdlMixerSoundPlayer player;
  EXPECT_FALSE(player.Preload("nothing", sound + "no_such_effect.wav"));
  EXPECT_TRUE(log.Contains(LogChannel::Warning, "Sound: cannot load"));
  player.Play("nothing");
  player.Play("never_preloaded");
  EXPECT_EQ(Mix_Playing(-1), 0);
}

// A fresh table plays none of a win's effects: they take no memory until they sound.
TEST_F(SdlMixerSoundPlayerTest, EffectsAreDecodedOnTheirFirstPlayAndKept) {
  SdlMixerSoundPlayer player;
  ASSERT_TRUE(player.Preload("se_placecard", sound + "se_placecard.wav"));
  ASSERT_TRUE(player.Preload("g_victory", sound + "g_victory.wav"));
  EXPECT_EQ(player.decodedEffects(), 0u);
  player.Play("se_placecard");
  EXPECT_EQ(player.decodedEffects(), 1u);
  EXPECT_EQ(Mix_Playing(-1), 1);
  player.Play("se_placecard");
  EXPECT_EQ(player.decodedEffects(), 1u) << "decoded once";
  EXPECT_EQ(Mix_Playing(-1), 2);
  // Muted, nothing plays and nothing is decoded for it.
  player.SetMuted(true);
  // This effect is preloaded but has not been played yet, so decoding it now would raise the count
  // to 2.
  player.Play("g_victory");
  EXPECT_EQ(player.decodedEffects(), 1u);
}

TEST_F(SdlMixerSoundPlayerTest, EffectThatWillNotDecodeIsToldOnceAndPlaysNothing) {
  const std::string broken = ::testing::TempDir() + "broken_effect.wav";
  { std::ofstream(broken) << "RIFF, but not a sound"; }
  LogCapture log;
  SdlMixerSoundPlayer player;
  ASSERT_TRUE(player.Preload("broken", broken)) << "readable: decoded when it first plays";
  player.Play("broken");
  player.Play("broken");
  EXPECT_EQ(Mix_Playing(-1), 0);
  // Two plays but one warning: the failure is remembered after the first attempt.
  EXPECT_EQ(log.Count(LogChannel::Warning), 1u);
  EXPECT_TRUE(log.Contains(LogChannel::Warning, "Sound: cannot load " + broken));
  std::remove(broken.c_str());
}

TEST_F(SdlMixerSoundPlayerTest, BusyChannelsGrowThePoolInsteadOfCutting) {
  SdlMixerSoundPlayer player;
  ASSERT_TRUE(player.Preload("g_victory", sound + "g_victory.wav"));
  // Three more plays than the starting pool holds, so the last ones find no free channel unless
  // the pool grows.
  for (int i = 0; i < SdlMixerSoundPlayer::kChannels + 3; ++i) player.Play("g_victory");
  EXPECT_EQ(Mix_Playing(-1), SdlMixerSoundPlayer::kChannels + 3);
}

}  // namespace
}  // namespace engine
