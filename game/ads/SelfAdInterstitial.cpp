/*
 * Builds and runs the full-screen window for one house campaign. Awake finds the parts of the
 * registered template by node path and wires the two buttons. The owner then sets adUnit and shows
 * the window before calling ShowAdInterstitial, which keeps the picture hidden until its texture
 * is ready. Both buttons end in Close, after which the stored callback tells the owner that the ad
 * is over.
 */
#include "game/ads/SelfAdInterstitial.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "game/ads/AdSdk.h"
#include "game/ads/QBSelfAdUtils.h"
#include "game/ads/SelfAdCampaign.h"
#include "game/ads/UIUtils.h"
#include "game/framework/DialogParts.h"
#include "game/framework/UIButton.h"

namespace ui = engine::ui;

namespace {

constexpr float kMargin = 24;

}  // namespace

// The node names are a contract with Awake, which looks up "Box", "Box/AdImage" and
// "Box/BtnClose"; a renamed node leaves its reference empty. The mark takes no raycasts, so a tap
// on it can reach the picture underneath.
void SelfAdInterstitial::RegisterTemplate() {
  ui::RegisterTemplate(TemplatePath, [] {
    return ui::Panel("QBAdsWindow")
        .Stretch()
        .Child(DialogParts::Backdrop("Mask", 0.85f))
        .Child(ui::Panel("Box")
                   .Stretch()
                   .Child(ui::Image("AdImage")
                              .Stretch({kMargin, kMargin, kMargin + 70, kMargin})
                              .PreserveAspect()
                              .Add<UIButton>())
                   .Child(ui::Image("AdMark")
                              .Tint(engine::Color::FromRgba(0x000000AA))
                              .Anchor(0, 1)
                              .Pivot(0, 1)
                              .Size(110, 52)
                              .Pos(kMargin, -kMargin)
                              .RaycastTarget(false)
                              .Child(ui::Text("Text")
                                         .Stretch()
                                         .Label(DialogParts::Term("AD_LABEL", "Ad"))
                                         .FontSize(30)
                                         .Align(engine::TextAlign::MiddleCenter)))
                   .Child(DialogParts::CloseButton("BtnClose").Anchor(1, 1).Pivot(1, 1).Pos(-kMargin, -kMargin)))
        .Add<SelfAdInterstitial>();
  });
}

// The top offset is negative because it moves the upper edge down: a bottom banner gives {0, 100}
// and {0, 0}, a top banner {0, 0} and {0, -100}. Other positions leave the full area. Both offsets
// are written each time, so an earlier banner edge leaves nothing behind.
void SelfAdInterstitial::KeepBannerEdge(engine::RectTransform& box, AdBannerPosition banner) {
  const float bottom = banner == AdBannerPosition::Bottom ? BANNER_HEIGHT : 0;
  const float top = banner == AdBannerPosition::Top ? -BANNER_HEIGHT : 0;
  box.SetOffsets({0, bottom}, {0, top});
}

void SelfAdInterstitial::Awake() {
  if (engine::Node* box = node()->Find("Box")) boxRectTrans = box->GetComponent<engine::RectTransform>();
  engine::Node* picture = node()->FindPath("Box/AdImage");
  engine::Node* close = node()->FindPath("Box/BtnClose");
  uiAdImage = picture ? picture->GetComponent<engine::Image>() : nullptr;
  uiAdImageBtn = picture ? picture->GetComponent<UIButton>() : nullptr;
  uiCloseBtn = close ? close->GetComponent<UIButton>() : nullptr;
  // The handlers hold a Ref and test it on each click, and IsClosing drops further taps once the
  // window is closing, so one ad does not report two clicks.
  engine::Ref<SelfAdInterstitial> self(this);
  SetBtnOnClick(uiCloseBtn.Get(), [self] {
    if (SelfAdInterstitial* view = self.Get(); view && !view->IsClosing()) view->Close(true);
  });
  SetBtnOnClick(uiAdImageBtn.Get(), [self] {
    if (SelfAdInterstitial* view = self.Get(); view && !view->IsClosing()) view->OnAdClick();
  });
}

void SelfAdInterstitial::BeforeShow() {
  if (engine::RectTransform* box = boxRectTrans.Get()) KeepBannerEdge(*box, AdSdk::BANNER_POSITION);
}

void SelfAdInterstitial::ShowAdInterstitial(Callback<> cb) {
  // Stored before the early return below, so closing a window without a campaign still reports
  // back.
  if (cb) SetAfterCloseCallback(std::move(cb));
  engine::Image* picture = uiAdImage.Get();
  if (picture) picture->node()->SetActive(false);
  if (!adUnit) return;
  // The texture may arrive after the window is gone; the Ref then yields null and nothing is
  // activated.
  engine::Ref<engine::Image> shown(picture);
  UIUtils::SetTexture(picture, adUnit->GetInterstitial(isPortrait), [shown] {
    if (engine::Image* image = shown.Get()) image->node()->SetActive(true);
  });
}

void SelfAdInterstitial::OnAdClick() {
  if (adUnit) QBSelfAdUtils::OnAdClick(*adUnit, QBSelfAdUtils::AD_RECOMMEND_INTERSTITIAL);
  Close(true);
}
