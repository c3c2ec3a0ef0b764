/*
 * Builds and runs the aquarium screen, whose fish can also swim behind the card table while the
 * screen is closed. Screen describes the node tree; Awake finds its parts by path, fills the shop
 * and makes fish from the saved tank. Show and Close then switch the fleet between its two
 * settings, with isShowing gating the buttons. DataGameFish holds the tank and fleet the swimming
 * fish, tied by shared DataFishStateSave pointers. The first visit runs from AfterShow through
 * BtnUpDown, LiftFirstEntry and NewPlayerShowFishSelect until CloseNewPlayer ends it.
 */
#include "game/aquarium/UISeavale.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Tween.h"
#include "engine/core/Waits.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/aquarium/DataGameFish.h"
#include "game/aquarium/FishBase.h"
#include "game/aquarium/FishTemplates.h"
#include "game/aquarium/SeavaleHost.h"
#include "game/aquarium/UIFishItem.h"
#include "game/framework/DialogHost.h"
#include "game/framework/DialogParts.h"
#include "game/framework/TermText.h"
#include "game/framework/UIButton.h"
#include "game/player/DataGameUser.h"
#include "game/player/NotificationManager.h"
#include "game/themes/UISpritePool.h"

namespace ui = engine::ui;

namespace {

// Backgrounds 0 to 2 are the aquarium's own: with any other the screen brings background 1.
constexpr int kLastAquariumBg = 2;
// RefreshItems updates this many shop entries before it waits a frame, which spreads the work of
// opening the screen.
constexpr int kEntriesPerFrame = 3;
constexpr int kShopColumns = 7;
constexpr float kDrawerHeight = 300, kButtonSize = 120, kButtonsX = 240;
// The drawer's panel reaches past the drawer: off both sides of the screen, a little above it, and
// below the screen's foot when open, so only its top edge is ever seen. Shut, the drawer sits low
// enough that the panel's top edge is below the screen too.
constexpr float kPanelSideOverhang = 20, kPanelTopOverhang = 20, kPanelFootOverhang = 40;
// The height of the drawer's centre over the screen's foot: -300 / 2 - 20 = -170. The background
// panel reaches 150 + 20 above that centre, so its top edge comes to 0, just at the foot.
constexpr float kDrawerShutY = -kDrawerHeight / 2 - kPanelTopOverhang;
constexpr float kTopBarHeight = 120;

// The label is made empty and TermText supplies its words. key and fallback are captured as bare
// pointers, so they must outlive the spec; string literals do.
ui::NodeSpec TermLabel(std::string name, const char* key, const char* fallback, float size) {
  return DialogParts::Label(std::move(name), "", size).Then([key, fallback](engine::Node& label) {
    TermText::Attach(label, key, fallback);
  });
}

ui::NodeSpec RoundButton(std::string name, const char* sprite) {
  return ui::Button(std::move(name)).Sprite(sprite).Size(kButtonSize, kButtonSize).Add<UIButton>();
}

// The drawer button, also the copy lifted above the first visit's mask.
ui::NodeSpec DrawerButton() {
  return RoundButton("BtnFish", "UI/Game/BtnSeavale")
      .Child(TermLabel("Text", "TIP_SEAVALE_SHOP", "Shop", 26)
                 .Size(140, 36)
                 .Pos(0, -68)
                 .Tint(engine::Color::White())
                 .Outline(DialogParts::kLabelOutline, 2));
}

// The pills are 190 wide, so the two that TopBar puts at x -110 and 110 leave a gap of 30 between
// them. textName must match the path under which Awake looks the number up.
ui::NodeSpec Counter(std::string name, const char* icon, std::string textName, float x) {
  return ui::Image(std::move(name))
      .Sprite("UI/Win/CoinPill")
      .Size(190, 60)
      .Anchor(0.5f, 1)
      .Pos(x, -kTopBarHeight - 44)
      .RaycastTarget(false)
      .Child(ui::Image("Icon").Sprite(icon).Size(52, 52).Pos(-64, 0).RaycastTarget(false))
      .Child(DialogParts::Label(std::move(textName), "0", 32)
                 .Size(120, 50)
                 .Pos(22, 0)
                 .Tint(engine::Color::White())
                 .Outline(DialogParts::kLabelOutline, 2));
}

// The shop grid is 7 * (96 + 4) = 700 wide and 2 * 124 + 8 = 256 high, which fits the 720 by 300
// drawer. Two rows of seven hold 14 entries; more species than that would need a taller drawer or
// more columns.
ui::NodeSpec Drawer() {
  ui::NodeSpec shop = ui::Panel("Parent").Size(kShopColumns * (UIFishItem::Width + 4), 2 * UIFishItem::Height + 8);
  shop.Add<engine::GridLayoutGroup>(nullptr, [](engine::GridLayoutGroup& grid) {
    grid.SetCellSize({UIFishItem::Width, UIFishItem::Height});
    grid.SetSpacing({4, 8});
    grid.SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount, kShopColumns);
  });
  return ui::Panel("Bottom")
      .Anchors({0, 0}, {1, 0})
      .Pivot(0.5f, 0)
      .Size(0, kDrawerHeight)
      .Child(
          ui::Panel("Drawer")
              .Size(720, kDrawerHeight)
              .Depth(0)
              .Add<engine::TweenAnimation>(nullptr,
                                           [](engine::TweenAnimation& a) {
                                             a.kind = engine::TweenAnimation::Kind::LocalMove;
                                             // Open, the drawer's foot sits on the screen's bottom edge.
                                             a.from = {0, kDrawerShutY, 0};
                                             a.to = {0, kDrawerHeight / 2, 0};
                                             a.duration = UISeavale::DrawerSeconds;
                                             a.ease = engine::Ease::OutQuad;
                                             // The drawer waits for BtnUpDown, which plays this
                                             // one animation forwards to open and backwards to
                                             // shut.
                                             a.autoPlay = false;
                                           })
              .Child(ui::Image("Bg")
                         .Sprite("UI/Dialog/Panel")
                         .Sliced({56, 56, 56, 56})
                         .Stretch({-kPanelSideOverhang, -kPanelSideOverhang, -kPanelTopOverhang, -kPanelFootOverhang}))
              .Child(std::move(shop)));
}

