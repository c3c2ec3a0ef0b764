/*
 * Runs the reward chest from the pick to the payment. PickChest lets SetGift draw the prize, plays
 * the opening and, after a delay, has RevealPrize show the amounts and the take buttons. BtnGet
 * pays at once, BtnGetDouble after a rewarded video, and both go through Pay, whose shared flag
 * lets one payment through. The flags for a picked chest and a video under way decide which taps
 * count. Two overlays, for a starting video and for none available, share the code that pops them
 * in, plays them back and hides them.
 */
#include "game/screens/UITipChest.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Tween.h"
#include "engine/core/Waits.h"
#include "engine/services/Random.h"
#include "engine/services/Services.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/framework/DialogParts.h"
#include "game/framework/RewardedVideo.h"
#include "game/framework/UIButton.h"
#include "game/player/DataGameUser.h"
#include "game/screens/UIControl.h"
#include "game/screens/UIGame.h"

namespace ui = engine::ui;

namespace {

constexpr float kPanelWidth = 680, kPanelHeight = 640;
constexpr float kPromptY = 175, kChestsY = -20, kButtonsY = -200;
constexpr float kChestWidth = 200, kChestHeight = 175;
// Chests wait a little smaller; the one picked grows to full size as it opens.
constexpr float kRestScale = 0.9f;
// Growing and waiting add up to 0.3 + 0.7 = 1 second, the time a side chest needs to slide to the
// middle, so the prize appears as the slide ends. Change these three together.
constexpr float kMoveSeconds = 1, kGrowSeconds = 0.3f, kShrinkSeconds = 0.1f, kOpenWait = 0.7f;
constexpr float kPrizeX = 115, kPrizeY = 10;
constexpr float kTakeWidth = 240, kTakeX = 175;
// Serves both as the length of the pop animation and as the wait before an overlay is hidden; were
// the wait shorter, the overlay would vanish in mid-animation.
constexpr float kOverlaySeconds = 0.3f;
// A chest's children: 0 its shine, 1 its resting look, 2 its opening look.
constexpr int kRestLook = 1, kOpenLook = 2;

std::string Count(int n) { return "x" + std::to_string(n); }

// The plate grows from nothing to full size. Autoplay is off because PlayOverlay starts the
// animation in the direction it needs.
engine::TweenAnimation& PopSetup(engine::TweenAnimation& a) {
  a.kind = engine::TweenAnimation::Kind::Scale;
  a.from = {0, 0, 1};
  a.to = {1, 1, 1};
  a.duration = kOverlaySeconds;
  a.ease = engine::Ease::OutBack;
  a.autoPlay = false;
  return a;
}

// Chests are numbered from 1, so they stand at x -219, 0 and 219. The children must stay in the
// order Shine, Closed, Open, because PickChest and RevealPrize reach the looks by index and not by
// name.
ui::NodeSpec Chest(int n) {
  const std::string id = std::to_string(n);
  return ui::Panel("Chest" + id)
      .Size(kChestWidth, kChestHeight)
      .Pos((n - 2) * UITipChest::ChestShift, 0)
      .Scale(kRestScale)
      .Add<UIButton>()
      .Child(ui::Image("Shine").Sprite("UI/Chest/Rays").Size(260, 260).Alpha(0.35f).RaycastTarget(false))
      .Child(ui::Image("Closed").Sprite("UI/Chest/Chest" + id + "Closed").Size(kChestWidth, kChestHeight * 0.875f))
      .Child(ui::Image("Open")
                 .Sprite("UI/Chest/Chest" + id + "Open")
                 .Size(kChestWidth, kChestHeight * 0.875f)
                 .Active(false));
}

ui::NodeSpec Prize(const std::string& name, const char* icon, const std::string& textName, float x) {
  return ui::Image(name)
      .Sprite("UI/Chest/PrizePlate")
      .Sliced({24, 24, 24, 24})
      .Size(200, 170)
      .Pos(x, kPrizeY)
      .RaycastTarget(false)
      .Child(ui::Image("Icon").Sprite(icon).Size(84, 84).Pos(0, 22).RaycastTarget(false))
      .Child(DialogParts::Label(textName, "", 44).Size(180, 56).Pos(0, -50));
}

ui::NodeSpec ChestOpen() {
  // Built ahead of the panel so that the video badge can be hung on it. The badge's x is 240 / 2 -
  // 14 = 106, near the button's right edge.
  ui::NodeSpec doubleButton = DialogParts::Button("BtnGetDouble", DialogParts::Orange,
                                                  DialogParts::Term("TIP_CHEST_DOUBLE", "Take x2"), kTakeWidth)
                                  .Pos(kTakeX, kButtonsY);
  doubleButton.Child(
      ui::Image("Video").Sprite("UI/Chest/VideoBadge").Size(52, 52).Pos(kTakeWidth / 2 - 14, 38).RaycastTarget(false));
  // Starts inactive, which keeps the take buttons out of reach until RevealPrize turns the panel
  // on.
  return ui::Panel("ChestOpen")
      .Stretch()
      .Active(false)
      .Child(ui::Image("Rays").Sprite("UI/Chest/Rays").Size(480, 480).Pos(0, kPrizeY).RaycastTarget(false))
      .Child(Prize("Prop", "UI/Icon/Wand", "TextPropNum", -kPrizeX))
      .Child(Prize("Coin", "UI/Icon/Coin", "TextCoinNum", kPrizeX))
      .Child(DialogParts::Button("BtnGet", DialogParts::Green, DialogParts::Term("TIP_CHEST_GET", "Take"), kTakeWidth)
                 .Pos(-kTakeX, kButtonsY))
      .Child(DialogParts::Label("TextOr", DialogParts::Term("TIP_CHEST_OR", "or"), 32).Size(110, 60).Pos(0, kButtonsY))
      .Child(std::move(doubleButton));
}

// An overlay over the whole dialog: a veil that swallows taps and a plate that pops in.
ui::NodeSpec Overlay(const std::string& name, std::vector<ui::NodeSpec> plateChildren, float plateHeight) {
  // The animation sits on the plate alone, so the veil behind it does not scale along.
  ui::NodeSpec plate = ui::Image("Plate")
                           .Sprite("UI/Dialog/Panel")
                           .Sliced({56, 56, 56, 56})
                           .Size(500, plateHeight)
                           .Add<engine::TweenAnimation>(nullptr, [](engine::TweenAnimation& a) { PopSetup(a); });
  for (ui::NodeSpec& child : plateChildren) plate.Child(std::move(child));
  return ui::Panel(name).Stretch().Active(false).Child(DialogParts::Backdrop("Mask", 0.5f)).Child(std::move(plate));
}

ui::NodeSpec VideoOpen() {
  std::vector<ui::NodeSpec> children;
  children.push_back(ui::Image("Icon").Sprite("UI/Chest/VideoPlaying").Size(180, 180).Pos(0, 30).RaycastTarget(false));
  children.push_back(
      DialogParts::Label("Text", DialogParts::Term("TIP_CHEST_VIDEO_WAIT", "The video is starting..."), 30)
          .Size(440, 60)
          .Pos(0, -100));
  return Overlay("VideoOpen", std::move(children), 340);
}

ui::NodeSpec VideoUnavailable() {
  std::vector<ui::NodeSpec> children;
  children.push_back(ui::Image("Icon").Sprite("UI/Icon/VideoOff").Size(96, 96).Pos(0, 95).RaycastTarget(false));
  children.push_back(
      DialogParts::Label(
          "Text", DialogParts::Term("TIP_CHEST_NO_VIDEO", "No video is available right now. Please try again later."),
          30)
          .Wrap()
          .Size(420, 110)
          .Pos(0, -5));
  children.push_back(
      DialogParts::Button("BtnOk", DialogParts::Green, DialogParts::Term("TIP_CHEST_OK", "Got it"), 200).Pos(0, -120));
  return Overlay("VideoUnavailable", std::move(children), 400);
}

// Gives null for a missing node or an index outside its children, so callers need just one test.
engine::Node* Child(engine::Node* node, int index) {
  if (!node || index < 0 || index >= static_cast<int>(node->children().size())) return nullptr;
  return node->children()[index].get();
}

// A whole number in [low, high] from the engine's generator; the low end when there is none.
int Draw(int low, int high) {
  engine::Random* random = engine::Services::Current().random;
  if (!random) {
    engine::Log::Warning("UITipChest: no random service; the smallest prize is given");
    return low;
  }
  return random->RangeInclusive(low, high);
}

}  // namespace

