/*
 * Builds and runs a small invitation with a picture, a text and one go button. RegisterTemplate
 * stores the builder, Awake connects the button, and BeforeShow records the unlock before the
 * player has chosen anything. A tap goes to BtnGo, which closes the dialog first and leaves the
 * jump to a callback.
 */
#include "game/aquarium/UITipSeavaleConfirm.h"

#include <vector>

#include "engine/core/Node.h"
#include "engine/ui/UiBuilder.h"
#include "game/aquarium/SeavaleHost.h"
#include "game/framework/DialogParts.h"
#include "game/framework/UIButton.h"
#include "game/player/DataGameUser.h"

namespace ui = engine::ui;

void UITipSeavaleConfirm::RegisterTemplate() {
  ui::RegisterTemplate(TemplatePath, [] {
    std::vector<ui::NodeSpec> children;
    children.push_back(
        ui::Image("Picture").Sprite("UI/Seavale/Guide1").Size(360, 225).Pos(0, 110).RaycastTarget(false));
    children.push_back(DialogParts::Label("Text",
                                          DialogParts::Term("TIP_SEAVALE_CONFIRM_TEXT",
                                                            "Spend your coins on fish in Seavale: they make more "
                                                            "coins while you play."),
                                          30)
                           .Wrap()
                           .Size(500, 130)
                           .Pos(0, -80));
    children.push_back(
        DialogParts::Button("BtnGo", DialogParts::Green, DialogParts::Term("TIP_SEAVALE_CONFIRM_GO", "Go"))
            .Pos(0, -220));
    return DialogParts::Frame("UITipSeavaleConfirm", 600, 640, DialogParts::Term("SEAVALE", "Seavale"),
                              std::move(children))
        .Add<UITipSeavaleConfirm>()
        .Then([](engine::Node& root) { DialogParts::WireFrame(*root.GetComponent<UITipSeavaleConfirm>(), root); });
  });
}

void UITipSeavaleConfirm::Awake() {
  engine::Node* panel = DialogParts::PanelOf(*node());
  engine::Node* go = panel ? panel->Find("BtnGo") : nullptr;
  // A tap during closing is dropped, so BtnGo can't run again on a dialog that is already on its
  // way out.
  SetBtnOnClick(go ? go->GetComponent<UIButton>() : nullptr, [self = engine::Ref<UITipSeavaleConfirm>(this)] {
    if (UITipSeavaleConfirm* tip = self.Get(); tip && !tip->IsClosing()) tip->BtnGo();
  });
  UIFloatDialog::Awake();
}

// Unlocking here and not in BtnGo means that closing the dialog without the go button still counts
// as a visit.
void UITipSeavaleConfirm::BeforeShow() {
  if (DataGameUser* user = DataGameUser::Instance()) user->UnlockSeavale();
}

void UITipSeavaleConfirm::BtnGo() {
  // The callback has to be in place before Close starts. It captures nothing and looks the host up
  // when it runs, so it doesn't depend on this dialog still existing.
  SetAfterCloseCallback(Callback<>([] {
    if (SeavaleHost* host = SeavaleHost::Current()) host->JumpToSeavale();
  }));
  Close(true);
}
