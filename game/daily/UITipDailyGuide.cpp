/*
 * Builds the guide dialog as a template: a titled frame with one row of picture and text per step
 * and an OK button. The rows are made from kSteps, and the wiring adds the OK button to the
 * dialog's closing buttons, so the class needs no click handler of its own.
 */
#include "game/daily/UITipDailyGuide.h"

#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/ui/UiBuilder.h"
#include "game/framework/DialogParts.h"
#include "game/framework/UIButton.h"

namespace ui = engine::ui;

namespace {

constexpr float kPanelWidth = 660, kPanelHeight = 900;
// The rows stand at 245, 45 and -155. A row is 180 + 20 = 200 high, the same as the step, so rows
// meet without overlapping.
constexpr float kFirstStepY = 245, kStepStep = 200;
constexpr float kPictureWidth = 288, kPictureHeight = 180, kPictureX = -160;
constexpr float kTextWidth = 290, kTextX = 158;

struct Step {
  const char* key;
  const char* fallback;
};

// Sized by PageCount: a higher count needs another entry here, or the new row's key and fallback
// are null. It also needs its own picture, "UI/DailyGuide/Page4" for a fourth.
constexpr Step kSteps[UITipDailyGuide::PageCount] = {
    {"TIP_DAILY_GUIDE_STEP1", "Pick a day on the calendar and tap Play."},
    {"TIP_DAILY_GUIDE_STEP2", "Win the deal to reveal its piece of the picture and earn a medal and 30 coins."},
    {"TIP_DAILY_GUIDE_STEP3", "Finish every day of a month to open a reward chest."},
};

// page counts from 1, as in the picture names, so it is lowered by one for the table and the
// position.
ui::NodeSpec Page(int page) {
  const std::string id = std::to_string(page);
  const Step& step = kSteps[page - 1];
  return ui::Panel("Page" + id)
      .Size(kPanelWidth - 60, kPictureHeight + 20)
      .Pos(0, kFirstStepY - (page - 1) * kStepStep)
      .Child(ui::Image("Picture")
                 .Sprite("UI/DailyGuide/Page" + id)
                 .Size(kPictureWidth, kPictureHeight)
                 .Pos(kPictureX, 0)
                 .RaycastTarget(false))
      .Child(DialogParts::Label("Text", DialogParts::Term(step.key, step.fallback), 28)
                 .Wrap()
                 .Size(kTextWidth, kPictureHeight)
                 .Pos(kTextX, 0));
}

}  // namespace

void UITipDailyGuide::RegisterTemplate() {
  ui::RegisterTemplate(TemplatePath, [] {
    std::vector<ui::NodeSpec> children;
    for (int page = 1; page <= PageCount; ++page) children.push_back(Page(page));
    children.push_back(
        DialogParts::Button("BtnOk", DialogParts::Green, DialogParts::Term("TIP_DAILY_GUIDE_OK", "Got it!"), 300)
            .Pos(0, -340));
    return DialogParts::Frame("UITipDailyGuide", kPanelWidth, kPanelHeight,
                              DialogParts::Term("TIP_DAILY_GUIDE_TITLE", "How to Play"), std::move(children))
        .Add<UITipDailyGuide>()
        .Then([](engine::Node& root) {
          auto& view = *root.GetComponent<UITipDailyGuide>();
          DialogParts::WireFrame(view, root);
          // The OK button lies inside the frame's panel, not directly under the root, so the panel
          // is looked up first.
          if (engine::Node* panel = DialogParts::PanelOf(root))
            if (engine::Node* ok = panel->Find("BtnOk")) view.mCloseBtn.emplace_back(ok->GetComponent<UIButton>());
        });
  });
}
