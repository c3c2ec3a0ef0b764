/*
 * Runs a view's show and close around its tween animations, with one routine at a time held in
 * animSequence_. Entry plays anims forward and then starts the after-show step; exit plays them
 * backwards in reverse order and then finishes the close or the jump.
 */
#include "game/framework/UIDialog.h"

#include <cmath>

namespace {

// How long to wait for one animation: its full length with loops; an endless one counts one loop.
float WaitFor(engine::TweenAnimation& anim) {
  float seconds = anim.Duration(true);
  if (!std::isfinite(seconds)) {
    engine::Log::Warning("Dialog animation on " + anim.node()->name() + " loops forever; waiting for one loop");
    seconds = anim.Duration(false);
  }
  // A length that is still infinite, NaN or negative becomes a zero wait.
  return std::isfinite(seconds) && seconds > 0 ? seconds : 0.0f;
}

}  // namespace

void UIDialog::Show(bool playAnim) {
  // An exit still running would otherwise reach its end and close the view just shown.
  animSequence_.Stop();
  BeginShow(false);
  if (playAnim && HasAnims()) {
    PlayEntryAnims();
  } else {
    StartAfterShowStep();
  }
}

void UIDialog::Close(bool playAnim) {
  if (!BeginClose("Close")) return;
  if (playAnim && HasAnims()) {
    PlayExitAnims(false);
  } else {
    DoAfterClose();
  }
}

void UIDialog::CloseToJump(bool playAnim) {
  if (!BeginClose("CloseToJump")) return;
  if (playAnim && HasAnims()) {
    PlayExitAnims(true);
  } else {
    DoCloseToJump();
  }
}

void UIDialog::PlayEntryAnims() {
  animSequence_.Stop();
  animSequence_ = StartRoutine(EntryAnims());
}

void UIDialog::PlayExitAnims(bool toJump) {
  animSequence_.Stop();
  animSequence_ = StartRoutine(ExitAnims(toJump));
}

engine::Routine UIDialog::EntryAnims() {
  // Strictly one after the other: each waits for the previous one's full length.
  for (size_t i = 0; i < anims.size(); ++i) {
    engine::TweenAnimation* anim = anims[i].Get();
    if (!anim) continue;
    anim->PlayForward();
    co_await engine::WaitSeconds{WaitFor(*anim)};
  }
  StartAfterShowStep();
}

engine::Routine UIDialog::ExitAnims(bool toJump) {
  // The test reads i before decrementing it: three elements give 2, 1, 0, and an empty list skips
  // the loop.
  for (size_t i = anims.size(); i-- > 0;) {
    engine::TweenAnimation* anim = anims[i].Get();
    if (!anim) continue;
    anim->PlayBackwards();
    co_await engine::WaitSeconds{WaitFor(*anim)};
  }
  if (toJump) {
    DoCloseToJump();
  } else {
    DoAfterClose();
  }
}
