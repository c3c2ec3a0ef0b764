#pragma once

#include <string>

#include "game/daily/UIDaily.h"
#include "game/screens/UIControlHooks.h"
#include "game/screens/UIGameLinks.h"

// Connects the daily calendar (DataGameDaily) to the root controller's new-day check and
// loading step, and to the table's daily steps: the date to deal, the menu's badge and the
// result of a won daily deal. Entries a scene owner (a test) filled already are kept.
void LinkDaily(UIGameLinks& links, UIControlHooks& hooks);

// The daily screen's steps in the screens above it: daily mode, the deal, the ad before it.
void LinkDailyScreen(UIDaily::Links& links);

// "Par: 68 card moves" in the player's language: the calendar's note, and the daily win dialog's
// line when the card moves played are not known.
std::string DailyParLabel(int par);