void UITipChest::RegisterTemplate() {
  ui::RegisterTemplate(TemplatePath, [] {
    std::vector<ui::NodeSpec> children;
    children.push_back(DialogParts::Label("Text", DialogParts::Term("TIP_CHEST_PICK", "Pick a chest!"), 40)
                           .Size(560, 70)
                           .Pos(0, kPromptY));
    ui::NodeSpec chests = ui::Panel("Chests").Size(kPanelWidth, kChestHeight).Pos(0, kChestsY);
    for (int n = 1; n <= ChestCount; ++n) chests.Child(Chest(n));
    children.push_back(std::move(chests));
    children.push_back(ChestOpen());
    // The overlays are added to what Frame returns and not to the list of panel children, which is
    // why Awake looks for them directly under the dialog's node and for the other parts under the
    // panel.
    return DialogParts::Frame("UITipChest", kPanelWidth, kPanelHeight,
                              DialogParts::Term("TIP_CHEST_TITLE", "Monthly Reward"), std::move(children),
                              /*closeButton=*/false)
        .Child(VideoOpen())
        .Child(VideoUnavailable())
        .Add<UITipChest>()
        .Then([](engine::Node& root) { DialogParts::WireFrame(*root.GetComponent<UITipChest>(), root); });
  });
}

void UITipChest::Awake() {
  engine::Node* panel = DialogParts::PanelOf(*node());
  if (!panel) engine::Log::Error("UITipChest: the dialog has no Panel");
  // Without a panel each lookup gives null and the matching fields stay empty; the methods below
  // test their parts before using them.
  auto find = [panel](const std::string& path) { return panel ? panel->FindPath(path) : nullptr; };
  auto text = [&](const std::string& path) {
    engine::Node* found = find(path);
    return found ? found->GetComponent<engine::Text>() : nullptr;
  };
  mText = find("Text");
  for (int i = 0; i < ChestCount; ++i) mChest[i] = find("Chests/Chest" + std::to_string(i + 1));
  mChestOpen = find("ChestOpen");
  textPropNum = text("ChestOpen/Prop/TextPropNum");
  textCoinNum = text("ChestOpen/Coin/TextCoinNum");
  mButtonNormal = find("ChestOpen/BtnGet");
  mButtonDouble = find("ChestOpen/BtnGetDouble");
  mTextOr = find("ChestOpen/TextOr");
  mVideoOpen = node()->Find("VideoOpen");
  mVideoUnavailable = node()->Find("VideoUnavailable");
  // Collects each overlay's animations once, for PlayOverlay to run later. Both overlays are
  // inactive at this point, hence the true passed to the search.
  for (auto [overlay, list] :
       {std::pair{mVideoOpen.Get(), &anisVideoOpen}, std::pair{mVideoUnavailable.Get(), &anisVideoUnavailable}})
    if (overlay)
      for (engine::TweenAnimation* anim : overlay->GetComponentsInChildren<engine::TweenAnimation>(true))
        list->emplace_back(anim);

  engine::Ref<UITipChest> self(this);
  // One handler shape for all the buttons: the Ref covers a dialog that has gone, and the
  // IsClosing test drops taps made while it closes.
  auto wire = [&](engine::Node* button, void (UITipChest::*action)()) {
    SetBtnOnClick(button ? button->GetComponent<UIButton>() : nullptr, [self, action] {
      if (UITipChest* tip = self.Get(); tip && !tip->IsClosing()) (tip->*action)();
    });
  };
  wire(mChest[0].Get(), &UITipChest::BtnChest1);
  wire(mChest[1].Get(), &UITipChest::BtnChest2);
  wire(mChest[2].Get(), &UITipChest::BtnChest3);
  wire(mButtonNormal.Get(), &UITipChest::BtnGet);
  wire(mButtonDouble.Get(), &UITipChest::BtnGetDouble);
  wire(mVideoUnavailable ? mVideoUnavailable->FindPath("Plate/BtnOk") : nullptr, &UITipChest::BtnCloseVideoUnavailable);
  UIFloatDialog::Awake();
}