// The row starts at the height for a shut drawer, and MoveButtons later moves the three together.
// The Collect button stays hidden until ShowCollectBtn finds use for it.
ui::NodeSpec Buttons() {
  return ui::Panel("Buttons")
      .Anchors({0, 0}, {1, 0})
      .Pivot(0.5f, 0)
      .Size(0, kButtonSize)
      .Child(RoundButton("BtnToolBox", "UI/Seavale/ToolBox").Pos(-kButtonsX, UISeavale::ButtonsClosedY))
      .Child(DrawerButton().Pos(0, UISeavale::ButtonsClosedY))
      .Child(RoundButton("BtnCollect", "UI/Seavale/BtnCollect")
                 .Pos(kButtonsX, UISeavale::ButtonsClosedY)
                 .Active(false)
                 .Child(TermLabel("Text", "TIP_SEAVALE_COLLECT", "Collect all", 24)
                            .Size(200, 36)
                            .Pos(0, -68)
                            .Tint(engine::Color::White())
                            .Outline(DialogParts::kLabelOutline, 2)));
}

ui::NodeSpec TopBar() {
  return ui::Panel("Top")
      .Stretch()
      .Child(ui::Image("TopBar").Sprite("UI/Game/TopBar").Anchors({0, 1}, {1, 1}).Pivot(0.5f, 1).Size(0, kTopBarHeight))
      .Child(TermLabel("Title", "SEAVALE", "Seavale", 44)
                 .Tint(engine::Color::White())
                 .Anchor(0.5f, 1)
                 .Pivot(0.5f, 1)
                 .Size(420, kTopBarHeight))
      .Child(ui::Button("BtnBack").Sprite("UI/Theme/BtnPrev").Size(96, 96).Anchor(0, 1).Pivot(0, 1).Pos(16, -12))
      .Child(ui::Button("BtnShowGuide").Sprite("UI/Daily/BtnGuide").Size(88, 88).Anchor(1, 1).Pivot(1, 1).Pos(-16, -16))
      .Child(Counter("Coin", "UI/Icon/Coin", "TextCoin", -110))
      .Child(Counter("Count", "UI/Win/Fish01", "TextFishCount", 110))
      .Child(RoundButton("BtnGetCoins", "UI/Icon/Video").Size(100, 100).Anchor(1, 1).Pos(-70, -kTopBarHeight - 130));
}

// Order matters among these children: the lift panel follows the mask, so a copy built in it is
// drawn above the dimming while the real buttons stay below. The group comes last in NeedClose for
// the same reason.
ui::NodeSpec NewPlayer() {
  return ui::Panel("NewPlayer")
      .Stretch()
      .Child(DialogParts::Backdrop("NewPlayerMask", 0.6f).Active(false))
      .Child(ui::Panel("NewPlayerLift").Stretch())
      .Child(TermLabel("NewPlayerText", "TIP_SEAVALE_NEW_PLAYER", "Open the shop: your first fish is free", 36)
                 .Wrap()
                 .Size(600, 120)
                 .Pos(0, -120)
                 .Tint(engine::Color::White())
                 .Outline(DialogParts::kLabelOutline, 2)
                 .Active(false))
      .Child(ui::Image("NewPlayerArrow")
                 .Sprite("UI/Theme/BtnNext")
                 .Size(90, 90)
                 .Rotation(-90)
                 .RaycastTarget(false)
                 .Active(false));
}

