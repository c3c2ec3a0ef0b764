#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/foundation/Callback.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

class BackKeyLatch;

// Base of every screen and pop-up dialog: the show and close sequences with their one-shot
// callbacks, the jump from one screen to another, pop-ups stacked on a view, and the per-view
// reaction to the back key. Subclasses fill the hooks BeforeShow, AfterShow and AfterClose.
class QBView : public engine::Component {
 public:
  // The screen that handed over to this one; shown again when this one closes without a son.
  engine::Ref<QBView> parentDialog;
  // The screen this one handed over to; shown when this one closes. Cleared on every show.
  engine::Ref<QBView> sonDialog;
  // Pop-ups stacked directly on this view. Cleared on every show.
  std::vector<engine::Ref<QBView>> floatSonDialog;
  // Completes a jump (shows the target); set by JumpTo, run and cleared by the close-to-jump.
  Callback<> JumpToCallback;
  // One-shot steps, each cleared right after it runs.
  Callback<> beforeShowCallback;   // at the start of the next show
  Callback<> afterShowCallback;    // when the next show's entry animations are done
  Callback<> afterCloseCallback;   // when the next ordinary close is done
  Callback<> afterJumpToCallback;  // when the next close-to-jump is done
  // True once the view has been fitted to the safe area.
  bool isAdaptive = false;

  // Records the view this one is stacked on (pop-ups only; nothing for a screen).
  virtual void SignInFloatParentDialog(QBView* parent);
  // Stacks a pop-up on this view: its parent becomes this view and it joins floatSonDialog.
  virtual void SignInFloatSonDialog(QBView* floatson);
  // Removes a pop-up from floatSonDialog; one that is not there is ignored.
  virtual void SignOutFloatSonDialog(QBView* floatson);
  // Makes this view the top view (pop-ups also stack on the previous top).
  virtual void MakeRelationship();
  // Fits the view's anchors to the screen's safe area, the first time only.
  virtual void AdaptiveScreen();
  // Fits the view to the screen as it is now (again after the window took a new size).
  virtual void FitToScreen();
  // Activates the view and runs the show sequence (without animations in the base).
  virtual void Show(bool playAnim);
  // Hook: one frame after the show starts (fill texts here).
  virtual void BeforeShow();
  // Hook: one frame after the entry animations are done (start work here).
  virtual void AfterShow();
  // Ordinary close: exit animations (where the view has them), then DoAfterClose.
  virtual void Close(bool playAnim);
  // End of an ordinary close: hands back to the son or parent, runs afterCloseCallback, hides.
  virtual void DoAfterClose();
  // Hook: at the end of a close of either kind (refresh other views here).
  virtual void AfterClose();
  // Reaction to the back key: closes the view when nothing is stacked on it.
  virtual void BackKey();
  // Closes this screen and then shows targetdialog.
  virtual void JumpTo(QBView* targetdialog);
  // Close that completes a jump: exit animations (where the view has them), then DoCloseToJump.
  virtual void CloseToJump(bool playAnim);
  // End of a close-to-jump: shows the target, runs afterJumpToCallback, hides.
  virtual void DoCloseToJump();
  // Same as the back key.
  virtual void DoClose();
  // Hides the view object.
  virtual void InitWidgets();

  // Accessors of the one-shot callbacks (the fields themselves are public too).
  const Callback<>& GetBeforeShowCallback() const { return beforeShowCallback; }
  void SetBeforeShowCallback(Callback<> callback) { beforeShowCallback = std::move(callback); }
  const Callback<>& GetAfterShowCallback() const { return afterShowCallback; }
  void SetAfterShowCallback(Callback<> callback) { afterShowCallback = std::move(callback); }
  const Callback<>& GetAfterCloseCallback() const { return afterCloseCallback; }
  void SetAfterCloseCallback(Callback<> callback) { afterCloseCallback = std::move(callback); }
  const Callback<>& GetAfterJumpToCallback() const { return afterJumpToCallback; }
  void SetAfterJumpToCallback(Callback<> callback) { afterJumpToCallback = std::move(callback); }

  // Whether the view object is active; IsShow is the same.
  bool GetDialogActiveSelf() const;
  bool IsShow() const { return GetDialogActiveSelf(); }
  // Links a screen this one just jumped to, so that closing it brings this one back.
  void SetSonDialog(QBView* son);
  // The pop-ups stacked directly on this view.
  std::vector<engine::Ref<QBView>>& GetFloatSonDialog() { return floatSonDialog; }
  // Adds the action to the button's click handlers when the button exists.
  static void SetBtnOnClick(engine::Button* btn, std::function<void()> onclik);
  // Forgets every stacked pop-up.
  void ClearFloatSonDialog() { floatSonDialog.clear(); }

  // Whether a close (of either kind) is under way; a second close is ignored meanwhile.
  bool IsClosing() const { return closing_; }

 protected:
  // Pop-ups stack on whatever view is on top: sign in as its float son, then become the top.
  void StackOnCurrentTop();
  // The per-frame step: reacts to the back key. A subclass that has its own per-frame step
  // calls this one too, or leaves it out to never react to the key.
  void Update() override;

  // Whether the back key went down in this frame.
  bool BackKeyWentDown();

  // Show steps 1 to 5 shared by every kind of view; toFront draws a pop-up above its siblings.
  void BeginShow(bool toFront);
  // Two-step routines: the one-shot callback at once, the hook one frame later.
  void StartBeforeShowStep();
  void StartAfterShowStep();
  // Marks a close as started; false (and a log line) when one is already under way.
  bool BeginClose(const char* what);
  // The pop-up end of an ordinary close, shared by both pop-up families.
  void DoAfterCloseAsFloat(QBView* floatParent);
  // The pop-up end of a close-to-jump, shared by both pop-up families.
  void DoCloseToJumpAsFloat(QBView* floatParent);
  // Destroys the view object (pop-ups end this way).
  void DestroyView();

  // Loads "Prefabs/" + name under parent at local position zero and scale one; null on a miss.
  static engine::Node* InstantiateTemplate(engine::Node* parent, const std::string& name);

 private:
  engine::Routine BeforeShowStep();
  engine::Routine AfterShowStep();

  engine::Ref<BackKeyLatch> backKeyLatch_;
  bool closing_ = false;
  long signedOutFrame_ = -1;  // frame a pop-up last left floatSonDialog
  long shownInFrame_ = -1;    // frame of the last show made while a frame ran
};
