#pragma once

#include <string>

#include "engine/audio/FakeSoundPlayer.h"
#include "engine/localization/FakeLocalization.h"
#include "game/screens/GameScene.h"
#include "tests/support/Harness.h"
#include "tests/support/ui/UiDriver.h"

class UIControl;
class UIGame;

namespace game_testing {

// The real game scene on the headless harness: the shipped assets and terms (FakeLocalization),
// a FakeSoundPlayer behind the sound manager, in-memory preferences. Set records, hooks and
// "now" first, then Boot(); everything global is put back when it ends.
class GameBoot {
 public:
  struct Options {
    int pixelWidth = 720;
    int pixelHeight = 1280;
    engine::DateTime now{2024, 6, 15, 10, 0, 0, 0};
    std::string language = "en";
  };

  GameBoot() : GameBoot(Options{}) {}
  explicit GameBoot(const Options& options);
  ~GameBoot();
  GameBoot(const GameBoot&) = delete;
  GameBoot& operator=(const GameBoot&) = delete;

  // Declared ahead of the harness, so that they outlive the scene it tears down.
  struct AssetsRoot {
    AssetsRoot();
    ~AssetsRoot();
    std::string previous;
  } assetsRoot;
  engine::FakeSoundPlayer sound;
  engine::FakeLocalization localization;
  engine::testing::Harness harness;
  engine::testing::UiDriver driver;
  GameScene scene;

  // Builds the game scene; the loading sequence starts with the next frame.
  void Boot();
  // Runs frames until the loading view has hidden itself; false when it never does.
  bool RunLoading(int maxFrames = 120);
  // Boot() and RunLoading() in one.
  bool BootToTable();

  UIControl* control() const;
  // The game screen once it has built itself (the loading sequence activates it).
  UIGame* game() const;
  // Whether the lazily created singleton of that class name ("SoundManager") exists.
  bool HasSingleton(const std::string& typeName) const;

 private:
  engine::Localization* previousLocalization_ = nullptr;
};

}  // namespace game_testing
