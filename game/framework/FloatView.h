#pragma once

#include "engine/core/Ref.h"
#include "game/framework/QBView.h"

// What every pop-up shares, the game's and the framework's: it stacks on the view on top
// when shown, keeps its template's anchors, and when it closes gives the top back to the view
// it was stacked on and destroys itself. Base is the view class the pop-up extends.
template <class Base>
class FloatView : public Base {
 public:
  // The view this pop-up is stacked on (null when nothing was on top at its show).
  engine::Ref<QBView> floatParentDialog;

  // Remembers the view this pop-up is stacked on.
  void SignInFloatParentDialog(QBView* parent) override { floatParentDialog = parent; }
  // Stacks on the current top view and becomes the top.
  void MakeRelationship() override { this->StackOnCurrentTop(); }
  // Pop-ups keep their template's anchors.
  void AdaptiveScreen() override {}
  // Gives the top back to the parent, runs afterCloseCallback, destroys the view.
  void DoAfterClose() override { this->DoAfterCloseAsFloat(floatParentDialog.Get()); }
  // Leaves the parent's stack, completes the jump, destroys the view.
  void DoCloseToJump() override { this->DoCloseToJumpAsFloat(floatParentDialog.Get()); }
};
