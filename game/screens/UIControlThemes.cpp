// The root controller as the theme screen sees it: the stored designs in the settings, and the
// table that wears them.
#include "game/player/DataSetting.h"
#include "game/screens/UIControl.h"
#include "game/screens/UIControlHooks.h"
#include "game/screens/UIGame.h"
#include "game/solitaire/DataSolitaireRule.h"

// Background leaves the switch for the shared return at the end, so every path returns a value.
// Without settings the answer is index 0.
int UIControl::UseIndex(ThemeKind kind) const {
  const DataSetting* setting = DataSetting::Instance();
  if (!setting) return 0;
  switch (kind) {
    case ThemeKind::CardFront:
      return setting->GetCardFrontIndex();
    case ThemeKind::CardBack:
      return setting->GetCardBackIndex();
    case ThemeKind::Background:
      break;
  }
  return setting->GetBgIndex();
}

// Without settings every design counts as locked.
bool UIControl::IsUnlocked(ThemeKind kind, int index) const {
  const DataSetting* setting = DataSetting::Instance();
  if (!setting) return false;
  switch (kind) {
    case ThemeKind::CardFront:
      return setting->GetCardFrontIsUnlock(index);
    case ThemeKind::CardBack:
      return setting->GetCardBackIsUnlock(index);
    case ThemeKind::Background:
      break;
  }
  return setting->GetBgIsUnlock(index);
}

// Only stores the choice; the table changes in ApplyToTable. For a background the store has to
// come first, because SetBg reads the index back from the settings.
void UIControl::SetUseIndex(ThemeKind kind, int index) {
  DataSetting* setting = DataSetting::Instance();
  if (!setting) return;
  switch (kind) {
    case ThemeKind::CardFront:
      setting->SetCardFrontUseIndex(index);
      return;
    case ThemeKind::CardBack:
      setting->SetCardBackUseIndex(index);
      return;
    case ThemeKind::Background:
      setting->SetBgUseIndex(index);
      return;
  }
}

// A background can be changed without a game screen, since SetBg works on the controller's own
// nodes. The card designs need the game's rule object, and without one nothing happens.
void UIControl::ApplyToTable(ThemeKind kind) {
  if (kind == ThemeKind::Background) {
    SetBg();
    return;
  }
  UIGame* game = uiGame.Get();
  DataSolitaireRule* rule = game ? game->GetRule() : nullptr;
  if (!rule) return;
  if (kind == ThemeKind::CardFront) {
    rule->SetCardFrontSkin();
  } else {
    rule->SetCardBackSkin();
  }
}

void UIControl::SetFishBehindTable(bool active) {
  // Calling an empty std::function would throw, hence the test.
  if (UIControlHooks::Current().setFishBehindTable) UIControlHooks::Current().setFishBehindTable(active);
}
