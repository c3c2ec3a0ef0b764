/*
 * Keeps the list of a group's toggles and switches the others off when one goes on. Changes go
 * through Toggle::Set, which calls back into AnyTogglesOn and allowSwitchOff to decide whether a
 * toggle may go off.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& t) { return t && t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> on;
  for (const Ref<Toggle>& t : toggles_)
    if (t && t->isOn()) on.push_back(t.Get());
  return on;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  const bool allow = allowSwitchOff_;
  // Lifted for the loop, since otherwise Set would turn the last toggle on again; the old rule is
  // restored afterwards.
  allowSwitchOff_ = true;
  for (Toggle* t : ActiveToggles()) t->Set(false, notify);
  allowSwitchOff_ = allow;
}

void ToggleGroup::Register(Toggle* toggle) {
  // Empty references are dropped here, and a toggle registered twice is listed once.
  std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t; });
  if (std::none_of(toggles_.begin(), toggles_.end(), [&](const Ref<Toggle>& t) { return t == toggle; }))
    toggles_.emplace_back(toggle);
}

void ToggleGroup::Unregister(Toggle* toggle) {
  std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
  // Copy: a listener may move toggles between groups.
  const std::vector<Ref<Toggle>> toggles = toggles_;
  for (const Ref<Toggle>& t : toggles)
    if (t && t.Get() != toggle && t->isOn()) t->Set(false, notify);
}

}  // namespace engine
