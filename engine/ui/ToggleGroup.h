#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class Toggle;

// Keeps at most one of its toggles on; with allowSwitchOff false, also at least one once any
// has been switched on (clicking the one that is on leaves it on).
class ToggleGroup : public UiBehaviour {
 public:
  ToggleGroup() : UiBehaviour(UiKind::Other) {}

  bool allowSwitchOff() const { return allowSwitchOff_; }
  void SetAllowSwitchOff(bool on) { allowSwitchOff_ = on; }

  bool AnyTogglesOn() const;
  // The toggles that are on (zero or one, unless changed without the group).
  std::vector<Toggle*> ActiveToggles() const;
  void SetAllTogglesOff(bool notify = true);

  // Toggle bookkeeping (Toggle::SetGroup calls these).
  void Register(Toggle* toggle);
  void Unregister(Toggle* toggle);
  // Switches every other toggle off because toggle went on.
  void NotifyToggleOn(Toggle* toggle, bool notify);

 private:
  std::vector<Ref<Toggle>> toggles_;
  bool allowSwitchOff_ = false;
};

}  // namespace engine
