/*
 * Assembles the game scene on the harness and drives it through loading. The constructor installs
 * the fakes and registers their removal as a harness teardown step, so removal happens after the
 * scene is destroyed. Boot builds the scene, and RunLoading steps frames until the loading view is
 * gone or inactive.
 */
#include "tests/support/game/GameBoot.h"

#include <gtest/gtest.h>

#include "engine/localization/TermTable.h"
#include "engine/resources/Resources.h"
#include "game/audio/SoundManager.h"
#include "game/screens/UIControl.h"
#include "game/screens/UIControlHooks.h"
#include "game/screens/GameStatistics.h"
#include "game/screens/UIGame.h"
#include "game/screens/UILoadingScene.h"
#include "game/screens/UITipWin.h"

namespace game_testing {

namespace {

engine::testing::Harness::Options HarnessOptions(const GameBoot::Options& options) {
  engine::testing::Harness::Options h;
  h.now = options.now;
  return h;
}

}  // namespace

// The old root is saved before it is replaced, and the destructor restores it.
GameBoot::AssetsRoot::AssetsRoot() : previous(engine::Resources::AssetsRoot()) {
  engine::Resources::SetAssetsRoot(SOLITAIRE_ASSETS_DIR);
}

GameBoot::AssetsRoot::~AssetsRoot() { engine::Resources::SetAssetsRoot(previous); }

GameBoot::GameBoot(const Options& options)
    : localization(options.language, engine::TermTable::LoadAsset("Localization/terms")),
      harness(HarnessOptions(options)),
      driver(harness, options.pixelWidth, options.pixelHeight) {
  previousLocalization_ = engine::Localization::Install(&localization);
  SoundManager::SetPlayer(&sound);
  // Hooks are cleared here, so a test has to set its own after construction and before Boot.
  UIControlHooks::Current() = {};
  harness.AddTeardown([this] {
    SoundManager::SetPlayer(nullptr);
    UIControlHooks::Current() = {};
    UIGame::links = {};
    UITipWin::links = {};
    GameStatistics::Set(nullptr);
    engine::Localization::Install(previousLocalization_);
  });
}

// Members die in reverse order: the harness runs the teardown step while the localization and
// sound fakes still exist.
GameBoot::~GameBoot() = default;

void GameBoot::Boot() { scene = BuildGameScene(harness.engine(), driver.ui()); }

bool GameBoot::RunLoading(int maxFrames) {
  UILoadingScene* loading = scene.loading;
  if (!loading) return false;
  // The view may be destroyed while frames run, so it is followed through a Ref, and an empty Ref
  // counts as loaded.
  engine::Ref<UILoadingScene> view(loading);
  return harness.RunUntil([view] { return !view.Get() || !view->node()->activeSelf(); }, maxFrames);
}

bool GameBoot::BootToTable() {
  Boot();
  return RunLoading();
}

UIControl* GameBoot::control() const { return UIControl::gUIControl.Get(); }

UIGame* GameBoot::game() const {
  UIGame* game = UIControl::GameScreen();
  // A screen that exists but has not awoken is reported as null, so callers don't touch it half
  // built.
  return game && game->awoken() ? game : nullptr;
}

bool GameBoot::HasSingleton(const std::string& typeName) const {
  return harness.Find("(singleton) " + typeName) != nullptr;
}

}  // namespace game_testing