// Layers from back to front: background and glass at sorting order -2, the fish at -1, then the
// controls. The background and the fish are siblings of NeedClose, not children, so hiding
// NeedClose removes the controls and leaves the fish swimming. Awake looks the nodes up by these
// names, so a renamed or moved node needs its path changed there too.
ui::NodeSpec Screen() {
  return ui::Panel("UISeavale")
      .Stretch()
      // Drawn below the fish layer, so that the fish swim over the screen's own background and
      // a tap on a fish reaches the fish before the free area's tap.
      .Child(ui::Panel("BgLayer")
                 .Stretch()
                 .Add<engine::Canvas>(nullptr,
                                      [](engine::Canvas& layer) {
                                        layer.SetOverrideSorting(true);
                                        layer.SetSortingOrder(kFishLayerOrder - 1);
                                      })
                 .Child(ui::Panel("BgParent").Stretch({0, 0, -400, -400}))
                 .Child(ui::Button("BtnMask").Stretch().Tint(engine::Color::FromRgba(0x00000000)).Active(false)))
      .Then([](engine::Node& root) { CreateFishLayer(&root, "FishParent")->SetSiblingIndex(1); })
      .Child(ui::Panel("NeedClose")
                 .Stretch()
                 // The glass's side edges sit inside the screen: drawn over the fish they would cut
                 // every fish that swims in or out by a line, so the glass is a layer of its own
                 // with the background, behind the fish (shown after it, so above it).
                 .Child(ui::Image("Tank")
                            .Sprite("UI/Seavale/Tank")
                            .Stretch()
                            .RaycastTarget(false)
                            .Add<engine::Canvas>(nullptr,
                                                 [](engine::Canvas& layer) {
                                                   layer.SetOverrideSorting(true);
                                                   layer.SetSortingOrder(kFishLayerOrder - 1);
                                                 }))
                 .Child(ui::Panel("FishBubbleParent").Stretch())
                 .Child(ui::Panel("FishRewardParent").Stretch())
                 .Child(Drawer())
                 .Child(Buttons())
                 .Child(TopBar())
                 .Child(NewPlayer()))
      .Child(ui::Particles("ParticleOut",
                           [](engine::ParticleSettings& p) {
                             p.sprites = {"UI/Seavale/Bubble"};
                             p.rate = 40;
                           })
                 .Size(720, 40)
                 .Anchor(0.5f, 0)
                 .Active(false))
      .Add<UISeavale>();
}

}  // namespace

// The entry's template is registered along with the screen's, because the screen's Awake
// instantiates shop entries from it.
void UISeavale::RegisterTemplate() {
  UIFishItem::RegisterTemplate();
  ui::RegisterTemplate(TemplatePath, [] { return Screen(); });
}

// Without a dialog host the key itself is returned, so the caller still has some text to show.
std::string UISeavale::Term(const std::string& key) {
  const DialogHost* host = DialogHost::Current();
  return host ? host->TextByKey(key) : key;
}

std::string UISeavale::GetFishNameByLevel(int level) {
  const std::string key = DataGameFish::FishNameKey(level);
  return key.empty() ? "" : Term(key);
}

