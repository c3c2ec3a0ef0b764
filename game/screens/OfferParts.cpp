/*
 * Builds the small offer dialogs, wires them and runs their rewarded video. Frame lays out the
 * nodes and Wire later finds the button again by its path under "Panel", so both need the same
 * button name. WatchVideo depends on no dialog: it shows its notices through the root controller
 * and goes on without them when there is none.
 */
#include "game/screens/OfferParts.h"

#include "engine/core/Log.h"
#include "game/foundation/GameAnalytics.h"
#include "game/framework/DialogParts.h"
#include "game/framework/RewardedVideo.h"
#include "game/framework/UIButton.h"
#include "game/framework/UIFloatDialog.h"
#include "game/screens/UIControl.h"

namespace ui = engine::ui;

ui::NodeSpec OfferParts::Frame(const std::string& name, const std::string& title, const std::string& icon,
                               const std::string& message, const std::string& button, const std::string& buttonLabel) {
  std::vector<ui::NodeSpec> children;
  children.push_back(ui::Image("Icon").Sprite(icon).Size(128, 128).Pos(0, 110).RaycastTarget(false));
  children.push_back(DialogParts::Label("Message", message, 32).Wrap().Size(520, 130).Pos(0, -35));
  if (!button.empty())
    children.push_back(DialogParts::Button(button, DialogParts::Green, buttonLabel, 280).Pos(0, -185));
  return DialogParts::Frame(name, kWidth, kHeight, title, std::move(children));
}

void OfferParts::Wire(UIFloatDialog& dialog, const std::string& button, bool asClose, std::function<void()> action) {
  DialogParts::WireFrame(dialog, *dialog.node());
  if (button.empty()) return;
  engine::Node* found = dialog.node()->FindPath("Panel/" + button);
  auto* clickable = found ? found->GetComponent<UIButton>() : nullptr;
  if (!clickable) {
    engine::Log::Error("OfferParts: " + dialog.node()->name() + " has no button " + button);
    return;
  }
  // As a close button it joins the dialog's own list, and action is not used.
  if (asClose) {
    dialog.mCloseBtn.emplace_back(clickable);
    return;
  }
  // The dialog is looked up again at the click, so a press while it is closing or gone does not
  // run action.
  engine::Ref<UIFloatDialog> self(&dialog);
  QBView::SetBtnOnClick(clickable, [self, action = std::move(action)] {
    if (UIFloatDialog* view = self.Get(); view && !view->IsClosing() && action) action();
  });
}

void OfferParts::WatchVideo(std::function<void(bool)> reward) {
  UIControl* control = UIControl::gUIControl.Get();
  if (!RewardedVideo::Ready()) {
    if (control) control->ShowTipVideoUnavailable(true);
    GameAnalytics::Send("UmengClickToWatchVideo", "False");
    return;
  }
  if (control) control->ShowTipVideoOpen(true);
  // The callback owns reward until the result comes, so nothing of the calling dialog needs to
  // stay alive for it.
  RewardedVideo::Current()->ShowRewardedVideo([reward = std::move(reward)](bool earned) {
    // A video closed early or failed pays nothing, and the player is told so.
    if (!earned)
      if (UIControl* root = UIControl::gUIControl.Get()) root->ShowTipVideoNoReward();
    if (reward) reward(earned);
  });
  GameAnalytics::Send("UmengClickToWatchVideo", "True");
}
