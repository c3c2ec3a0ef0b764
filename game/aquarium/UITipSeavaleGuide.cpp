/*
 * Shows a help text one page at a time. RegisterTemplate builds the pages and marks up front, and
 * Awake collects them into mPage and mToggle. Arrows, marks and swipes all end in ShowPage, which
 * switches nodes on and off and keeps pageNum. Awake must run before a page is shown, since
 * ShowPage indexes both lists without checking their size.
 */
#include "game/aquarium/UITipSeavaleGuide.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"
#include "game/framework/DialogParts.h"
#include "game/framework/UIButton.h"

namespace ui = engine::ui;

namespace {

constexpr float kPanelWidth = 660, kPanelHeight = 860;
constexpr float kDesignWidth = 720;

struct Page {
  const char* key;
  const char* fallback;
};

// Pages are numbered from 1 and this table from 0, so page 3 reads kPages[2]; the same number
// picks the sprite "UI/Seavale/Guide3". An entry left out when PageCount grows would hold null
// pointers.
constexpr Page kPages[UITipSeavaleGuide::PageCount] = {
    {"TIP_SEAVALE_GUIDE_1", "Buy fish in the shop with the coins you win at cards."},
    {"TIP_SEAVALE_GUIDE_2", "Each fish makes coins over time. Tap a fish to see its progress and collect."},
    {"TIP_SEAVALE_GUIDE_3", "Now and then a rare bubble drifts down: tap it for a magic wand as well."},
    {"TIP_SEAVALE_GUIDE_4", "Upgrade the tank for more fish and faster coins. Win games to unlock new species."},
};

ui::NodeSpec PageSpec(int page) {
  const std::string id = std::to_string(page);
  return ui::Panel("Page" + id)
      .Size(kPanelWidth - 60, 560)
      .Pos(0, 40)
      .Active(page == 1)
      .Child(ui::Image("Picture").Sprite("UI/Seavale/Guide" + id).Size(480, 300).Pos(0, 100).RaycastTarget(false))
      .Child(DialogParts::Label("Text", DialogParts::Term(kPages[page - 1].key, kPages[page - 1].fallback), 30)
                 .Wrap()
                 .Size(540, 150)
                 .Pos(0, -150));
}

// The 2.5 is the middle of pages 1 to 4 and centres the row: the marks sit at x -90, -30, 30 and
// 90, between the arrows at -240 and 240. Only the child "On" is switched; the button under it
// stays in place on every page.
ui::NodeSpec Mark(int page) {
  return ui::Button("Toggle" + std::to_string(page))
      .Sprite("UI/Dialog/StarEmpty")
      .Size(40, 40)
      .Pos((page - 2.5f) * 60, -300)
      .Add<UIButton>()
      .Child(ui::Image("On").Sprite("UI/Dialog/Star").Stretch().RaycastTarget(false).Active(page == 1));
}

}  // namespace

void UITipSeavaleGuide::RegisterTemplate() {
  ui::RegisterTemplate(TemplatePath, [] {
    std::vector<ui::NodeSpec> children;
    for (int page = 1; page <= PageCount; ++page) children.push_back(PageSpec(page));
    for (int page = 1; page <= PageCount; ++page) children.push_back(Mark(page));
    children.push_back(
        ui::Button("BtnPrevious").Sprite("UI/Theme/BtnPrev").Size(80, 80).Pos(-240, -300).Add<UIButton>());
    children.push_back(ui::Button("BtnNext").Sprite("UI/Theme/BtnNext").Size(80, 80).Pos(240, -300).Add<UIButton>());
    return DialogParts::Frame("UITipSeavaleGuide", kPanelWidth, kPanelHeight,
                              DialogParts::Term("TIP_SEAVALE_GUIDE_TITLE", "How Seavale works"), std::move(children))
        .Add<UITipSeavaleGuide>()
        .Then([](engine::Node& root) { DialogParts::WireFrame(*root.GetComponent<UITipSeavaleGuide>(), root); });
  });
}

void UITipSeavaleGuide::Awake() {
  engine::Node* panel = DialogParts::PanelOf(*node());
  auto find = [panel](const std::string& path) { return panel ? panel->FindPath(path) : nullptr; };
  mBtnPrevious = find("BtnPrevious");
  mBtnNext = find("BtnNext");
  engine::Ref<UITipSeavaleGuide> self(this);
  auto wire = [&](engine::Node* button, std::function<void(UITipSeavaleGuide&)> action) {
    // Both are captured by value, as the handler runs long after action, a parameter of this call,
    // is gone.
    SetBtnOnClick(button ? button->GetComponent<UIButton>() : nullptr, [self, action] {
      if (UITipSeavaleGuide* guide = self.Get(); guide && !guide->IsClosing()) action(*guide);
    });
  };
  for (int page = 1; page <= PageCount; ++page) {
    mPage.emplace_back(find("Page" + std::to_string(page)));
    mToggle.emplace_back(find("Toggle" + std::to_string(page) + "/On"));
    wire(find("Toggle" + std::to_string(page)), [page](UITipSeavaleGuide& guide) { guide.BtnToggle(page); });
  }
  wire(mBtnPrevious.Get(), [](UITipSeavaleGuide& guide) { guide.BtnPrevious(); });
  wire(mBtnNext.Get(), [](UITipSeavaleGuide& guide) { guide.BtnNext(); });
  // Pointer positions are compared in pixels, while SwipeDistance is in design units. A window
  // 1080 pixels wide gives 1080 / 720 = 1.5, so a swipe must exceed 150 pixels. Without a UI
  // system rate keeps its default of 1.
  if (engine::UiSystem* system = engine() ? engine::UiSystem::For(*engine()) : nullptr)
    rate = static_cast<float>(system->scaler().pixelWidth()) / kDesignWidth;
  UIFloatDialog::Awake();
}

// Each showing starts again at page 1, whatever page was open before.
void UITipSeavaleGuide::BeforeShow() { BtnToggle(1); }

void UITipSeavaleGuide::ShowPage(int page) {
  pageNum = page;
  for (int i = 0; i < PageCount; ++i) {
    if (engine::Node* p = mPage[i].Get()) p->SetActive(i + 1 == page);
    if (engine::Node* mark = mToggle[i].Get()) mark->SetActive(i + 1 == page);
  }
  if (engine::Node* previous = mBtnPrevious.Get()) previous->SetActive(page > 1);
  if (engine::Node* next = mBtnNext.Get()) next->SetActive(page < PageCount);
}

void UITipSeavaleGuide::BtnNext() {
  if (pageNum < PageCount) ShowPage(pageNum + 1);
}

void UITipSeavaleGuide::BtnPrevious() {
  if (pageNum > 1) ShowPage(pageNum - 1);
}

void UITipSeavaleGuide::BtnToggle(int page) {
  if (page >= 1 && page <= PageCount) ShowPage(page);
}

void UITipSeavaleGuide::OnPointerDown(const engine::PointerEvent& event) { beginPosition = event.position; }

void UITipSeavaleGuide::OnPointerUp(const engine::PointerEvent& event) {
  const float d = beginPosition.x - event.position.x;
  engine::Log::Info("beginPosition.x - endposition.x " + std::to_string(d));
  // A leftward drag turns forward: down at x 500 and up at 300 gives d = 200, past the 150 needed
  // at rate 1.5. Shorter drags fall between the two limits and turn nothing, and on the last or
  // first page BtnNext and BtnPrevious ignore the swipe.
  if (d > SwipeDistance * rate) {
    BtnNext();
  } else if (d < -SwipeDistance * rate) {
    BtnPrevious();
  }
}