// Runs once to connect the node tree. The fish are made here and not in Show, since they may swim
// behind the table before the aquarium is first opened.
void UISeavale::Awake() {
  engine::Node* root = node();
  auto find = [root](const char* path) { return root->FindPath(path); };
  auto text = [&](const char* path) {
    engine::Node* found = find(path);
    return found ? found->GetComponent<engine::Text>() : nullptr;
  };
  mNeedCloseObject = find("NeedClose");
  bgParent = find("BgLayer/BgParent");
  mBtnMask = find("BgLayer/BtnMask");
  fishParent = find("FishParent");
  fishRewardParent = find("NeedClose/FishRewardParent");
  fishBubbleParent = find("NeedClose/FishBubbleParent");
  parent = find("NeedClose/Bottom/Drawer/Parent");
  if (engine::Node* drawer = find("NeedClose/Bottom/Drawer")) {
    aniBottom = drawer->GetComponent<engine::TweenAnimation>();
    drawer->SetLocalPosition({0, kDrawerShutY, 0});  // shut until the drawer button opens it
  }
  textCoin = text("NeedClose/Top/Coin/TextCoin");
  textFishCount = text("NeedClose/Top/Count/TextFishCount");
  mBtnToolBox = find("NeedClose/Buttons/BtnToolBox");
  mBtnCollect = find("NeedClose/Buttons/BtnCollect");
  mBtnFish = find("NeedClose/Buttons/BtnFish");
  mNewPlayerMask = find("NeedClose/NewPlayer/NewPlayerMask");
  mNewPlayerLift = find("NeedClose/NewPlayer/NewPlayerLift");
  mNewPlayerText = find("NeedClose/NewPlayer/NewPlayerText");
  mNewPlayerArrow = find("NeedClose/NewPlayer/NewPlayerArrow");
  mParticleOut = find("ParticleOut");

  engine::Ref<UISeavale> self(this);
  // Buttons wired this way act only while the screen is showing, which also ignores taps during
  // the closing animation, as Close clears isShowing first. The Ref keeps a late tap from reaching
  // a deleted screen.
  auto wire = [&](engine::Node* button, void (UISeavale::*action)()) {
    SetBtnOnClick(button ? button->GetComponent<engine::Button>() : nullptr, [self, action] {
      if (UISeavale* screen = self.Get(); screen && screen->isShowing) (screen->*action)();
    });
  };
  wire(mBtnMask.Get(), &UISeavale::BtnMask);
  wire(mBtnFish.Get(), &UISeavale::BtnUpDown);
  wire(mBtnToolBox.Get(), &UISeavale::BtnToolBox);
  wire(mBtnCollect.Get(), &UISeavale::BtnCollectAllFishReward);
  wire(find("NeedClose/Top/BtnGetCoins"), &UISeavale::BtnGetCoins);
  wire(find("NeedClose/Top/BtnShowGuide"), &UISeavale::BtnShowGuide);
  wire(find("NeedClose/Top/BtnBack"), &UISeavale::BackKey);

  for (int level = 1; level <= DataGameFish::FishLevelCount; ++level) {
    engine::Node* made = engine::Resources::Instantiate(UIFishItem::TemplatePath, parent.Get());
    UIFishItem* item = made ? made->GetComponent<UIFishItem>() : nullptr;
    if (!item) continue;
    made->SetName("Fish" + std::to_string(level));
    item->fishLevel = level;
    item->callback = [self](UIFishItem& tapped) {
      if (UISeavale* screen = self.Get(); screen && screen->isShowing) screen->SelectFishItem(tapped);
    };
    // Entries are added in level order, and the first-visit code relies on it by taking the front
    // entry as level 1.
    fishItemList.emplace_back(item);
  }
  if (const DataGameFish* data = DataGameFish::Instance())
    for (const std::shared_ptr<DataFishStateSave>& fish : data->GetDataGameFishSave().ownFishList) MakeFish(fish);
  SetShowFishCount();

  if (engine::Node* shown = mNeedCloseObject.Get()) shown->SetActive(false);
  if (SeavaleHost* host = SeavaleHost::Current()) host->SetTableSeavaleObjectActive(false);
  if (UISpritePool* pool = UISpritePool::Instance()) {
    // The screen's own background is made in advance and kept hidden; Show turns it on when the
    // table's background is not one of the aquarium's.
    bg = pool->getBgByIndex(bgParent.Get(), 1);
    if (engine::Node* own = bg.Get()) own->SetActive(false);
  }
  StartRoutine(ToTable());
}

// Puts the fleet into its table state one frame after Awake. isShowing is read after the wait, so
// a screen opened in that frame is not switched off.
engine::Routine UISeavale::ToTable() {
  co_await engine::NextFrame{};
  fleet.SetFishCanSelect(false);
  fleet.SetFishGameTimeMove();
  // Other table backgrounds have no fish behind their cards.
  if (!FishBehindTable() && !isShowing) node()->SetActive(false);
}

// Indices 0, 1 and 2 give true, 3 and above false. With no host installed the answer is false as
// well.
bool UISeavale::FishBehindTable() {
  const SeavaleHost* host = SeavaleHost::Current();
  return host && host->TableBgIndex() <= kLastAquariumBg;
}

// Returns null for a missing state or when no fish can be made. The fish keeps the very pointer
// held by the tank's list, and SellFish later finds it by comparing that pointer, so do not pass a
// copy of the state.
FishBase* UISeavale::MakeFish(const std::shared_ptr<DataFishStateSave>& fishstate) {
  FishBase* fish = fishstate ? FishBase::CreateByLevel(fishParent.Get(), fishstate->fishLevel) : nullptr;
  if (!fish) return nullptr;
  fish->SetDataFishState(fishstate);
  fleet.Add(fish);
  return fish;
}

