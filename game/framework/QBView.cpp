#include "game/framework/QBView.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/framework/BackKeyLatch.h"
#include "game/framework/CurrentTopDialog.h"

namespace {

// Runs a one-shot callback and clears it first, so a callback that sets a new one keeps it.
void RunOnce(Callback<>& callback) {
  if (!callback) return;
  Callback<> run = std::exchange(callback, Callback<>());
  run.Invoke();
}

}  // namespace

void QBView::SignInFloatParentDialog(QBView* parent) {}

void QBView::SignInFloatSonDialog(QBView* floatson) {
  if (!floatson) return;
  floatson->SignInFloatParentDialog(this);
  floatSonDialog.emplace_back(floatson);
}

void QBView::SignOutFloatSonDialog(QBView* floatson) {
  auto found = std::find_if(floatSonDialog.begin(), floatSonDialog.end(),
                            [floatson](const engine::Ref<QBView>& son) { return son.Get() == floatson; });
  if (found == floatSonDialog.end()) return;
  floatSonDialog.erase(found);
  if (engine::Engine* owner = engine()) signedOutFrame_ = owner->time().frameCount;
}

void QBView::MakeRelationship() {
  if (CurrentTopDialog* top = CurrentTopDialog::Instance()) top->mCurrentTopDialog = this;
}

void QBView::AdaptiveScreen() {
  if (isAdaptive) return;
  FitToScreen();
}

void QBView::FitToScreen() {
  engine::Engine* owner = engine();
  engine::UiSystem* ui = owner ? engine::UiSystem::For(*owner) : nullptr;
  auto* rect = GetComponent<engine::RectTransform>();
  if (!ui || !rect) return;  // nothing to fit to (no UI layer, or a view without a rect)
  const engine::CanvasScaler& scaler = ui->scaler();
  const float width = static_cast<float>(scaler.pixelWidth());
  const float height = static_cast<float>(scaler.pixelHeight());
  if (width <= 0 || height <= 0) return;
  // Anchors are fractions of the screen measured from its bottom-left corner.
  const engine::PixelRect safe = scaler.safeAreaFromBottom();
  rect->SetAnchors({safe.x / width, safe.y / height}, {(safe.x + safe.w) / width, (safe.y + safe.h) / height});
  isAdaptive = true;
}

void QBView::Show(bool playAnim) {
  BeginShow(false);
  StartAfterShowStep();
}

void QBView::BeforeShow() {}

void QBView::AfterShow() {}

void QBView::Close(bool playAnim) {
  if (!BeginClose("Close")) return;
  DoAfterClose();
}

void QBView::DoAfterClose() {
  if (QBView* son = sonDialog.Get()) {
    son->Show(true);
  } else if (QBView* parent = parentDialog.Get()) {
    parent->Show(true);
  }
  RunOnce(afterCloseCallback);
  AfterClose();
  if (node()) node()->SetActive(false);
}

void QBView::AfterClose() {}

void QBView::BackKey() {
  if (floatSonDialog.empty()) Close(true);
}

void QBView::JumpTo(QBView* targetdialog) {
  engine::Ref<QBView> target(targetdialog);
  JumpToCallback = Callback<>([target] {
    if (QBView* view = target.Get()) view->Show(true);
  });
  CloseToJump(true);
}

void QBView::CloseToJump(bool playAnim) {
  if (!BeginClose("CloseToJump")) return;
  DoCloseToJump();
}

void QBView::DoCloseToJump() {
  RunOnce(JumpToCallback);
  RunOnce(afterJumpToCallback);
  AfterClose();
  if (node()) node()->SetActive(false);
}

void QBView::DoClose() { BackKey(); }

void QBView::InitWidgets() {
  if (node()) node()->SetActive(false);
}

bool QBView::GetDialogActiveSelf() const { return node() && node()->activeSelf(); }