// Wands come to 1 or 2, and coins to 10 times 4, 5 or 6, so 40, 50 or 60. The amounts are kept in
// the fields because the take buttons pay from them later; another call would replace them.
void UITipChest::SetGift() {
  propNum = Draw(MinProp, MaxProp);
  coinNum = CoinStep * Draw(MinCoinSteps, MaxCoinSteps);
  if (engine::Text* text = textPropNum.Get()) text->SetText(Count(propNum));
  if (engine::Text* text = textCoinNum.Get()) text->SetText(Count(coinNum));
  // All three chests are switched off, the picked one included, so no further tap reaches them
  // during the opening.
  for (const engine::Ref<engine::Node>& chest : mChest)
    if (auto* button = chest ? chest->GetComponent<UIButton>() : nullptr) button->SetInteractable(false);
  if (engine::Node* prompt = mText.Get()) prompt->SetActive(false);
  // With a video ready the two buttons keep their places. Otherwise the plain one moves from x
  // -175 to the middle, at the same height, and the double button and the word between them
  // disappear.
  if (RewardedVideo::Ready()) return;
  if (auto* rect = engine::RectTransform::Of(mButtonNormal.Get()))
    rect->SetAnchoredPosition({0, rect->anchoredPosition().y});
  if (engine::Node* button = mButtonDouble.Get()) button->SetActive(false);
  if (engine::Node* word = mTextOr.Get()) word->SetActive(false);
}

