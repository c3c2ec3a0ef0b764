/*
 * Switches an item's marks and passes its taps on to callBack.
 */
#include "game/themes/UIThemeItem.h"

#include "engine/ui/Button.h"

void UIThemeItem::SetUse(bool inUse) {
  if (engine::Node* mark = mUse.Get()) mark->SetActive(inUse);
}

void UIThemeItem::SetLock(bool locked) {
  if (engine::Node* mark = mLock.Get()) mark->SetActive(locked);
}

void UIThemeItem::Awake() {
  auto* button = GetComponent<engine::Button>();
  if (!button) return;
  engine::Ref<UIThemeItem> self(this);
  button->onClick.Add([self] {
    // The index is read at tap time, so SetIndex may run after Awake.
    if (UIThemeItem* item = self.Get()) item->callBack.Invoke(item->index);
  });
}
