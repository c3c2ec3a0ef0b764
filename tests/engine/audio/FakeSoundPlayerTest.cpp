/*
 * Drives the fake player through the SoundPlayer interface, then reads the fake's own records to
 * see which plays it kept, at what volume, and which names it did not know.
 */
#include "engine/audio/FakeSoundPlayer.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(FakeSoundPlayer, RecordsPlaysOfPreloadedEffectsOnlyWhileUnmuted) {
  FakeSoundPlayer sound;
  SoundPlayer& player = sound;
  player.Preload("se_btnclick", "Sound/se_btnclick.wav");
  player.Preload("se_win", "Sound/se_win.wav");
  player.Play("se_btnclick");
  player.Play("se_win", 0.5f);
  player.Play("se_missing");
  player.SetMuted(true);
  player.Play("se_btnclick");
  player.SetMuted(false);
  player.Play("se_btnclick", 2.0f);
  // Of five plays three are kept: the unknown name and the muted one drop out.
  EXPECT_EQ(sound.PlayedNames(), (std::vector<std::string>{"se_btnclick", "se_win", "se_btnclick"}));
  EXPECT_FLOAT_EQ(sound.played()[1].volume, 0.5f);
  EXPECT_FLOAT_EQ(sound.played()[2].volume, 1.0f) << "volume is clamped";
  EXPECT_EQ(sound.unknown(), std::vector<std::string>{"se_missing"});
  EXPECT_EQ(sound.stopAllCount(), 1) << "muting silences what plays";
}

}  // namespace
}  // namespace engine