void UITipChest::PickChest(int index) {
  // A second pick, or an index outside 0 to 2, changes nothing. The flag is set before SetGift
  // runs, so the prize is drawn once per dialog.
  if (picked_ || index < 0 || index >= ChestCount) return;
  picked_ = true;
  SetGift();
  engine::Node* chest = mChest[index].Get();
  if (!chest) return;
  if (engine::Node* rest = Child(chest, kRestLook)) rest->SetActive(false);
  if (engine::Node* open = Child(chest, kOpenLook)) open->SetActive(true);
  // The left chest moves by +219 from -219 and the right one by -219 from 219, so either ends at
  // 0; the middle chest stays where it is.
  const float shift = index == 0 ? ChestShift : index == ChestCount - 1 ? -ChestShift : 0;
  if (shift != 0) engine::Tween::LocalMoveX(chest, chest->localPosition().x + shift, kMoveSeconds);
  engine::Ref<UITipChest> self(this);
  // The reveal hangs on this chain: grow for 0.3 seconds, wait 0.7, then RevealPrize. The dialog
  // may go away during either step, so the Ref is tested after each.
  engine::Tween::Scale(chest, 1, kGrowSeconds).OnComplete([self, index] {
    UITipChest* tip = self.Get();
    if (!tip) return;
    // The routine takes its values as parameters, not captures: parameters are copied into the
    // coroutine and outlive the wait, while captures would be lost with the temporary lambda.
    tip->StartRoutine([](engine::Ref<UITipChest> owner, int picked) -> engine::Routine {
      co_await engine::WaitSeconds{kOpenWait};
      if (UITipChest* open = owner.Get()) open->RevealPrize(picked);
    }(self, index));
  });
  // The chests not picked shrink to nothing in 0.1 seconds, well before a side chest reaches the
  // middle.
  for (int other = 0; other < ChestCount; ++other)
    if (other != index)
      if (engine::Node* node = mChest[other].Get()) engine::Tween::Scale(node, 0, kShrinkSeconds);
}

void UITipChest::RevealPrize(int index) {
  UIControl::PlayAudio("g_getchest");
  // The resting look was already switched off by PickChest, so hiding the opening look clears the
  // chest's picture from behind the prize.
  if (engine::Node* open = Child(mChest[index].Get(), kOpenLook)) open->SetActive(false);
  if (engine::Node* prize = mChestOpen.Get()) prize->SetActive(true);
}

void UITipChest::AddProp(int num) {
  if (DataGameUser* user = DataGameUser::Instance()) user->SetMagicWandNum(num);
}

// Static, with all it needs passed in, so that a video report can still pay after the dialog has
// been destroyed. The flag is set before anything is credited, so a call that comes back in from
// the steps below finds it set and pays nothing.
bool UITipChest::Pay(const std::shared_ptr<bool>& paid, int props, int coins, const std::function<void()>& taken) {
  if (*paid) return false;
  *paid = true;
  AddProp(props);
  if (DataGameUser* user = DataGameUser::Instance()) user->SetCoin(coins);
  engine::Log::Info("UITipChest: paid " + std::to_string(props) + " wands and " + std::to_string(coins) + " coins");
  // The table's wand badge shows the new count when the player gets back to it.
  if (UIGame* game = UIControl::GameScreen()) game->RefreshMagicWandTip();
  // Runs after the profile has been credited, so the opener's callback already sees the new
  // amounts.
  if (taken) taken();
  return true;
}

