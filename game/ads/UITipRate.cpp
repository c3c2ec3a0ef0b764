/*
 * Builds the star prompt's template and turns a tap on a star into a rating that is sent after the
 * prompt has closed. The template fills mStars, InitStars connects them to OnStar, and Show clears
 * them for a new round. What follows the close is held in afterCloseCallback: Show sets it to open
 * the win dialog, and OnStar replaces it with a step that rates first and then opens the same
 * dialog.
 */
#include "game/ads/UITipRate.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiBuilder.h"
#include "game/ads/RateController.h"
#include "game/framework/DialogHost.h"
#include "game/framework/DialogParts.h"
#include "game/framework/UIButton.h"

namespace ui = engine::ui;

namespace {

constexpr float kPanelWidth = 600, kPanelHeight = 580;
constexpr float kStarSize = 96, kStarPitch = 104;

// A star: the empty outline, lit by its "On" child while switched on.
ui::NodeSpec Star(int index) {
  // Stars are centred on the third one: with a pitch of 104, star 1 lies at (1 - 3) x 104 = -208,
  // star 3 at 0 and star 5 at 208.
  return ui::Image("Star" + std::to_string(index))
      .Sprite("UI/Dialog/StarEmpty")
      .Size(kStarSize, kStarSize)
      .Pos((index - 3) * kStarPitch, 0)
      .Add<engine::Toggle>()
      .Child(ui::Image("On").Sprite("UI/Dialog/Star").Stretch().RaycastTarget(false))
      .Then([](engine::Node& node) {
        auto* toggle = node.GetComponent<engine::Toggle>();
        toggle->SetGraphic(node.Find("On"));
        toggle->SetIsOnWithoutNotify(false);
      });
}

void OpenWinDialog() {
  if (DialogHost* host = DialogHost::Current()) host->ShowTipWin(true);
}

}  // namespace

void UITipRate::RegisterTemplate() {
  ui::RegisterTemplate(TemplatePath, [] {
    ui::NodeSpec stars = ui::Panel("Stars").Size(kStarPitch * kStarCount, kStarSize).Pos(0, -110);
    for (int i = 1; i <= kStarCount; ++i) stars.Child(Star(i));
    return DialogParts::Frame(
               "UITipRate", kPanelWidth, kPanelHeight, DialogParts::Term("RATE_TITLE", "Rate Us"),
               {ui::Image("Heart").Sprite("UI/Rate/Heart").Size(138, 120).Pos(0, 160).RaycastTarget(false),
                DialogParts::Label("Message",
                                   DialogParts::Term("RATE_CONTENT", "Enjoying the game? Tap a star to rate it!"), 32)
                    .Wrap()
                    .Size(520, 100)
                    .Pos(0, 45),
                std::move(stars),
                DialogParts::Label("Thanks", DialogParts::Term("RATE_TIP", "Your stars help us make it better."), 26)
                    .Wrap()
                    .Size(500, 70)
                    .Pos(0, -210)})
        .Add<UITipRate>()
        .Then([](engine::Node& root) {
          auto* view = root.GetComponent<UITipRate>();
          // The close button runs CloseDialog, not the plain close of mCloseBtn.
          DialogParts::WireFrame(static_cast<UIDialog&>(*view), root);
          if (engine::Node* row = root.FindPath("Panel/Stars")) {
            // Child order becomes star order: InitStars gives the toggle at index 0 the rating 1,
            // so the row must be built from left to right.
            for (const auto& star : row->children()) view->mStars.emplace_back(star->GetComponent<engine::Toggle>());
          }
        });
  });
}

void UITipRate::Awake() {
  InitStars();
  engine::Node* close = node()->FindPath("Panel/BtnClose");
  engine::Ref<UITipRate> self(this);
  SetBtnOnClick(close ? close->GetComponent<UIButton>() : nullptr, [self] {
    // Once the prompt is closing, another tap on the button runs neither the close nor
    // onClickCallback again.
    if (UITipRate* tip = self.Get(); tip && !tip->IsClosing()) tip->CloseDialog();
  });
  UIFloatDialog::Awake();
}

void UITipRate::InitStars() {
  // Both Awake and Show call this. Without the flag each star would get a second listener and
  // report every tap twice.
  if (init) return;
  if (mStars.size() != kStarCount) {
    engine::Log::Warning("UITipRate: " + std::to_string(mStars.size()) + " stars instead of " +
                         std::to_string(kStarCount) + "; the stars are not wired");
    return;
  }
  // All stars are checked before the first one is wired, so a bad template never leaves half a row
  // connected. As init stays false, the next Show tries again.
  for (const auto& star : mStars) {
    if (!star.Get()) {
      engine::Log::Warning("UITipRate: a star has no toggle; the stars are not wired");
      return;
    }
  }
  engine::Ref<UITipRate> self(this);
  for (int i = 0; i < kStarCount; ++i) {
    mStars[i]->onValueChanged.Add([self, star = i + 1](bool isOn) {
      if (UITipRate* tip = self.Get()) tip->OnStar(star, isOn);
    });
  }
  init = true;
}

void UITipRate::LightStars(int count) {
  for (int i = 0; i < static_cast<int>(mStars.size()); ++i) {
    if (engine::Toggle* star = mStars[i].Get()) star->SetIsOnWithoutNotify(i < count);
  }
}

void UITipRate::Show(bool playAnim) {
  InitStars();
  LightStars(0);
  // Set anew on each Show, so a rating step left from an earlier round is not run again when this
  // prompt is closed without a star.
  afterCloseCallback = Callback<>(OpenWinDialog);
  UIFloatDialog::Show(playAnim);
}

void UITipRate::OnStar(int star, bool isOn) {
  if (!isOn) return;
  // One rating per prompt: a star tapped while the prompt closes changes nothing.
  if (IsClosing()) return;
  engine::Log::Info("Starnum: " + std::to_string(star));
  // Tapping star 4 lights stars 1 to 4. They are set without notifying, as a notification would
  // enter OnStar again for each star lit.
  LightStars(star);
  // This replaces the step set by Show, so it has to open the win dialog itself. It holds the star
  // by value, since it runs after OnStar has returned.
  afterCloseCallback = Callback<>([star] {
    if (RateController* rate = RateController::Instance()) rate->Rate(star, "");
    OpenWinDialog();
  });
  Close(true);
}

void UITipRate::SetClickCallback(Callback<> cb) { onClickCallback = std::move(cb); }

void UITipRate::CloseDialog() {
  Close(true);
  InvokeIfSet(onClickCallback);
}
