/*
 * Builds the age dialog and runs it from the slider to the stored age. ShowAgeGate either skips
 * the dialog or creates it, Awake finds the parts and wires them, and OnSliderChanged keeps the
 * age, its label and the confirm button in step. Confirm then hands the age to the
 * AgeGateController and closes.
 */
#include "game/platform/QBAgeGate.h"

#include "engine/core/TweenAnimation.h"
#include "engine/services/Services.h"
#include "engine/services/UrlOpener.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/framework/DialogParts.h"
#include "game/framework/UIButton.h"
#include "game/platform/AgeGateController.h"

namespace ui = engine::ui;

void QBAgeGate::RegisterTemplate() {
  ui::RegisterTemplate(TemplatePath, [] {
    ui::NodeSpec panel = DialogParts::Panel("Panel", 600, 560);
    panel.Add<engine::TweenAnimation>(nullptr, [](engine::TweenAnimation& shake) {
      shake.kind = engine::TweenAnimation::Kind::LocalMove;
      shake.from = {-12, 0, 0};
      shake.to = {12, 0, 0};
      shake.duration = 0.06f;
      shake.loops = 4;
      shake.loopType = engine::LoopType::Yoyo;
      // The shake waits for Confirm to start it.
      shake.autoPlay = false;
    });
    panel.Children({
        DialogParts::TitleRibbon("Title", DialogParts::Term("AGE_TITLE", "How old are you?"), 520),
        DialogParts::Label("Age", "0", 64).Size(200, 90).Pos(0, 90),
        ui::Image("Slider")
            .Sprite("UI/Dialog/ProgressFrame")
            .Size(460, 40)
            .Pos(0, -10)
            .Add<engine::Slider>()
            .Child(ui::Image("Fill")
                       .Sprite("UI/Dialog/ProgressFill")
                       .Stretch()
                       .Filled(engine::FillMethod::Horizontal, 0)
                       .RaycastTarget(false))
            .Child(ui::Image("Handle").Sprite("UI/Dialog/ToggleOn").Size(64, 64).Anchor(0, 0.5f).RaycastTarget(false)),
        DialogParts::Button("BtnPrivacy", DialogParts::Blue, DialogParts::Term("AGE_PRIVACY", "Privacy Policy"), 300)
            .Pos(0, -120),
        DialogParts::Button("BtnConfirm", DialogParts::Green, DialogParts::Term("AGE_CONFIRM", "Confirm"), 260)
            .Pos(0, -220),
    });
    return ui::Panel("QBAgeGate").Stretch().Child(DialogParts::Backdrop()).Child(std::move(panel)).Add<QBAgeGate>();
  });
}

void QBAgeGate::ShowAgeGate(engine::Node* parent, const std::string& priacyUrl, Callback<> confirmCallback) {
  AgeGateController* controller = AgeGateController::Instance();
  // A missing controller counts as a gate that is off, so the caller's flow goes on.
  if (!controller || !controller->AgeGateOn()) {
    if (confirmCallback) confirmCallback();
    return;
  }
  auto* gate = QBFloatDialog::Create<QBAgeGate>(parent, TemplateName);
  if (!gate) return;
  // The address is read when the privacy button is pressed, so it can be set after creation.
  gate->priacyUrl = priacyUrl;
  gate->SetAfterCloseCallback(std::move(confirmCallback));
  gate->Show(true);
}

void QBAgeGate::Awake() {
  // A missing node or component gives an empty Ref, which BeforeShow and OnSliderChanged test
  // before use.
  auto button = [&](const char* path) {
    engine::Node* found = node()->FindPath(path);
    return engine::Ref<UIButton>(found ? found->GetComponent<UIButton>() : nullptr);
  };
  uiConfirmBtn = button("Panel/BtnConfirm");
  uiPriacyBtn = button("Panel/BtnPrivacy");
  if (engine::Node* text = node()->FindPath("Panel/Age")) uiAgeText = text->GetComponent<engine::Text>();
  if (engine::Node* panel = node()->Find("Panel")) uiShakeAni = panel->GetComponent<engine::TweenAnimation>();
  // The handlers capture this Ref and test it on each call; a raw pointer could dangle once the
  // dialog is destroyed.
  engine::Ref<QBAgeGate> self(this);
  if (engine::Node* slider = node()->FindPath("Panel/Slider")) {
    uiSlider = slider->GetComponent<engine::Slider>();
    if (engine::Slider* control = uiSlider.Get()) {
      if (engine::Node* fill = slider->Find("Fill")) control->SetFill(fill->GetComponent<engine::Image>());
      control->SetHandle(slider->Find("Handle"));
      control->onValueChanged.Add([self](float value) {
        if (QBAgeGate* gate = self.Get()) gate->OnSliderChanged(value);
      });
    }
  }
  SetBtnOnClick(uiConfirmBtn.Get(), [self] {
    // The closing check stops a second press from storing the age and closing again.
    if (QBAgeGate* gate = self.Get(); gate && !gate->IsClosing()) gate->Confirm();
  });
  SetBtnOnClick(uiPriacyBtn.Get(), [self] {
    if (QBAgeGate* gate = self.Get()) gate->OpenPrivacy();
  });
}

void QBAgeGate::BeforeShow() {
  // The age starts at 0, which is no answer, so confirm stays disabled until the slider gives
  // another value.
  if (UIButton* confirm = uiConfirmBtn.Get()) confirm->SetInteractable(false);
  if (engine::Text* text = uiAgeText.Get()) text->SetText("0");
}

void QBAgeGate::OnSliderChanged(float value) {
  // The cast drops the fraction: 0.257 gives 25, 1 gives kMaxAge, and a value under 0.01 gives 0,
  // which disables confirm again.
  age = static_cast<int>(value * kMaxAge);
  if (engine::Text* text = uiAgeText.Get()) text->SetText(std::to_string(age));
  if (UIButton* confirm = uiConfirmBtn.Get()) confirm->SetInteractable(age != 0);
}

void QBAgeGate::Confirm() {
  if (age != 0) {
    // The age is handed over before the close, so the callback that runs after the close comes
    // later than the store.
    if (AgeGateController* controller = AgeGateController::Instance()) controller->SetUserAge(age);
    Close(true);
    return;
  }
  engine::TweenAnimation* shake = uiShakeAni.Get();
  // Presses during a shake are ignored instead of starting it over.
  if (shake && !shake->IsPlaying()) shake->Restart();
}

void QBAgeGate::OpenPrivacy() {
  // Without an address the button does nothing and the dialog stays open.
  if (priacyUrl.empty()) return;
  if (engine::UrlOpener* opener = engine::Services::Current().urlOpener) opener->Open(priacyUrl);
}