void QBView::SetSonDialog(QBView* son) {
  sonDialog = son;
  if (son) son->parentDialog = this;
}

void QBView::SetBtnOnClick(engine::Button* btn, std::function<void()> onclik) {
  if (btn && onclik) btn->onClick.Add(std::move(onclik));
}

void QBView::Update() {
  if (!BackKeyWentDown()) return;
  // A pop-up that left this view, or a view that handed over to it, in this very frame has
  // answered the press already; without this the answer would depend on which view's step
  // runs first.
  const long frame = engine()->time().frameCount;
  if (signedOutFrame_ == frame || shownInFrame_ == frame) return;
  BackKey();
}

bool QBView::BackKeyWentDown() {
  if (!backKeyLatch_) backKeyLatch_ = BackKeyLatch::Instance();
  return backKeyLatch_ && backKeyLatch_->WentDown();
}

void QBView::BeginShow(bool toFront) {
  // Every view that can be shown listens for the back key from then on.
  if (!backKeyLatch_) backKeyLatch_ = BackKeyLatch::Instance();
  closing_ = false;
  if (engine::Engine* owner = engine(); owner && owner->inFrame()) shownInFrame_ = owner->time().frameCount;
  if (node()) node()->SetActive(true);
  AdaptiveScreen();
  if (toFront && node()) node()->SetAsLastSibling();
  sonDialog = nullptr;
  floatSonDialog.clear();
  MakeRelationship();
  StartBeforeShowStep();
}

void QBView::StartBeforeShowStep() { StartRoutine(BeforeShowStep()); }

void QBView::StartAfterShowStep() { StartRoutine(AfterShowStep()); }

engine::Routine QBView::BeforeShowStep() {
  RunOnce(beforeShowCallback);
  co_await engine::NextFrame{};
  BeforeShow();
}

engine::Routine QBView::AfterShowStep() {
  RunOnce(afterShowCallback);
  co_await engine::NextFrame{};
  AfterShow();
}

bool QBView::BeginClose(const char* what) {
  if (closing_) {
    engine::Log::Info(std::string(what) + " ignored: " + (node() ? node()->name() : std::string("view")) +
                      " is already closing");
    return false;
  }
  closing_ = true;
  return true;
}

void QBView::DoAfterCloseAsFloat(QBView* floatParent) {
  if (floatParent) {
    // The parent is the top again before afterCloseCallback runs, so a dialog opened from it
    // stacks on the parent rather than on this closing one.
    if (CurrentTopDialog* top = CurrentTopDialog::Instance()) top->mCurrentTopDialog = floatParent;
    floatParent->SignOutFloatSonDialog(this);
  }
  RunOnce(afterCloseCallback);
  AfterClose();
  DestroyView();
}

void QBView::DoCloseToJumpAsFloat(QBView* floatParent) {
  if (floatParent) floatParent->SignOutFloatSonDialog(this);
  RunOnce(JumpToCallback);
  RunOnce(afterJumpToCallback);
  AfterClose();
  DestroyView();
}

void QBView::DestroyView() {
  if (node()) node()->Destroy();
}

engine::Node* QBView::InstantiateTemplate(engine::Node* parent, const std::string& name) {
  const std::string path = "Prefabs/" + name;
  engine::Node* node = engine::Resources::Instantiate(path, parent);
  if (!node) return nullptr;  // Resources has logged the miss
  node->SetLocalPosition(engine::Vec3{});
  node->SetLocalScale(engine::Vec3::One());
  return node;
}

void QBView::StackOnCurrentTop() {
  CurrentTopDialog* top = CurrentTopDialog::Instance();
  if (!top) return;
  if (QBView* current = top->mCurrentTopDialog.Get(); current && current != this) {
    engine::Log::Info("CurrentTopDialog.Instance.mCurrentTopDialog = " + current->node()->name());
    current->SignInFloatSonDialog(this);
  }
  top->mCurrentTopDialog = this;
}
