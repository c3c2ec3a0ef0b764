/*
 * Builds the whole scene in code and returns its main parts. BuildGameScene registers templates,
 * creates the root controller, then three canvases, the screens and the loading view, and finally
 * connects them through the link tables. Templates have to be known before anything is
 * instantiated from them, and the controller has to exist before the canvases. Screens are made
 * under an inactive staging node and stay inactive until the loading sequence shows them, so
 * building the scene does not run their own building step.
 */
#include "game/screens/GameScene.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/resources/Resources.h"
#include "engine/ui/AdaptingEventSystemDragThreshold.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"
#include "game/aquarium/FishTemplates.h"
#include "game/daily/UITipDailyGuide.h"
#include "game/screens/AdLayerLinks.h"
#include "game/screens/AquariumLinks.h"
#include "game/screens/DailyLinks.h"
#include "game/screens/OfferLinks.h"
#include "game/screens/PlatformLinks.h"
#include "game/screens/ProfileLinks.h"
#include "game/screens/UIControl.h"
#include "game/daily/UIDaily.h"
#include "game/daily/UIDailyTemplate.h"
#include "game/screens/UIGame.h"
#include "game/screens/UILoadingScene.h"
#include "game/aquarium/UISeavale.h"
#include "game/screens/UIStorageNotice.h"
#include "game/screens/UITipChest.h"
#include "game/themes/UITheme.h"
#include "game/screens/UITipWin.h"
#include "game/themes/ThemeTemplates.h"
#include "game/themes/UIThemeTemplate.h"

namespace ui = engine::ui;

namespace {

// A higher order is drawn on top: the float layer at 10 covers the main layer at 0, and the ad
// layer at 20 covers both.
constexpr int kMainOrder = 0;
constexpr int kFloatOrder = 10;
// The table's background is a layer of its own below the main one, so that the aquarium's fish
// swim between it and the cards.
constexpr int kBackgroundOrder = kFishLayerOrder - 1;
constexpr int kAdOrder = 20;

// The rate prompt and the ad break are absent here because LinkAdLayer registers their templates
// itself.
void RegisterTemplates() {
  RegisterThemeTemplates();
  RegisterFishTemplates();
  UIGame::RegisterTemplates();
  RegisterStatisticsTemplates();
  UILoadingScene::RegisterTemplate();
  UIStorageNotice::RegisterTemplate();
  RegisterAquariumTemplates();
  RegisterDailyTemplates();
  RegisterThemeScreenTemplates();
  UITipChest::RegisterTemplate();
  UITipDailyGuide::RegisterTemplate();
}

// A screen is built under an inactive holder, so that it only builds itself when the loading
// sequence first activates it; then it moves (still inactive) onto the main layer.
template <class T>
T* Park(engine::Node* made, engine::Node* canvas) {
  // A node without the wanted view is not moved; it stays under the holder and is destroyed with
  // it.
  T* view = made ? made->GetComponent<T>() : nullptr;
  if (!view) return nullptr;
  // Switched off before the move: under the active canvas a node still switched on would wake and
  // build itself at once.
  made->SetActive(false);
  made->SetParent(canvas);
  return view;
}

engine::Node* NodeOf(engine::Component* view) { return view ? view->node() : nullptr; }

// The table's buttons jump to the other screens; closing one of them brings the table back.
void LinkScreenJumps(UIControl& control) {
  // Takes a pointer to one of the controller's screen members and makes the jump for it. The
  // member is read at each press, so a screen set later is found, and with the controller, table
  // or target gone the jump does nothing. The parameter is generic because the three members have
  // different types; the cast brings them to QBView.
  auto jump = [ref = engine::Ref<UIControl>(&control)](auto member) {
    return [ref, member] {
      UIControl* owner = ref.Get();
      UIGame* game = owner ? owner->uiGame.Get() : nullptr;
      QBView* target = owner ? static_cast<QBView*>((owner->*member).Get()) : nullptr;
      if (!game || !target) return;
      game->JumpTo(target);
      game->SetSonDialog(target);
    };
  };
  UIGame::links.jumpSeavale = jump(&UIControl::uiSeavale);
  UIGame::links.jumpTheme = jump(&UIControl::uiTheme);
  UIGame::links.jumpDaily = jump(&UIControl::uiDaily);
}

}  // namespace