// Ignored while the aquarium is open, because the same node carries the open screen and switching
// it off would take the screen away.
void UISeavale::SetFishBehindTable(bool active) {
  if (isShowing) return;
  node()->SetActive(active);
  if (active) fleet.SetFishGameTimeMove();
}

// With a table background past index 2, the table's picture gives way to the screen's own; with 0
// to 2 the table's picture stays and the own one is kept hidden. DoAfterClose undoes these
// switches, so a change here needs its counterpart there.
void UISeavale::Show(bool playAnim) {
  SeavaleHost* host = SeavaleHost::Current();
  const bool ownBg = host && host->TableBgIndex() > kLastAquariumBg;
  if (ownBg) host->SetTableBgActive(false);
  if (engine::Node* own = bg.Get()) own->SetActive(ownBg);
  if (engine::Node* shown = mNeedCloseObject.Get()) shown->SetActive(true);
  if (engine::Node* mask = mBtnMask.Get()) mask->SetActive(true);
  if (host) host->SetTableSeavaleObjectActive(true);
  isShowing = true;
  fleet.SetFishCanSelect(true);
  fleet.SetFishSeavaleTimeMove();
  UIDialog::Show(playAnim);
}

// The Collect button is hidden first and comes back at the end of RefreshItems if a fish has a
// reward ready. isNewPlayer is settled here, before AfterShow reads it.
void UISeavale::BeforeShow() {
  if (engine::Node* collect = mBtnCollect.Get()) collect->SetActive(false);
  const DataGameFish* data = DataGameFish::Instance();
  isNewPlayer = data && !data->GetDataGameFishSave().hadShowedGuide;
  RefreshCoin();
  SetShowFishCount();
  StartRoutine(RefreshItems());
}

// With 13 entries the waits fall after the 3rd, 6th, 9th and 12th. The loop keeps its place in
// fishItemList across frames, so the list must not change while this runs.
engine::Routine UISeavale::RefreshItems() {
  int done = 0;
  for (const engine::Ref<UIFishItem>& item : fishItemList) {
    if (UIFishItem* entry = item.Get()) entry->RefreshItem();
    if (++done % kEntriesPerFrame == 0) co_await engine::NextFrame{};
  }
  if (AnyFishReady()) ShowCollectBtn();
}

// First step of the first visit: dims the screen and puts a working copy of the drawer button
// above the mask. The real button is hidden only after Lift has read its position from it.
void UISeavale::AfterShow() {
  if (!isNewPlayer) return;
  if (engine::Node* mask = mNewPlayerMask.Get()) mask->SetActive(true);
  if (engine::Node* tip = mNewPlayerText.Get()) tip->SetActive(true);
  Lift(DrawerButton(), mBtnFish.Get());
  if (engine::Node* copy = mCopyObject.Get())
    SetBtnOnClick(copy->GetComponent<engine::Button>(), [self = engine::Ref<UISeavale>(this)] {
      if (UISeavale* screen = self.Get()) screen->BtnUpDown();
    });
  if (engine::Node* button = mBtnFish.Get()) {
    PointAt(0.5f, 0, 0, ButtonsClosedY + kButtonSize);
    button->SetActive(false);
  }
}

// Builds a copy of a control in the layer above the mask, at the original's place on screen. An
// earlier copy is dropped first, so mCopyObject refers to the one copy in use; it stays empty if
// the layer or the original is missing.
void UISeavale::Lift(const ui::NodeSpec& copy, engine::Node* original) {
  DropLifted();
  engine::Node* layer = mNewPlayerLift.Get();
  if (!layer || !original) return;
  engine::Node* made = copy.Build(layer);
  if (!made) return;
  made->SetWorldPosition(original->worldPosition());
  mCopyObject = made;
}

// The reference is cleared at once and not left to the node's destruction, because BtnUpDown tests
// mCopyObject to tell whether a first-visit step is pending.
void UISeavale::DropLifted() {
  if (engine::Node* copy = mCopyObject.Get()) copy->Destroy();
  mCopyObject.Reset();
}

