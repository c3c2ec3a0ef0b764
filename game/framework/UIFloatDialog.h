#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/framework/FloatView.h"
#include "game/framework/UIButton.h"
#include "game/framework/UIDialog.h"

// A game pop-up: created from its template when opened, stacked on the view on top, drawn
// above its siblings, destroyed when closed. Its close buttons close it with animation.
class UIFloatDialog : public FloatView<UIDialog> {
 public:
  // Buttons wired to CloseForBtn when the dialog is created.
  std::vector<engine::Ref<UIButton>> mCloseBtn;

  // As a screen's show, moved in front of its siblings first.
  void Show(bool playAnim) override;
  // Exit animations from the last to the first, then DoAfterClose.
  void Close(bool playAnim) override;
  // Same as CloseFloatBrotherDialogToJump.
  void JumpTo(QBView* targetdialog) override;

  // Close(true): what every close button does.
  void CloseForBtn();
  // Closes every pop-up on the same parent (this one animated, the others at once) and then
  // makes the parent jump to targetdialog; nothing when there is no parent.
  void CloseFloatBrotherDialogToJump(QBView* targetdialog);

 protected:
  // The creation step: wires mCloseBtn. A subclass with a creation step of its own calls it.
  void Awake() override;
  void WireCloseButtons();
};
