/*
 * Describes the common pieces of the game's dialogs as node specs, from single labels and buttons
 * up to a whole dialog. Frame puts them together: a dark backdrop, then a panel holding the title,
 * the dialog's own widgets and the close button. Once nodes have been built from such a spec,
 * WireFrame looks up the panel and the close button by name and appends their components to the
 * view's lists. The names in the specs and in those lookups must therefore agree.
 */
#include "game/framework/DialogParts.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/TweenAnimation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "game/framework/DialogHost.h"
#include "game/framework/UIButton.h"
#include "game/framework/UIDialog.h"
#include "game/framework/UIFloatDialog.h"

namespace ui = engine::ui;

namespace {

// The stretchable borders of the dialog art (left, right, top, bottom), as drawn by the artgen.
constexpr engine::SliceBorder kPanelSlice{56, 56, 56, 56};
// These three keep only their left and right ends unstretched; with no top or bottom border, the
// height scales as a whole.
constexpr engine::SliceBorder kRibbonSlice{90, 90, 0, 0};
constexpr engine::SliceBorder kButtonSlice{48, 48, 0, 0};
constexpr engine::SliceBorder kBarSlice{20, 20, 0, 0};
constexpr float kRibbonHeight = 110;
constexpr float kSwitchWidth = 120, kSwitchHeight = 64;
constexpr float kBarHeight = 40, kFillInset = 6;
// The ribbon's banner sits a little above the centre of its picture (the tails hang below).
constexpr float kRibbonTextLift = 6;

}  // namespace

ui::NodeSpec DialogParts::Backdrop(std::string name, float alpha) {
  // Being a raycast target, the backdrop takes the clicks that miss the panel, so they don't reach
  // what lies below.
  return ui::Image(std::move(name)).Stretch().Tint(engine::Color{0, 0, 0, alpha}).RaycastTarget(true);
}

ui::NodeSpec DialogParts::Panel(std::string name, float width, float height) {
  return ui::Image(std::move(name))
      .Sprite("UI/Dialog/Panel")
      .Sliced(kPanelSlice)
      .Size(width, height)
      .RaycastTarget(true);
}

ui::NodeSpec DialogParts::TitleRibbon(std::string name, std::string label, float width) {
  return ui::Image(std::move(name))
      .Sprite("UI/Dialog/TitleRibbon")
      .Sliced(kRibbonSlice)
      .Anchor(0.5f, 1)
      .Pos(0, 0)
      .Size(width, kRibbonHeight)
      .RaycastTarget(false)
      .Child(ui::Text("Text")
                 .Label(std::move(label))
                 .FontSize(42)
                 .Align(engine::TextAlign::MiddleCenter)
                 .Outline(engine::Color::FromRgba(0x7A0E16FF), 2)
                 .Size(width - 160, 64)
                 .Pos(0, kRibbonTextLift)
                 .RaycastTarget(false));
}

// Values outside the named colours, such as a cast integer, pass the switch and get the green
// sprite with a warning.
std::string DialogParts::ButtonSprite(ButtonColor color) {
  switch (color) {
    case Green:
      return "UI/Dialog/BtnGreen";
    case Blue:
      return "UI/Dialog/BtnBlue";
    case Orange:
      return "UI/Dialog/BtnOrange";
    case Grey:
      return "UI/Dialog/BtnGray";
  }
  engine::Log::Warning("DialogParts: unknown button colour " + std::to_string(static_cast<int>(color)) +
                       ", using green");
  return "UI/Dialog/BtnGreen";
}

ui::NodeSpec DialogParts::Button(std::string name, ButtonColor color, std::string label, float width) {
  // Narrower than the two rounded ends would squash them.
  const float minimum = kButtonSlice.left + kButtonSlice.right;
  // Must come before the spec is built: the label's size also depends on the width, and the name
  // is still needed for the warning before it is moved. A width of 60 becomes 48 + 48 = 96, which
  // leaves 56 for the label.
  if (width < minimum) {
    engine::Log::Warning("DialogParts: button " + name + " narrower than " + std::to_string(static_cast<int>(minimum)) +
                         "; widened");
    width = minimum;
  }
  return ui::Image(std::move(name))
      .Sprite(ButtonSprite(color))
      .Sliced(kButtonSlice)
      .Size(width, kButtonHeight)
      .Add<UIButton>()
      .Child(ui::Text("Text")
                 .Label(std::move(label))
                 .FontSize(38)
                 .Align(engine::TextAlign::MiddleCenter)
                 .Outline(kLabelOutline, 2)
                 .Size(width - 40, kButtonHeight - 24)
                 .Pos(0, 4)
                 .RaycastTarget(false));
}

// Hangs on the panel's top right corner, moved left and down by 35% of its own size.
ui::NodeSpec DialogParts::CloseButton(std::string name) {
  return ui::Image(std::move(name))
      .Sprite("UI/Dialog/BtnClose")
      .Size(kCloseSize, kCloseSize)
      .Anchor(1, 1)
      .Pos(-kCloseSize * 0.35f, -kCloseSize * 0.35f)
      .Add<UIButton>();
}

// Takes no raycasts, so a label laid over a control doesn't swallow its clicks. Callers can
// override the centred alignment, as SwitchRow does.
ui::NodeSpec DialogParts::Label(std::string name, std::string text, float fontSize) {
  return ui::Text(std::move(name))
      .Label(std::move(text))
      .FontSize(fontSize)
      .Tint(kInk)
      .Align(engine::TextAlign::MiddleCenter)
      .RaycastTarget(false);
}

