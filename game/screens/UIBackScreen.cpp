#include "game/screens/UIBackScreen.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "game/framework/TermText.h"

namespace ui = engine::ui;

namespace {

// The screen is fitted to the safe area; its backdrop reaches past it under the notch and the
// home bar, so nothing of the table shows through there.
constexpr float kBleed = 400;

}  // namespace

engine::ui::NodeSpec UIBackScreen::Describe(const std::string& name, const char* titleKey, const char* fallback) {
  return ui::Panel(name)
      .Stretch()
      .Child(ui::Image("Bg").Stretch({0, 0, -kBleed, -kBleed}).Tint(engine::Color::FromRgba(0x0b3d2eff)))
      .Child(ui::Image("TopBar").Sprite("UI/Game/TopBar").Anchors({0, 1}, {1, 1}).Pivot(0.5f, 1).Size(0, 120))
      .Child(ui::Text("Title")
                 // Kept for the whole run, so the title follows a change of language.
                 .Then([titleKey, fallback](engine::Node& title) { TermText::Attach(title, titleKey, fallback); })
                 .FontSize(44)
                 .Tint(engine::Color::White())
                 .Anchor(0.5f, 1)
                 .Pivot(0.5f, 1)
                 .Size(480, 120))
      .Child(ui::Button("BtnBack").Sprite("UI/Theme/BtnPrev").Size(96, 96).Anchor(0, 1).Pivot(0, 1).Pos(16, -12));
}

void UIBackScreen::Awake() {
  engine::Node* root = node();
  if (engine::Node* title = root->Find("Title")) textTitle = title->GetComponent<engine::Text>();
  if (engine::Node* back = root->Find("BtnBack")) {
    engine::Ref<UIBackScreen> self(this);
    SetBtnOnClick(back->GetComponent<engine::Button>(), [self] {
      if (UIBackScreen* screen = self.Get()) screen->DoClose();
    });
  }
  // Built once during loading, then out of sight until the table jumps here.
  InitWidgets();
}
