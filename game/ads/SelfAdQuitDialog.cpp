/*
 * Runs the quit prompt, which works with or without a house campaign. Awake resolves the
 * template's nodes and ties four buttons to three actions: cancel, exit and the campaign click.
 * ShowQuitDialog opens the dialog itself and then requests the picture, so adUnit and isPortrait
 * have to be set before it is called. Each action closes the dialog.
 */
#include "game/ads/SelfAdQuitDialog.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "game/ads/AdSdk.h"
#include "game/ads/QBSelfAdUtils.h"
#include "game/ads/SelfAdCampaign.h"
#include "game/ads/SelfAdInterstitial.h"
#include "game/ads/UIUtils.h"
#include "game/framework/DialogParts.h"
#include "game/framework/UIButton.h"

namespace ui = engine::ui;

// "Child" holds both the picture and its "Ad" mark, so hiding that one node hides the two together
// and leaves the question and buttons in place. Awake finds the nodes by these names, which have
// to change in both places.
void SelfAdQuitDialog::RegisterTemplate() {
  ui::RegisterTemplate(TemplatePath, [] {
    return ui::Panel("QBAdQuit")
        .Stretch()
        .Child(DialogParts::Backdrop())
        .Child(ui::Panel("Box").Stretch().Child(
            DialogParts::Panel("Panel", 640, 1040)
                .Children({
                    DialogParts::TitleRibbon("Title", DialogParts::Term("QUIT_TITLE", "Quit"), 520),
                    ui::Panel("Child")
                        .Size(560, 620)
                        .Pos(0, 110)
                        .Child(ui::Image("AdImage").Stretch().PreserveAspect().Add<UIButton>())
                        .Child(ui::Image("AdMark")
                                   .Tint(engine::Color::FromRgba(0x000000AA))
                                   .Anchor(0, 1)
                                   .Pivot(0, 1)
                                   .Size(90, 44)
                                   .RaycastTarget(false)
                                   .Child(ui::Text("Text")
                                              .Stretch()
                                              .Label(DialogParts::Term("AD_LABEL", "Ad"))
                                              .FontSize(26)
                                              .Align(engine::TextAlign::MiddleCenter))),
                    DialogParts::Label("Message", DialogParts::Term("QUIT_CONTENT", "Do you want to leave the game?"),
                                       32)
                        .Size(560, 60)
                        .Pos(0, -250),
                    DialogParts::Button("BtnMore", DialogParts::Blue, DialogParts::Term("QUIT_MORE", "More Games"), 400)
                        .Pos(0, -340),
                    DialogParts::Button("BtnCancel", DialogParts::Green, DialogParts::Term("QUIT_CANCEL", "Cancel"),
                                        240)
                        .Pos(-135, -450),
                    DialogParts::Button("BtnExit", DialogParts::Orange, DialogParts::Term("QUIT_EXIT", "Exit"), 240)
                        .Pos(135, -450),
                })))
        .Add<SelfAdQuitDialog>();
  });
}

void SelfAdQuitDialog::Awake() {
  // Gives an empty Ref when the node or its UIButton is missing, so the lookups below need no
  // checks of their own.
  auto button = [&](const char* path) {
    engine::Node* found = node()->FindPath(path);
    return engine::Ref<UIButton>(found ? found->GetComponent<UIButton>() : nullptr);
  };
  if (engine::Node* box = node()->Find("Box")) boxRectTrans = box->GetComponent<engine::RectTransform>();
  uiChild = node()->FindPath("Box/Panel/Child");
  if (engine::Node* picture = node()->FindPath("Box/Panel/Child/AdImage"))
    uiAdImage = picture->GetComponent<engine::Image>();
  uiAdImg = button("Box/Panel/Child/AdImage");
  uiCloseBtn = button("Box/Panel/BtnCancel");
  uiMoreBtn = button("Box/Panel/BtnMore");
  uiExitBtn = button("Box/Panel/BtnExit");
  engine::Ref<SelfAdQuitDialog> self(this);
  // The click handler copies self and action because it outlives Awake, while wire itself captures
  // by reference and must not be kept. The target is read at the time of the call, so the button
  // Refs have to be filled first. Clicks during closing are dropped.
  auto wire = [&](const engine::Ref<UIButton>& target, void (SelfAdQuitDialog::*action)()) {
    SetBtnOnClick(target.Get(), [self, action] {
      if (SelfAdQuitDialog* view = self.Get(); view && !view->IsClosing()) (view->*action)();
    });
  };
  wire(uiCloseBtn, &SelfAdQuitDialog::Cancel);
  wire(uiExitBtn, &SelfAdQuitDialog::Exit);
  wire(uiAdImg, &SelfAdQuitDialog::OnAdClick);
  // "More Games" shares the picture's handler, so it leads to the same campaign even while the
  // picture is still hidden.
  wire(uiMoreBtn, &SelfAdQuitDialog::OnAdClick);
}

void SelfAdQuitDialog::BeforeShow() {
  if (engine::RectTransform* box = boxRectTrans.Get()) SelfAdInterstitial::KeepBannerEdge(*box, AdSdk::BANNER_POSITION);
}

void SelfAdQuitDialog::ShowQuitDialog() {
  // Hidden before the dialog appears, so no empty picture frame is seen. Without a campaign the
  // holder stays hidden and the dialog is a plain quit question.
  if (engine::Node* child = uiChild.Get()) child->SetActive(false);
  Show(true);
  if (!adUnit) return;
  // The callback holds the node by Ref because the player may close the dialog before the picture
  // arrives.
  engine::Ref<engine::Node> child(uiChild);
  UIUtils::SetTexture(uiAdImage.Get(), adUnit->GetInterstitial(isPortrait), [child] {
    if (engine::Node* holder = child.Get()) holder->SetActive(true);
  });
}

void SelfAdQuitDialog::Exit() {
  Close(true);
  // sendToBack is static, so it does not depend on the dialog still existing after Close.
  if (sendToBack) sendToBack();
}

void SelfAdQuitDialog::OnAdClick() {
  // The tag tells clicks from the quit prompt apart from those on the interstitial. Without a
  // campaign the click just closes the dialog.
  if (adUnit) QBSelfAdUtils::OnAdClick(*adUnit, QBSelfAdUtils::AD_RECOMMEND_QUIT);
  Close(true);
}
