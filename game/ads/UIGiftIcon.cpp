/*
 * Builds a small campaign icon and keeps it in step with the campaign it stands for. Awake looks
 * up the child nodes and hides the gift; ShowAdIcon asks AdSdk for a campaign, keeps it in
 * currentCampaign and reveals the icon. A tap opens that stored campaign, reports it, and then
 * hides the icon or calls ShowAdIcon again.
 */
#include "game/ads/UIGiftIcon.h"

#include "engine/ui/Image.h"
#include "game/ads/AdSdk.h"
#include "game/ads/QBSelfAdUtils.h"
#include "game/ads/SelfAdCampaign.h"
#include "game/ads/UIUtils.h"
#include "game/foundation/GameAnalytics.h"
#include "game/foundation/QBLog.h"
#include "game/framework/DialogParts.h"
#include "game/framework/UIButton.h"

namespace ui = engine::ui;

namespace {

std::string Flag(bool on) { return on ? "True" : "False"; }

}  // namespace

ui::NodeSpec UIGiftIcon::Describe(const std::string& name, float x, float y) {
  return ui::Panel(name).Size(128, 128).Pos(x, y).Add<UIGiftIcon>().Child(
      ui::Image("Gift")
          .Sprite("UI/Icon/Gift")
          .Stretch()
          .Add<UIButton>()
          .Child(ui::Image("Icon").Size(88, 88).Pos(0, -6).PreserveAspect().RaycastTarget(false))
          .Child(ui::Image("AdMark")
                     .Tint(engine::Color::FromRgba(0x000000AA))
                     .Anchor(1, 1)
                     .Pivot(1, 1)
                     .Size(56, 30)
                     .RaycastTarget(false)
                     .Child(ui::Text("Text")
                                .Stretch()
                                .Label(DialogParts::Term("AD_LABEL", "Ad"))
                                .FontSize(20)
                                .Align(engine::TextAlign::MiddleCenter))));
}

void UIGiftIcon::Awake() {
  // The component sits on the outer panel and switches its "Gift" child, so hiding the icon leaves
  // the component's own node active.
  uiGiftGo = node()->Find("Gift");
  if (engine::Node* gift = uiGiftGo.Get()) {
    uiGiftBtn = gift->GetComponent<UIButton>();
    if (engine::Node* icon = gift->Find("Icon")) uiGift = icon->GetComponent<engine::Image>();
    gift->SetActive(false);
  }
  engine::Ref<UIGiftIcon> self(this);
  if (UIButton* button = uiGiftBtn.Get())
    button->onClick.Add([self] {
      if (UIGiftIcon* icon = self.Get()) icon->OnAdIconClick();
    });
}

void UIGiftIcon::ShowAdIcon() {
  if (engine::Node* gift = uiGiftGo.Get()) gift->SetActive(false);
  AdSdk* sdk = AdSdk::Instance();
  if (!sdk) return;
  if (!sdk->IsShowSelfAd()) {
    QBLog::Debug("AdSdk.Instance.IsShowSelfAd() : " + Flag(false));
    return;
  }
  currentCampaign = sdk->GetRecommendCampaign();
  // With no recommendation the gift stays hidden, and the now null currentCampaign makes
  // OnAdIconClick return early.
  if (!currentCampaign) return;
  if (engine::Node* gift = uiGiftGo.Get()) gift->SetActive(true);
  UIUtils::SetTexture(uiGift.Get(), currentCampaign->GetIconUnit(), nullptr);
}

void UIGiftIcon::OnAdIconClick() {
  // The logged flag is True when there is no campaign.
  QBLog::Debug("OnAdIconClick" + Flag(currentCampaign == nullptr));
  if (!currentCampaign) return;
  if (AdSdk* sdk = AdSdk::Instance()) sdk->ShowInterstitial(currentCampaign, "IconInterstitial");
  // Must run before ShowAdIcon, which replaces currentCampaign; otherwise the event would carry
  // the next campaign's id.
  GameAnalytics::SendRecommend(QBSelfAdUtils::AD_RECOMMEND_ICON, currentCampaign->id);
  if (oneTime) {
    if (engine::Node* gift = uiGiftGo.Get()) gift->SetActive(false);
    return;
  }
  ShowAdIcon();
}
