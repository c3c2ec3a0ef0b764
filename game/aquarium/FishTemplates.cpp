/*
 * Builds the node trees for the aquarium's fish, its reward bubble and reward label, and the fish
 * that cross some backgrounds. RegisterFishTemplates stores a factory under a path for each
 * species, so a tree is described by FishSpec only when its template is asked for, and the Then
 * callbacks wire component fields once the nodes exist. Tank fish and decorative fish share
 * SkinSpec for their pictures and WireSwimClip for their motion; DecorFish then changes both to
 * make repainting cheaper. The node names are the link between building and wiring, so a name and
 * its lookups must change together.
 */
#include "game/aquarium/FishTemplates.h"

#include <optional>

#include "engine/core/AnimationCurve.h"
#include "engine/core/CycleAnimation.h"
#include "engine/core/Node.h"
#include "engine/core/TweenAnimation.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/aquarium/BgFishManager.h"
#include "game/aquarium/FishSpecies.h"
#include "game/aquarium/UIBubbleRewardItem.h"
#include "game/aquarium/UIGetFishRewardItem.h"
#include "game/framework/UIButton.h"
#include "game/themes/ThemeTemplates.h"

namespace ui = engine::ui;
using engine::CycleAnimation;
using engine::Vec2;

namespace {

// Where the moving parts hinge in their own pictures (the art generator's convention).
constexpr Vec2 kTailPivot{0.0f, 0.5f};
constexpr Vec2 kFinPivot{0.03f, 0.7f};  // a third down from the fin picture's top
// The marker floats this far over the fish and bobs; the bubble stands above it.
constexpr float kMarkerGap = 44, kMarkerBob = 10, kMarkerBobSeconds = 0.6f, kBubbleGap = 100;
constexpr float kBubbleWidth = 240, kBubbleHeight = 150;
constexpr float kBarWidth = 200, kBarHeight = 28, kBarY = 28;
// Taken about their centres, the two buttons span -106 to -6 and 6 to 106, which leaves 12 between
// them and keeps both inside the 240 wide bubble. Upwards they end at 6, below the bar's lower
// edge at 14.
constexpr float kButtonWidth = 100, kButtonHeight = 56, kButtonX = 56, kButtonY = -22;
// The swimming clip: the fin beats a quarter behind the tail, the body rocks against it.
constexpr float kFinPhase = 0.25f, kBodyPhase = 0.5f;

// Decorative fish: small, cool and a little clear, so that they sit far behind the cards.
constexpr float kDecorScale = 0.38f;
constexpr engine::Color kDecorTint = engine::Color::FromRgba(0xE2ECF8C8);
// DecorSpecies has one row of levels for each number in this range, so widening it needs more rows
// there.
constexpr int kFishBackgroundFirst = 10, kFishBackgroundLast = 12;
// Resting heights of the decorative fish of each side, top to bottom.
constexpr float kDecorRestY[3] = {420, 140, -190};

// The fallback is used when the resources report no size for the picture, so that a layout can
// still be worked out.
Vec2 SpriteSize(const std::string& path, Vec2 fallback) {
  if (const auto size = engine::Resources::SpriteSize(path)) return {size->width, size->height};
  return fallback;
}

// For the shark's tail this gives "Fish/Shark/Tail".
std::string PartPath(const FishSpecies& species, const char* part) {
  return std::string("Fish/") + species.name + "/" + part;
}

// The drawn fish: tail behind the body, fin in front, each hinged where the art joins them.
// Every part keeps one picture made at its resting size however deep the fish swims.
ui::NodeSpec SkinSpec(const FishSpecies& species) {
  // The joints in the species table are measured in the body picture, so the skin panel takes
  // exactly that picture's size and the Body image stretches to fill it.
  const Vec2 body = SpriteSize(PartPath(species, "Body"), {200, 120});
  // The part's name is both its picture name and the node name that WireSwimClip looks up. Its
  // pivot is placed on the joint, so that turning the part swings it about the hinge. Joints count
  // y downward from the top-left corner while node positions count it upward, hence the minus
  // sign: the shark's tail joint {366, 100} becomes position (366, -100) from that corner.
  auto part = [&](const char* name, Vec2 pivot, Vec2 at) {
    return ui::Image(name)
        .Sprite(PartPath(species, name))
        .NativeSize()
        .Anchor(0, 1)
        .Pivot(pivot.x, pivot.y)
        .Pos(at.x, -at.y)
        .RaycastTarget(false)
        .With<engine::Image>([](engine::Image& image) { image.SetDrawAtRest(true); });
  };
  return ui::Panel("Skin")
      .Size(body.x, body.y)
      .Child(part("Tail", kTailPivot, species.tailAt))
      .Child(ui::Image("Body")
                 .Sprite(PartPath(species, "Body"))
                 .Stretch()
                 .RaycastTarget(false)
                 .With<engine::Image>([](engine::Image& image) { image.SetDrawAtRest(true); }))
      .Child(part("Fin", kFinPivot, species.finAt));
}

// The swimming clip over a skin made by SkinSpec.
void WireSwimClip(CycleAnimation& clip, engine::Node& skin, const FishSpecies& species) {
  // Play is given this same name, so the clip has to be wired before it is started.
  clip.clipName = FishBase::SwimClip;
  // The tail must stay first, because DecorFish cuts the list to one channel and means to keep the
  // tail. The last channel turns the skin itself, which carries the tail and fin along with the
  // body.
  clip.channels = {
      {skin.Find("Tail"), CycleAnimation::Property::RotationZ, species.tailSwing, species.beat, 0},
      {skin.Find("Fin"), CycleAnimation::Property::RotationZ, species.finSwing, species.beat, kFinPhase},
      {&skin, CycleAnimation::Property::RotationZ, species.bodyRock, species.beat, kBodyPhase},
  };
}

// Gives null both when the path leads nowhere and when the node has no button. The nodes are built
// with UIButton and looked up as engine::Button, so this relies on the one being a kind of the
// other.
engine::Button* ButtonAt(engine::Node& root, const char* path) {
  engine::Node* node = root.FindPath(path);
  return node ? node->GetComponent<engine::Button>() : nullptr;
}

ui::NodeSpec SmallButton(const char* name, const char* sprite, float x, bool active) {
  return ui::Image(name)
      .Sprite(std::string("UI/Seavale/") + sprite)
      .Size(kButtonWidth, kButtonHeight)
      .Pos(x, kButtonY)
      .Active(active)
      .Add<UIButton>();
}

template <class Species>
ui::NodeSpec FishSpec(const FishSpecies& species) {
  const Vec2 body = SpriteSize(PartPath(species, "Body"), {200, 120});
  const Vec2 tail = SpriteSize(PartPath(species, "Tail"), {50, 60});
  // Length runs from the body's left edge to the far end of the tail picture, since the tail
  // hinges at its own left edge. A clownfish whose tail picture is 50 wide is 183 + 50 = 233 long.
  // FishMove uses this value to set how far out the side edges lie.
  const float length = species.tailAt.x + tail.x;
  // Heights are measured from the fish's centre. A body 120 high puts the marker at 60 + 44 = 104,
  // and the bubble's lower edge at 60 + 100 - 75 = 85.
  const float markerY = body.y * 0.5f + kMarkerGap;
  return ui::Panel(species.name)
      .Size(body.x, body.y)
      .Add<Species>(nullptr,
                    [species, body, length](Species& fish) {
                      // These values are captured by copy, because this setup runs when a node is
                      // built and the locals of FishSpec are gone by then.
                      fish.fishLevel = species.level;
                      fish.fishLength = length;
                      fish.fishHeight = body.y;
                      fish.fishSpeed = species.fishSpeed;
                      fish.curveSpeed = species.curveSpeed;
                      fish.updownValue = species.updownValue;
                      fish.selfSpeed = species.selfSpeed;
                    })
      .Child(ui::Panel("Model")
                 .Size(body.x, body.y)
                 .Child(SkinSpec(species))
                 .Child(ui::Image("BtnSelectFish")
                            .Stretch()
                            .Tint(engine::Color::Clear())
                            .Add<UIButton>(nullptr, [](UIButton& b) { b.SetPressScaleEnabled(false); })))
      .Child(ui::Image("Reward")
                 .Sprite("UI/Seavale/Reward")
                 .Size(72, 84)
                 .Pos(0, markerY)
                 .RaycastTarget(false)
                 .Active(false)
                 .Add<engine::TweenAnimation>(nullptr,
                                              [markerY](engine::TweenAnimation& bob) {
                                                bob.kind = engine::TweenAnimation::Kind::LocalMove;
                                                // Both ends repeat markerY because the tween moves
                                                // the marker in the fish's own coordinates, not
                                                // relative to where it rests. Ends of 0 and
                                                // kMarkerBob would pull it down to the middle of the
                                                // fish.
                                                bob.from = {0, markerY, 0};
                                                bob.to = {0, markerY + kMarkerBob, 0};
                                                bob.duration = kMarkerBobSeconds;
                                                bob.ease = engine::Ease::InOutSine;
                                                bob.loops = -1;
                                                bob.loopType = engine::LoopType::Yoyo;
                                              }))
      .Child(ui::Panel("Bubble")
                 .Size(kBubbleWidth, kBubbleHeight)
                 .Pivot(0.5f, 0)
                 .Pos(0, body.y * 0.5f + kBubbleGap - kBubbleHeight * 0.5f)
                 .Active(false)
                 .Child(ui::Image("Bg").Sprite("UI/Seavale/Bubble").Stretch())
                 .Child(ui::Image("BarFrame")
                            .Sprite("UI/Seavale/BarFrame")
                            .Size(kBarWidth, kBarHeight)
                            .Anchor(0.5f, 0.5f)
                            .Pos(0, kBarY)
                            .RaycastTarget(false))
                 .Child(ui::Image("Bar")
                            .Sprite("UI/Seavale/BarFill")
                            .Size(kBarWidth, kBarHeight)
                            .Anchor(0.5f, 0.5f)
                            .Pos(0, kBarY)
                            .Filled(engine::FillMethod::Horizontal, 0.05f)
                            .RaycastTarget(false))
                 .Child(SmallButton("BtnCollectReward", "BubbleCollect", -kButtonX, false).Anchor(0.5f, 0.5f))
                 .Child(SmallButton("BtnSaleFish", "BubbleSale", kButtonX, true).Anchor(0.5f, 0.5f)))
      .Then([species](engine::Node& root) {
        // The component was added as the species class and is found here through its base, so this
        // one callback serves all species.
        FishBase* fish = root.GetComponent<FishBase>();
        engine::Node* skin = root.FindPath("Model/Skin");
        fish->mModel = root.Find("Model");
        fish->fishSkin = skin;
        fish->mBubble = root.Find("Bubble");
        fish->mReward = root.Find("Reward");
        // Bar and the skin are used without a null check, so their nodes must exist under these
        // exact paths; a button that is not found only leaves its field null.
        fish->imgBar = root.FindPath("Bubble/Bar")->GetComponent<engine::Image>();
        fish->btnSelectFish = ButtonAt(root, "Model/BtnSelectFish");
        fish->btnCollectReward = ButtonAt(root, "Bubble/BtnCollectReward");
        fish->btnSaleFish = ButtonAt(root, "Bubble/BtnSaleFish");
        // The clip sits on the root but turns nodes inside the skin. It is only wired here and not
        // played, unlike a decorative fish's clip, which starts as soon as it is built.
        CycleAnimation* clip = root.AddComponent<CycleAnimation>();
        WireSwimClip(*clip, *skin, species);
        fish->aniFishSelfMove = clip;
      });
}

template <class Species>
void RegisterSpecies(int level) {
  // The result is used without a null check, so the level must be from 1 to 13. The factory below
  // keeps its own copy of the row.
  const FishSpecies& species = *FishSpeciesOfLevel(level);
  ui::RegisterTemplate(std::string(FishBase::TemplateFolder) + species.name,
                       [species] { return FishSpec<Species>(species); });
}

ui::NodeSpec BubbleRewardSpec() {
  return ui::Image("UIBubbleRewardItem")
      .Sprite("UI/Seavale/RareBubble")
      .Size(120, 120)
      .Add<UIBubbleRewardItem>()
      .Add<UIButton>()
      .Then([](engine::Node& root) {
        // The click handler holds a Ref instead of a plain pointer, so a click that comes after
        // the item is gone finds null and does nothing.
        const engine::Ref<UIBubbleRewardItem> item(root.GetComponent<UIBubbleRewardItem>());
        root.GetComponent<engine::Button>()->onClick.Add([item] {
          if (UIBubbleRewardItem* bubble = item.Get()) bubble->BtnCollect();
        });
      });
}

ui::NodeSpec RewardLabelSpec() {
  const engine::Color outline = engine::Color::FromRgba(0x1D3D7AFF);
  return ui::Panel("UIGetFishRewardItem")
      .Size(180, 60)
      .Add<UIGetFishRewardItem>()
      .Child(
          ui::Image("Rare").Sprite("UI/Seavale/RareIcon").Size(52, 52).Pos(-50, 0).RaycastTarget(false).Active(false))
      .Child(ui::Image("Coin").Sprite("UI/Icon/Coin").Size(52, 52).Pos(-50, 0).RaycastTarget(false).Active(false))
      .Child(ui::Text("Num")
                 .FontSize(40)
                 .Align(engine::TextAlign::MiddleLeft)
                 .Outline(outline, 3)
                 .Size(120, 60)
                 .Pos(36, 0)
                 .RaycastTarget(false))
      .Then([](engine::Node& root) {
        UIGetFishRewardItem* item = root.GetComponent<UIGetFishRewardItem>();
        // The order matters to whoever picks an icon by index: 0 is the rare one and 1 the coin.
        // Both start hidden.
        item->mRewards = {root.Find("Rare"), root.Find("Coin")};
        item->textNum = root.Find("Num")->GetComponent<engine::Text>();
      });
}

// The species that cross each background with fish, by background number 10..12.
const FishSpecies& DecorSpecies(int number, int index) {
  // One row per background and one species per column, with the index wrapping round. Background
  // 11 with index 3 reads row 1, column 0, which is level 4. The number must already have passed
  // BackgroundHasFish, or the row would lie outside the table.
  static constexpr int kLevels[3][3] = {{1, 7, 3}, {4, 9, 8}, {5, 10, 13}};
  return *FishSpeciesOfLevel(kLevels[number - kFishBackgroundFirst][index % 3]);
}

ui::NodeSpec DecorFish(const FishSpecies& species, bool fromLeft, float restY, const std::string& name) {
  // The art faces left: the fish that enter from the left are mirrored to face their way.
  const float sx = fromLeft ? -kDecorScale : kDecorScale;
  ui::NodeSpec skin = SkinSpec(species);
  return ui::Panel(name)
      .Size(10, 10)
      .Pos(0, restY)
      .Then([sx, species](engine::Node& fish) {
        fish.SetLocalScale({sx, kDecorScale, 1});
        // The skin is added to the spec after this callback, yet is found here, because callbacks
        // run on the built node with its children in place.
        engine::Node* drawn = fish.Find("Skin");
        // They never change size: pictures made at the drawn size are copied, not scaled down
        // from the aquarium's resting size on every repaint.
        for (engine::Image* image : drawn->GetComponentsInChildren<engine::Image>(true)) {
          image->SetColor(kDecorTint);
          image->SetDrawAtRest(false);
        }
        // Only the tail beats: unturned pictures are the cheap ones to repaint, and a distant
        // fish needs no more to read as swimming.
        CycleAnimation* clip = fish.AddComponent<CycleAnimation>();
        WireSwimClip(*clip, *drawn, species);
        clip->channels.resize(1);
        clip->stepSeconds = BgFishManager::kStepSeconds;
        // The species' own pace shortens or stretches the beat: a catfish, with a beat of 1.0
        // seconds and a selfSpeed of 0.8, takes 1.25 seconds.
        clip->Play(FishBase::SwimClip, species.selfSpeed);
      })
      .Child(std::move(skin));
}

std::optional<ui::NodeSpec> BackgroundFish(int number) {
  if (!BackgroundHasFish(number)) return std::nullopt;
  ui::NodeSpec holder = ui::Panel("BgFish").Stretch().Add<BgFishManager>();
  // Adding the side to the index shifts both species and height by one place, so fish with the
  // same number on opposite sides differ. On background 10, FishL1 is level 1 at height 420 and
  // FishR1 is level 7 at 140, while FishR3 wraps round to level 1 at 420.
  for (int side = 0; side < 2; ++side)
    for (int i = 0; i < 3; ++i)
      holder.Child(DecorFish(DecorSpecies(number, i + side), side == 0, kDecorRestY[(i + side) % 3],
                             (side == 0 ? "FishL" : "FishR") + std::to_string(i + 1)));
  holder.Then([](engine::Node& root) {
    BgFishManager* manager = root.GetComponent<BgFishManager>();
    manager->animationCurves = {engine::AnimationCurve::Linear(), engine::AnimationCurve::EaseInOut(),
                                // a fish that lingers in the middle of the table
                                engine::AnimationCurve({{0, 0, 0, 2.2f}, {0.5f, 0.5f, 0.4f, 0.4f}, {1, 1, 2.2f, 0}})};
    // Sides are told apart by the name prefix given in BackgroundFish, and a child without "FishL"
    // counts as a right-hand fish. Anything else put under this holder would therefore join the
    // right side.
    for (size_t i = 0; i < root.ChildCount(); ++i) {
      engine::Node* fish = root.GetChild(i);
      (fish->name().starts_with("FishL") ? manager->mFishs_L : manager->mFishs_R).emplace_back(fish);
    }
  });
  return holder;
}

}  // namespace