GameScene BuildGameScene(engine::Engine& engine, engine::UiSystem& ui) {
  RegisterTemplates();
  GameScene scene;

  // The root controller comes first: its creation fixes the screen matching for every layer.
  engine::Node* root = engine.CreateNode("UIControl");
  UIControl* control = root->AddComponent<UIControl>();
  scene.control = control;
  // The root is the scene's input object: touches must travel the same finger distance to drag
  // on every screen density.
  root->AddComponent<engine::AdaptingEventSystemDragThreshold>();
  control->mAudioSound = root->AddChild("AudioSound");
  control->mAudioMusicNormal = root->AddChild("AudioMusicNormal");

  scene.canvas = ui.CreateCanvas("Canvas", kMainOrder);
  scene.canvasFloat = ui.CreateCanvas("CanvasFloat", kFloatOrder);
  scene.canvasAd = ui.CreateCanvas("CanvasAd", kAdOrder);
  control->canvas = scene.canvas;
  control->canvasFloat = scene.canvasFloat;
  control->canvasAd = scene.canvasAd;

  // The layer is a child of the main canvas but sorts on its own. Without the override it would
  // take the canvas's order and could not be placed just below the fish.
  control->bgParent = ui::Panel("BgParent")
                          .Stretch()
                          .Active(false)
                          .Add<engine::Canvas>(nullptr,
                                               [](engine::Canvas& layer) {
                                                 layer.SetOverrideSorting(true);
                                                 layer.SetSortingOrder(kBackgroundOrder);
                                               })
                          .Build(scene.canvas);
  // Anchored from the lower left to the lower right corner, so a width delta of 0 means the full
  // canvas width; the pivot at the bottom makes the strip grow upwards. Touches pass through it.
  control->bannerBottomBgGo = ui::Image("BannerBottomBg")
                                  .Tint(engine::Color::Black())
                                  .Anchors({0, 0}, {1, 0})
                                  .Pivot(0.5f, 0)
                                  .SizeDelta(0, UIControl::kBannerStripHeight)
                                  .RaycastTarget(false)
                                  .Active(false)
                                  .Build(scene.canvasAd);

  engine::Node* staging = scene.canvas->AddChild("Staging", false);
  using engine::Resources;
  scene.game = Park<UIGame>(NodeOf(UIGame::Create(staging)), scene.canvas);
  control->uiGame = scene.game;
  control->uiSeavale = Park<UISeavale>(Resources::Instantiate("Prefabs/UISeavale", staging), scene.canvas);
  control->uiDaily = Park<UIDaily>(Resources::Instantiate("Prefabs/UIDaily", staging), scene.canvas);
  control->uiTheme = Park<UITheme>(Resources::Instantiate("Prefabs/UITheme", staging), scene.canvas);
  if (UITheme* theme = control->uiTheme.Get()) theme->host = engine::Ref<ThemeHost>(control);
  // Comes after the last Park, since screens still under the holder would be destroyed with it.
  engine.DestroyImmediate(staging);

  // The loading view is drawn over the screens it builds.
  engine::Node* loadingNode = engine::Resources::Instantiate(UILoadingScene::TemplatePath, scene.canvas);
  scene.loading = loadingNode ? loadingNode->GetComponent<UILoadingScene>() : nullptr;
  if (scene.loading) scene.loading->canvasAd = scene.canvasAd;
  control->uiLoading = scene.loading;
  UIStorageNotice::Create(scene.canvasAd, loadingNode);
  LinkScreenJumps(*control);
  // LinkDaily, LinkAdLayer and LinkAquarium keep entries filled before them, so an entry set by an
  // earlier step wins over theirs.
  LinkProfile(UIGame::links, UIControlHooks::Current());
  LinkDaily(UIGame::links, UIControlHooks::Current());
  LinkDailyScreen(UIDaily::links);
  LinkOptions(UIGame::links);
  LinkWinFlow(UIGame::links, UITipWin::links);
  LinkOffers(UIGame::links);
  LinkDeviceGlue(UIGame::links, UIControlHooks::Current());
  LinkAdLayer(UIControlHooks::Current());
  LinkAquarium(UIGame::links, UIControlHooks::Current(), UITipWin::links);
  LinkPlatform();
  // This only reports: the scene is returned all the same, with a null pointer for the part that
  // is missing.
  if (!scene.game || !scene.loading)
    engine::Log::Error("BuildGameScene: the game screen or the loading view is missing");
  return scene;
}
