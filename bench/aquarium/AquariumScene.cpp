/*
 * Builds the two scenes that the aquarium benchmarks measure and draws them through an SDL
 * renderer. Both scenes run frames on a test harness whose redraw counter tells whether anything
 * changed, and a draw list is rebuilt only when that counter has moved. The aquarium runs and
 * draws a frame in one call. The table leaves running frames to its caller, so it remembers the
 * count of its last draw.
 */
#include "bench/aquarium/AquariumScene.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/resources/Resources.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"
#include "game/aquarium/FishBase.h"
#include "game/aquarium/FishSpecies.h"
#include "game/aquarium/FishTemplates.h"
#include "game/player/DataSetting.h"
#include "game/screens/UIControl.h"
#include "game/screens/UIGame.h"
#include "game/solitaire/DataSolitaireRule.h"
#include "game/solitaire/UICard.h"
#include "game/themes/ThemeTemplates.h"

namespace ui = engine::ui;

namespace aquarium_bench {
namespace {

constexpr int kBackgroundOrder = kFishLayerOrder - 1;
constexpr float kSettleSeconds = 3;

}  // namespace

AquariumScene::AquariumScene(int pixelWidth, int pixelHeight, int fishCount) : scene(pixelWidth, pixelHeight) {
  RegisterThemeTemplates();
  engine::Node* backdrop = scene.driver.ui().CreateCanvas("Backdrop", kBackgroundOrder);
  engine::Resources::Instantiate("Prefabs/Theme/Bg01", backdrop);
  // Over the fish: the glass and the screen's top bar with its coin total.
  ui::Image("Glass").Sprite("UI/Seavale/Tank").Stretch().RaycastTarget(false).Build(scene.canvas);
  ui::Image("Top")
      .Sprite("UI/Game/TopBar")
      .Anchors({0, 1}, {1, 1})
      .Pivot(0.5f, 1)
      .Size(0, 96)
      .Child(ui::Image("Coin").Sprite("UI/Icon/Coin").Size(52, 52).Pos(-60, 0))
      .Child(ui::Text("TextCoin").Label("12345").FontSize(36).Size(160, 50).Pos(50, 0))
      .Build(scene.canvas);
  // Species numbers start at 1 and wrap: i = 0 gives 1, and i = kFishSpeciesCount gives 1 again.
  for (int i = 0; i < fishCount; ++i) fish.push_back(scene.AddFish(1 + i % kFishSpeciesCount));
  scene.tank->fleet.SetFishSeavaleTimeMove();
  scene.harness.RunSeconds(kSettleSeconds);
}

bool AquariumScene::Frame(engine::SdlRenderer& renderer) {
  // The harness's renderer counts the frames that found the scene changed.
  const long redraws = scene.harness.renderer().redraws;
  scene.harness.RunFrame();
  // On an unchanged frame the list keeps the commands of the last drawn one.
  if (scene.harness.renderer().redraws == redraws) return false;
  scene.driver.ui().BuildDrawList(list);
  renderer.Draw(list);
  return true;
}

TableScene::TableScene(int pixelWidth, int pixelHeight, int bgIndex) {
  game_testing::GameBoot::Options options;
  options.pixelWidth = pixelWidth;
  options.pixelHeight = pixelHeight;
  boot = std::make_unique<game_testing::GameBoot>(options);
  boot->BootToTable();
  // SetBg takes no index, so the choice is stored first.
  DataSetting::Instance()->SetBgUseIndex(bgIndex);
  boot->control()->SetBg();
  boot->game()->StartGame();
  // Long enough for the deal to land and every decorative fish to have set off.
  boot->harness.RunSeconds(12);
}

// Returns null when no active face-up card lies below y = -1; on a tie the earlier card in
// allCards stays.
UICard* TableScene::DraggableCard() const {
  UICard* best = nullptr;
  float lowest = -1;
  for (UICard* card : boot->game()->GetRule()->allCards) {
    if (!card->flip || !card->node()->activeInHierarchy()) continue;
    const engine::Vec2 pixel = PixelOf(*card);
    if (pixel.y > lowest) {
      lowest = pixel.y;
      best = card;
    }
  }
  return best;
}

engine::Vec2 TableScene::PixelOf(const UICard& card) const {
  const auto bounds = boot->driver.ui().PixelBoundsOf(card.node());
  // Pixel y grows downwards, so this is a point in the card's upper part: bounds at (100, 200)
  // sized 150 x 200 give (175, 260). Without bounds the result is (0, 0).
  return bounds ? engine::Vec2{bounds->x + bounds->w * 0.5f, bounds->y + bounds->h * 0.3f} : engine::Vec2{};
}

bool TableScene::Draw(engine::SdlRenderer& renderer) {
  const long redraws = boot->harness.renderer().redraws;
  // Several frames may have run since the last draw; one draw covers them all. The initial -1 lets
  // the first call through.
  if (redraws == drawnAt_) return false;
  drawnAt_ = redraws;
  boot->driver.ui().BuildDrawList(list);
  renderer.Draw(list);
  return true;
}

void TableScene::DrawSettled(engine::SdlRenderer& renderer) {
  Draw(renderer);
  renderer.WaitForUpgrades();
  // Goes straight to the renderer, because Draw would return false with no new redraw counted. The
  // <= makes it kHeldTintFrames + 1 passes over the same list.
  for (int frame = 0; frame <= engine::SdlRenderer::kHeldTintFrames; ++frame) renderer.Draw(list);
}

}  // namespace aquarium_bench