bool BackgroundHasFish(int number) { return number >= kFishBackgroundFirst && number <= kFishBackgroundLast; }

engine::Node* CreateFishLayer(engine::Node* parent, const std::string& name) {
  return ui::Panel(name)
      .Stretch()
      .Add<engine::Canvas>(nullptr,
                           [](engine::Canvas& layer) {
                             // FishMove::Start reads the focal length from its parent canvas only
                             // in World mode and otherwise keeps its default of 1000. TableEdge
                             // needs the real value to keep a waiting fish out of sight at its
                             // depth.
                             layer.SetMode(engine::CanvasMode::World);
                             layer.SetPerspectiveFocal(kFishFocal);
                             layer.SetOverrideSorting(true);
                             layer.SetSortingOrder(kFishLayerOrder);
                           })
      .Build(parent);
}

void RegisterFishTemplates() {
  // Class and level must agree with the species table. The level decides the template's name,
  // pictures and values, so a wrong pair would put another species' looks on this class.
  RegisterSpecies<ClownFish>(1);
  RegisterSpecies<Tunas>(2);
  RegisterSpecies<SmallYellowCroaker>(3);
  RegisterSpecies<Catfish>(4);
  RegisterSpecies<LanternFish>(5);
  RegisterSpecies<SwordFish>(6);
  RegisterSpecies<AngelFish>(7);
  RegisterSpecies<Puffer>(8);
  RegisterSpecies<SquareFish>(9);
  RegisterSpecies<ElectricSquid>(10);
  RegisterSpecies<LionFish>(11);
  RegisterSpecies<Turtle>(12);
  RegisterSpecies<Shark>(13);
  ui::RegisterTemplate(UIBubbleRewardItem::TemplatePath, [] { return BubbleRewardSpec(); });
  ui::RegisterTemplate(UIGetFishRewardItem::TemplatePath, [] { return RewardLabelSpec(); });
  // Backgrounds outside 10 to 12 get an empty result from this function and so no fish.
  SetBackgroundDecoration(BackgroundFish);
}
