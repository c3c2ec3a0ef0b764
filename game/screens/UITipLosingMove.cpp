/*
 * Asks for confirmation before a losing move. The opener puts the held move into play; BtnPlay
 * hands it on to run after the close, while Cancel joins the close buttons and so never touches
 * it.
 */
#include "game/screens/UITipLosingMove.h"

#include "engine/core/Log.h"
#include "engine/ui/UiBuilder.h"
#include "game/framework/DialogParts.h"
#include "game/framework/UIButton.h"

namespace ui = engine::ui;

namespace {

constexpr float kWidth = 600, kHeight = 440;
// The buttons are centred 135 to either side and are 240 wide, so their inner edges lie 15 from
// the middle (a gap of 30) and their outer edges at 255, inside the panel's half width of 300.
constexpr float kButtonWidth = 240, kButtonX = 135, kButtonY = -130;

}  // namespace

void UITipLosingMove::RegisterTemplate() {
  ui::RegisterTemplate(TemplatePath, [] {
    return DialogParts::Frame(
               "UITipLosingMove", kWidth, kHeight, "",
               {DialogParts::Label(
                    "Message",
                    DialogParts::Term("SOLVER_WARN_ASK", "This move makes the deal unwinnable. Play it anyway?"), 34)
                    .Wrap()
                    .Size(520, 200)
                    .Pos(0, 50),
                DialogParts::Button("BtnCancel", DialogParts::Blue, DialogParts::Term("STAT_CANCEL", "Cancel"),
                                    kButtonWidth)
                    .Pos(-kButtonX, kButtonY),
                DialogParts::Button("BtnPlay", DialogParts::Orange, DialogParts::Term("SOLVER_WARN_PLAY", "Play it"),
                                    kButtonWidth)
                    .Pos(kButtonX, kButtonY)})
        .Add<UITipLosingMove>()
        .Then([](engine::Node& root) {
          auto* dialog = root.GetComponent<UITipLosingMove>();
          DialogParts::WireFrame(*dialog, root);
          // Cancel is a second close button: the move is not made.
          if (engine::Node* cancel = root.FindPath("Panel/BtnCancel"))
            dialog->mCloseBtn.emplace_back(cancel->GetComponent<UIButton>());
        });
  });
}

void UITipLosingMove::Awake() {
  engine::Node* panel = DialogParts::PanelOf(*node());
  // A missing panel is only logged: button becomes null below and the base Awake still runs.
  if (!panel) engine::Log::Error("UITipLosingMove: the dialog has no Panel");
  engine::Ref<UITipLosingMove> self(this);
  engine::Node* button = panel ? panel->Find("BtnPlay") : nullptr;
  SetBtnOnClick(button ? button->GetComponent<UIButton>() : nullptr, [self] {
    if (UITipLosingMove* tip = self.Get(); tip && !tip->IsClosing()) tip->BtnPlay();
  });
  UIFloatDialog::Awake();
}

// Moves the held function into the callback, so it no longer depends on this dialog's field. If no
// move was set, the dialog just closes.
void UITipLosingMove::BtnPlay() {
  // The move is made once the dialog is gone, on the table as it is then.
  SetAfterCloseCallback([move = std::move(play)] {
    if (move) move();
  });
  // A moved-from std::function has an unspecified value, so the field is emptied explicitly.
  play = nullptr;
  Close(true);
}