// The off picture is the base and the "On" child covers it when shown.
ui::NodeSpec DialogParts::Switch(std::string name, bool on) {
  return ui::Image(std::move(name))
      .Sprite("UI/Dialog/ToggleOff")
      .Size(kSwitchWidth, kSwitchHeight)
      .Add<engine::Toggle>()
      .Child(ui::Image("On").Sprite("UI/Dialog/ToggleOn").Stretch().RaycastTarget(false))
      .Then([on](engine::Node& node) {
        // The toggle needs the real child node, so it is wired here and not in the spec. The
        // starting state is set without notifying, so that building the dialog doesn't count as
        // the player flipping the switch.
        auto* toggle = node.GetComponent<engine::Toggle>();
        toggle->SetGraphic(node.Find("On"));
        toggle->SetIsOnWithoutNotify(on);
      });
}

// The fill keeps 6 units clear of the frame on each side: a bar 300 wide and 40 high has a fill
// area of 288 by 28.
ui::NodeSpec DialogParts::ProgressBar(std::string name, float width, float amount) {
  return ui::Image(std::move(name))
      .Sprite("UI/Dialog/ProgressFrame")
      .Sliced(kBarSlice)
      .Size(width, kBarHeight)
      .RaycastTarget(false)
      .Child(ui::Image("Fill")
                 .Sprite("UI/Dialog/ProgressFill")
                 .Filled(engine::FillMethod::Horizontal, amount)
                 .Stretch({kFillInset, kFillInset, kFillInset, kFillInset})
                 .RaycastTarget(false));
}

ui::NodeSpec DialogParts::SwitchRow(std::string name, std::string label, float width, bool on, float fontSize) {
  // The label gets what the switch and a gap of 20 leave over: 460 for a row 600 wide. A row
  // narrower than 140 gives 0, not a negative size.
  const float labelWidth = std::max(width - kSwitchWidth - 20, 0.0f);
  return ui::Panel(std::move(name))
      .Size(width, kSwitchHeight + 16)
      .Child(Label("Text", std::move(label), fontSize)
                 .Wrap()
                 .Align(engine::TextAlign::MiddleLeft)
                 .Anchor(0, 0.5f)
                 .Pivot(0, 0.5f)
                 .Size(labelWidth, kSwitchHeight))
      .Child(Switch("Toggle", on).Anchor(1, 0.5f).Pivot(1, 0.5f));
}

// Changes the given spec in place and returns the same one for chaining. The panel grows from 60%
// to full size, and the OutBack ease overshoots slightly before it settles.
ui::NodeSpec& DialogParts::PopIn(ui::NodeSpec& panel) {
  return panel.Add<engine::TweenAnimation>(nullptr, [](engine::TweenAnimation& anim) {
    anim.kind = engine::TweenAnimation::Kind::Scale;
    anim.from = {0.6f, 0.6f, 1};
    anim.to = {1, 1, 1};
    anim.duration = kPopSeconds;
    anim.ease = engine::Ease::OutBack;
    anim.autoPlay = false;  // the dialog's show plays it
  });
}

ui::NodeSpec DialogParts::Frame(std::string name, float width, float height, std::string title,
                                std::vector<ui::NodeSpec> panelChildren, bool closeButton) {
  ui::NodeSpec panel = Panel("Panel", width, height);
  // Only the panel gets the animation; the backdrop is its sibling, so it covers the screen at
  // full size from the start.
  PopIn(panel);
  // The ribbon stays 40 narrower than the panel, up to 520: a panel 700 wide gets 520, one 400
  // wide gets 360. An empty title adds no ribbon.
  if (!title.empty()) panel.Child(TitleRibbon("Title", std::move(title), std::min(width - 40, 520.0f)));
  for (ui::NodeSpec& child : panelChildren) panel.Child(std::move(child));
  // Last, so it is drawn above the ribbon and the dialog's own widgets.
  if (closeButton) panel.Child(CloseButton());
  return ui::Panel(std::move(name)).Stretch().Child(Backdrop()).Child(std::move(panel));
}

// Relies on the name that Frame gives its panel.
engine::Node* DialogParts::PanelOf(engine::Node& root) { return root.Find("Panel"); }

// Call it once for each built dialog, since every call appends to the view's list again.
void DialogParts::WireFrame(UIDialog& view, engine::Node& root) {
  engine::Node* panel = PanelOf(root);
  if (!panel) {
    engine::Log::Warning("DialogParts: " + root.name() + " has no Panel to animate");
    return;
  }
  view.anims.emplace_back(panel->GetComponent<engine::TweenAnimation>());
}

void DialogParts::WireFrame(UIFloatDialog& view, engine::Node& root) {
  // The cast picks the UIDialog overload; without it this function would call itself endlessly.
  // That overload also warns about a missing panel, so the check below stays silent.
  WireFrame(static_cast<UIDialog&>(view), root);
  if (engine::Node* panel = PanelOf(root))
    if (engine::Node* close = panel->Find("BtnClose")) view.mCloseBtn.emplace_back(close->GetComponent<UIButton>());
}

std::string DialogParts::Term(const char* key, const char* fallback) {
  const DialogHost* host = DialogHost::Current();
  const std::string text = host ? host->TextByKey(key) : std::string();
  // The host returns the key itself for an untranslated term, so a text equal to the key counts as
  // missing, just like the empty text used when no host is installed. The comparison is by
  // content, as one side is a std::string.
  return text.empty() || text == key ? fallback : text;
}