// Places the arrow 60 above the given point, measured from an anchor in fractions of the parent.
// AfterShow passes a y of 120 over the button's centre, so the arrow rests 180 over it. The
// position must be set before the bounce starts, as the tween's target is worked out from it.
void UISeavale::PointAt(float anchorX, float anchorY, float x, float y) {
  engine::Node* arrow = mNewPlayerArrow.Get();
  if (!arrow) return;
  if (auto* rect = engine::RectTransform::Of(arrow)) {
    rect->SetAnchors({anchorX, anchorY}, {anchorX, anchorY});
    rect->SetAnchoredPosition({x, y + 60});
  }
  arrow->SetActive(true);
  // The bounce loops forever, so an earlier one has to be stopped or two tweens would move the
  // same arrow.
  engine::Tween::KillTarget(arrow);
  engine::Tween::LocalMoveY(arrow, arrow->localPosition().y + 24, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
}

// The selected fish's bubble is closed and selection turned off before the fish are sent away.
// isShowing is cleared before the base class starts closing, so a second BackKey does nothing.
void UISeavale::Close(bool playAnim) {
  if (DialogHost* host = DialogHost::Current()) host->PlayEffect("ui_loading_out");
  fleet.CloseSelectedFishBubble();
  fleet.SetFishCanSelect(false);
  fleet.SetFishMoveAway();
  isShowing = false;
  if (engine::Node* effect = mParticleOut.Get()) effect->SetActive(true);
  UIDialog::Close(playAnim);
}

void UISeavale::DoAfterClose() {
  // The base class goes first, so that the line below has the last word on whether the node stays
  // active.
  UIDialog::DoAfterClose();
  // Over the aquarium's own backgrounds the fish stay, behind the table's cards.
  if (FishBehindTable()) node()->SetActive(true);
  if (engine::Node* shown = mNeedCloseObject.Get()) shown->SetActive(false);
  if (engine::Node* mask = mBtnMask.Get()) mask->SetActive(false);
  fleet.SetFishGameTimeMove();
  SeavaleHost* host = SeavaleHost::Current();
  if (host) host->SetTableSeavaleObjectActive(false);
  if (engine::Node* effect = mParticleOut.Get()) effect->SetActive(false);
  // The counterpart of the background swap in Show.
  if (host && host->TableBgIndex() > kLastAquariumBg) {
    if (engine::Node* own = bg.Get()) own->SetActive(false);
    host->SetTableBgActive(true);
  }
}

// Also the handler of the on-screen back button. The first visit cannot be left this way; it has
// to reach CloseNewPlayer first.
void UISeavale::BackKey() {
  if (isNewPlayer || !isShowing) return;
  UIDialog::BackKey();
}

// Counts the saved tank, not the fleet: 3 fish with room for 10 read "3/10".
void UISeavale::SetShowFishCount() {
  const DataGameFish* data = DataGameFish::Instance();
  if (!data) return;
  const DataGameFishSave& tank = data->GetDataGameFishSave();
  if (engine::Text* count = textFishCount.Get())
    count->SetText(std::to_string(tank.ownFishList.size()) + "/" + std::to_string(tank.maxFishCount));
}

void UISeavale::RefreshCoin() {
  const DataGameUser* user = DataGameUser::Instance();
  if (engine::Text* coins = textCoin.Get()) coins->SetText(std::to_string(user ? user->GetDataGameUser().coin : 0));
}

// Makes the swimming fish and updates the counters; it stores nothing itself. The purchase must
// already be in DataGameFish and the coins already paid, or the counters show the old values.
void UISeavale::AddFish(const std::shared_ptr<DataFishStateSave>& fishstate) {
  MakeFish(fishstate);
  SetShowFishCount();
  RefreshCoin();
}

// The data decides first: if it pays nothing out, the fish, the counters and the Collect button
// stay untouched. The button is checked last because the sold fish may have been the one with a
// reward ready.
void UISeavale::SellFish(const std::shared_ptr<DataFishStateSave>& fishstate) {
  DataGameFish* data = DataGameFish::Instance();
  const std::optional<DataGameFish::Payout> paid = data ? data->SellFish(fishstate.get()) : std::nullopt;
  if (!paid) return;
  FishBase* sold = nullptr;
  for (const engine::Ref<FishBase>& fish : fleet.fishBaseList)
    if (fish && fish->fishState == fishstate) sold = fish.Get();
  // Removal waits until the search is over, since changing the fleet's list inside the loop would
  // upset the iteration. The fish leaves the fleet before it plays out its own sale.
  if (sold) {
    fleet.Remove(sold);
    sold->SaleItSelf(*paid);
  }
  SetShowFishCount();
  RefreshCoin();
  CloseCollectBtn();
}

void UISeavale::ShowTipFishSale(FishBase& fish) {
  const DataGameFish* data = DataGameFish::Instance();
  SeavaleHost* host = SeavaleHost::Current();
  if (!data || !host || !isShowing) return;
  host->ShowTipFishSelect(fish.fishLevel, false, true, data->GetFishSaleNum(fish.fishLevel), fish.fishState, true);
}

// Asks the data about the saved tank and stops at the first fish that is ready. An empty tank
// gives false.
bool UISeavale::AnyFishReady() const {
  DataGameFish* data = DataGameFish::Instance();
  if (!data) return false;
  const auto& own = data->GetDataGameFishSave().ownFishList;
  return std::any_of(own.begin(), own.end(), [data](const std::shared_ptr<DataFishStateSave>& fish) {
    return data->CheckFishReward(fish.get()).ready;
  });
}

void UISeavale::ShowCollectBtn() {
  if (engine::Node* collect = mBtnCollect.Get()) collect->SetActive(true);
}

// Hides the button only when no reward is left, so it may be called after a sale or a collection
// without checking first. That moment is also when the next reminder is set.
void UISeavale::CloseCollectBtn() {
  if (AnyFishReady()) return;
  if (engine::Node* collect = mBtnCollect.Get()) collect->SetActive(false);
  SetNotification();
}

// Replaces the pending reminder with one timed by the highest-level fish in the tank. Once the
// day's limit is reached it returns before the cancel, so a reminder already set stays as it is.
void UISeavale::SetNotification() {
  DataGameFish* data = DataGameFish::Instance();
  if (!data) return;
  const DataGameFishSave& tank = data->GetDataGameFishSave();
  if (tank.notificaitionTimes >= MaxNotificationsPerDay) return;
  NotificationManager* notifications = NotificationManager::Instance();
  // Cancelled before the tank is checked, so an empty tank ends with no reminder pending.
  if (tank.notificaitionIndex != 0 && notifications) notifications->CancelOneNotification(NotificationId);
  int level = 0;
  for (const std::shared_ptr<DataFishStateSave>& fish : tank.ownFishList) level = std::max(level, fish->fishLevel);
  if (level == 0) return;
  // Rounded up to whole hours, so the reminder does not come before the reward: 2.25 hours becomes
  // 3.
  const int hours = static_cast<int>(std::ceil(data->GetFishProduceTime(level, false)));
  engine::Log::Info("SetNotification Hours " + std::to_string(hours));
  if (notifications) notifications->SetOneNotification(NotificationId, Term("TIP_FISH_NOTIFICATION"), hours);
  data->SetNotificaitionIndex(NotificationId);
}

// Uses the drawer's duration and easing so that the buttons and the drawer move as one. The
// Collect button is moved even while hidden, so ShowCollectBtn need not place it.
void UISeavale::MoveButtons(float y) {
  for (const engine::Ref<engine::Node>& button : {mBtnToolBox, mBtnCollect, mBtnFish})
    if (engine::Node* b = button.Get()) engine::Tween::LocalMoveY(b, y, DrawerSeconds).SetEase(engine::Ease::OutQuad);
}

// Toggles the drawer. isBottomUp still holds the old state while the animation and the buttons'
// height are chosen, and is flipped only afterwards. On the first visit, a lifted copy being
// present means the tap was its step, and the tour moves on to the shop's first entry.
void UISeavale::BtnUpDown() {
  fleet.CloseSelectedFishBubble();
  if (engine::TweenAnimation* drawer = aniBottom.Get()) {
    if (isBottomUp)
      drawer->PlayBackwards();
    else
      drawer->PlayForward();
  }
  MoveButtons(isBottomUp ? ButtonsClosedY : ButtonsOpenY);
  isBottomUp = !isBottomUp;
  if (!isNewPlayer || !mCopyObject) return;
  // The first visit's next step: the drawer is open, the first entry is lifted.
  DropLifted();
  if (engine::Node* tip = mNewPlayerText.Get()) tip->SetActive(false);
  if (engine::Node* button = mBtnFish.Get()) button->SetActive(true);
  if (engine::Node* arrow = mNewPlayerArrow.Get()) arrow->SetActive(false);
  StartRoutine(LiftFirstEntry());
}

engine::Routine UISeavale::LiftFirstEntry() {
  // The entry moves with the drawer, so its position is right for the copy only once the drawer
  // has stopped. The first visit may end during the wait, hence the second look at isNewPlayer
  // below.
  co_await engine::WaitSeconds{DrawerSeconds};
  UIFishItem* first = fishItemList.empty() ? nullptr : fishItemList.front().Get();
  if (!first || !isNewPlayer) co_return;
  Lift(UIFishItem::Describe(), first->node());
  engine::Node* copy = mCopyObject.Get();
  if (!copy) co_return;
  // The copy shows what the entry shows: the free ClownFish.
  if (engine::Node* lock = copy->Find("Lock")) lock->SetActive(false);
  // The copy has no UIFishItem to fill it, so its picture and price are set by hand. They must
  // agree with what NewPlayerShowFishSelect offers: level 1 for 0 coins.
  if (engine::Node* fish = copy->Find("Fish"))
    if (auto* image = fish->GetComponent<engine::Image>()) UIFishItem::ShowPicture(*image, 1, false);
  if (engine::Node* cost = copy->Find("TextCost"))
    if (auto* label = cost->GetComponent<engine::Text>()) label->SetText("0");
  SetBtnOnClick(copy->GetComponent<engine::Button>(), [self = engine::Ref<UISeavale>(this)] {
    if (UISeavale* screen = self.Get()) screen->NewPlayerShowFishSelect();
  });
  const engine::Vec3 at = first->node()->worldPosition();
  if (engine::Node* arrow = mNewPlayerArrow.Get()) {
    arrow->SetActive(true);
    arrow->SetWorldPosition({at.x, at.y, at.z});
    engine::Tween::KillTarget(arrow);
    // The arrow is first put on the entry in world space, then raised by one entry height, 124, in
    // its own parent's space, where the bounce also works.
    arrow->SetLocalPosition(arrow->localPosition() + engine::Vec3{0, UIFishItem::Height, 0});
    engine::Tween::LocalMoveY(arrow, arrow->localPosition().y + 24, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
  }
  // Hides the real entry's buyable face beneath the copy. It is found as the first child, so
  // "Open" must stay first in UIFishItem::Describe; a later RefreshItem turns it on again.
  if (engine::Node* face = first->node()->children().empty() ? nullptr : first->node()->children()[0].get())
    face->SetActive(false);
}

// Offers level 1 as unlocked and for 0 coins. The mask stays up and isNewPlayer stays true here,
// so the other buttons remain blocked until CloseNewPlayer.
void UISeavale::NewPlayerShowFishSelect() {
  DropLifted();
  if (engine::Node* arrow = mNewPlayerArrow.Get()) arrow->SetActive(false);
  if (UIFishItem* first = fishItemList.empty() ? nullptr : fishItemList.front().Get()) first->RefreshItem();
  if (SeavaleHost* host = SeavaleHost::Current()) host->ShowTipFishSelect(1, false, false, 0, nullptr, true);
}

// isNewPlayer is cleared first, which also stops a LiftFirstEntry still waiting for the drawer.
// The visit is recorded before the first entry is refreshed, because its price depends on that
// record.
void UISeavale::CloseNewPlayer() {
  isNewPlayer = false;
  if (DataGameFish* data = DataGameFish::Instance(); data && !data->GetDataGameFishSave().hadShowedGuide)
    data->SetHadShowedGuide();
  if (UIFishItem* first = fishItemList.empty() ? nullptr : fishItemList.front().Get()) first->RefreshItem();
  DropLifted();
  for (const engine::Ref<engine::Node>& part : {mNewPlayerMask, mNewPlayerText, mNewPlayerArrow})
    if (engine::Node* p = part.Get()) p->SetActive(false);
  if (engine::Node* button = mBtnFish.Get()) button->SetActive(true);
}

// The lock state and price are those of the entry's last RefreshItem. The null state tells the
// dialog that no fish of the tank is meant.
void UISeavale::SelectFishItem(UIFishItem& item) {
  fleet.CloseSelectedFishBubble();
  if (isNewPlayer) return;  // the first visit goes through its lifted entry
  if (SeavaleHost* host = SeavaleHost::Current())
    host->ShowTipFishSelect(item.fishLevel, item.isLock, false, item.costNum, nullptr, true);
}

// A tap on free water closes the selected fish's bubble and shuts an open drawer. During the first
// visit the drawer stays open, as the lifted entry depends on it.
void UISeavale::BtnMask() {
  fleet.CloseSelectedFishBubble();
  if (isBottomUp && !isNewPlayer) BtnUpDown();
}

void UISeavale::BtnToolBox() {
  fleet.CloseSelectedFishBubble();
  if (isNewPlayer) return;
  if (SeavaleHost* host = SeavaleHost::Current()) host->ShowTipUpgrade(true);
}

void UISeavale::BtnGetCoins() {
  fleet.CloseSelectedFishBubble();
  if (isNewPlayer) return;
  if (DialogHost* host = DialogHost::Current()) host->ShowTipVideoAddCoins(true);
}

// The coins are read again only after the fleet has collected, and CloseCollectBtn then checks
// whether a reward is still left before it hides the button.
void UISeavale::BtnCollectAllFishReward() {
  if (isNewPlayer) return;
  fleet.CloseSelectedFishBubble();
  fleet.CollectAll();
  RefreshCoin();
  CloseCollectBtn();
}

void UISeavale::BtnShowGuide() {
  if (isNewPlayer) return;
  if (SeavaleHost* host = SeavaleHost::Current()) host->ShowTipSeavaleGuide(true);
}
