#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class ToggleGroup;

// An on/off switch. A click flips it (within its group's rules); the graphic node (the check
// mark) is shown exactly when on. onValueChanged reports every real change.
class Toggle : public UiBehaviour, public IPointerClickHandler {
 public:
  Toggle() : UiBehaviour(UiKind::Other) {}

  Event<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  // Changes the state and notifies (the group may keep it on, then nothing changes).
  void SetIsOn(bool on) { Set(on, true); }
  // Changes the state silently (dialogs setting up their switches).
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }

  bool interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }

  Node* graphic() const { return graphic_.Get(); }
  void SetGraphic(Node* checkmark);

  ToggleGroup* group() const { return group_.Get(); }
  // Joins a group (null leaves it); joining while on switches the group's others off.
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(const PointerEvent& event) override;

 protected:
  void OnDestroy() override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void ShowGraphic();

  bool isOn_ = false;
  bool interactable_ = true;
  Ref<Node> graphic_;
  Ref<ToggleGroup> group_;
};

}  // namespace engine
