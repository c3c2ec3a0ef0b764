/*
 * Holds an on/off state and settles each change with the toggle's group before showing or
 * reporting it. Clicks and setters meet in Set, which updates the check mark, marks the UI dirty
 * and then notifies.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::SetGraphic(Node* checkmark) {
  graphic_ = checkmark;
  ShowGraphic();
}

void Toggle::ShowGraphic() {
  if (Node* g = graphic_.Get(); g && g->activeSelf() != isOn_) g->SetActive(isOn_);
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.Get()) old->Unregister(this);
  group_ = group;
  if (!group) return;
  group->Register(this);
  if (isOn_) group->NotifyToggleOn(this, false);
}

void Toggle::Set(bool on, bool notify) {
  if (on == isOn_) return;
  const bool before = isOn_;
  // Written before the group is asked: AnyTogglesOn must already count the new state, or the
  // toggles being switched off would take themselves for the last one on.
  isOn_ = on;
  ToggleGroup* group = group_.Get();
  if (group) {
    if (isOn_) {
      group->NotifyToggleOn(this, notify);
    } else if (!group->allowSwitchOff() && !group->AnyTogglesOn()) {
      isOn_ = true;  // the last one on stays on
    }
  }
  ShowGraphic();
  MarkDirty();
  // A switch-off the group refused ends where it began and is not reported.
  if (notify && isOn_ != before) onValueChanged.Invoke(isOn_);
}

void Toggle::OnPointerClick(const PointerEvent&) {
  if (!interactable_ || !isActiveAndEnabled() || !CanvasGroup::AllowsInteraction(node())) return;
  SetIsOn(!isOn_);
}

void Toggle::OnDestroy() {
  if (ToggleGroup* group = group_.Get()) group->Unregister(this);
}

}  // namespace engine
