/*
 * Registers the offer dialogs' templates, then fills an empty wand link with a lambda that looks
 * up the root controller at each call, so a press without one does nothing.
 */
#include "game/screens/OfferLinks.h"

#include "game/screens/UIControl.h"
#include "game/screens/UIGameLinks.h"
#include "game/screens/UITipAddProp.h"
#include "game/screens/UITipGetCoins.h"
#include "game/screens/UITipGetGift.h"
#include "game/screens/UITipVideoAddCoins.h"
#include "game/screens/UITipVideoAddHints.h"
#include "game/screens/UITipVideoOpen.h"
#include "game/screens/UITipVideoUnavailable.h"

void LinkOffers(UIGameLinks& links) {
  UITipAddProp::RegisterTemplate();
  UITipVideoAddCoins::RegisterTemplate();
  UITipVideoAddHints::RegisterTemplate();
  UITipVideoOpen::RegisterTemplate();
  UITipVideoUnavailable::RegisterTemplate();
  UITipGetGift::RegisterTemplate();
  UITipGetCoins::RegisterTemplate();
  // Checked after the templates, which are needed whoever owns the link.
  if (links.openAddProp) return;
  links.openAddProp = [] {
    if (UIControl* control = UIControl::gUIControl.Get()) control->ShowTipAddProp(true);
  };
}