void UITipChest::BtnGet() {
  // Before a pick the amounts are still 0, and taking them would use up the one payment. While a
  // video is under way the plain take is ignored, as it would use up the payment meant for the
  // doubled prize.
  if (!picked_ || videoUnderway_) return;
  if (Pay(paid_, propNum, coinNum, onRewardTaken)) Close(true);
}

void UITipChest::BtnGetDouble() {
  if (!picked_ || videoUnderway_ || *paid_) return;
  // Asked again although SetGift asked before, because a video that was ready at the pick may be
  // gone by the time of the tap.
  if (!RewardedVideo::Ready()) {
    ShowVideoUnavailable();
    return;
  }
  // Set before the video is requested, so both take buttons are already blocked if the report
  // comes during the call itself.
  videoUnderway_ = true;
  ShowVideoOpen();
  // Whatever the video reports, the double prize is paid once; the dialog may be gone by then.
  RewardedVideo::Current()->ShowRewardedVideo([self = engine::Ref<UITipChest>(this), paid = paid_, props = propNum,
                                               coins = coinNum, taken = onRewardTaken](bool /*earned*/) {
    // The amounts were copied when the video was requested, so a prize of 2 wands and 50 coins
    // pays 4 and 100 without touching the dialog. A repeated report stops here.
    if (!Pay(paid, 2 * props, 2 * coins, taken)) return;
    // Tested only after the payment: a vanished dialog loses its closing steps, not the prize.
    UITipChest* tip = self.Get();
    if (!tip) return;
    tip->videoUnderway_ = false;
    tip->CloseVideoOpen();
    tip->Close(true);
  });
}

void UITipChest::PlayOverlay(engine::Node* overlay, const std::vector<engine::Ref<engine::TweenAnimation>>& anims,
                             bool show) {
  if (!overlay) return;
  // The overlay has to be active before its animations start. On the way out it is left active, so
  // that the backward run can be seen.
  if (show) overlay->SetActive(true);
  for (const engine::Ref<engine::TweenAnimation>& anim : anims) {
    if (!anim) continue;
    if (show)
      anim->PlayForward();
    else
      anim->PlayBackwards();
  }
}

void UITipChest::ShowVideoOpen() { PlayOverlay(mVideoOpen.Get(), anisVideoOpen, true); }

void UITipChest::ShowVideoUnavailable() { PlayOverlay(mVideoUnavailable.Get(), anisVideoUnavailable, true); }

void UITipChest::CloseVideoOpen() { CloseOverlay(true); }

void UITipChest::CloseVideoUnavailable() { CloseOverlay(false); }

void UITipChest::CloseOverlay(bool videoOpen) {
  PlayOverlay(videoOpen ? mVideoOpen.Get() : mVideoUnavailable.Get(), videoOpen ? anisVideoOpen : anisVideoUnavailable,
              false);
  // The flag is passed on instead of the node, so the routine can look the overlay up afresh after
  // its wait.
  StartRoutine(HideOverlayLater(engine::Ref<UITipChest>(this), videoOpen));
}

engine::Routine UITipChest::HideOverlayLater(engine::Ref<UITipChest> self, bool videoOpen) {
  // Lasts as long as the backward animation. The dialog may close in that time, so it is reached
  // through the Ref copied into the routine.
  co_await engine::WaitSeconds{kOverlaySeconds};
  UITipChest* tip = self.Get();
  if (!tip) co_return;
  engine::Node* overlay = videoOpen ? tip->mVideoOpen.Get() : tip->mVideoUnavailable.Get();
  // Shown again meanwhile: its animations run forward, and it stays.
  for (const engine::Ref<engine::TweenAnimation>& anim : videoOpen ? tip->anisVideoOpen : tip->anisVideoUnavailable)
    if (anim && !anim->IsBackwards()) co_return;
  if (overlay) overlay->SetActive(false);
}

void UIControl::ShowTipChest(bool isgame, bool playAni, std::function<void()> onRewardTaken) {
  // The setup lambda captures by reference and moves the callback into the dialog, so it is valid
  // only while this call is running and must not be kept for later.
  OpenDialog(uiTipChest, playAni, nullptr, [&](UITipChest& chest) {
    chest.SetRewardType(isgame);
    chest.onRewardTaken = std::move(onRewardTaken);
  });
}
