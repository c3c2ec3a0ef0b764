#pragma once

#include "game/screens/UIControlHooks.h"
#include "game/screens/UIGameLinks.h"

// Connects the player profile (DataGameUser) to the table's steps (wands,
// coins, aquarium unlock, the new day's earnings report) and to the root
// controller's new-day check and loading step. Each group of entries is linked
// only when none of it is filled yet: a scene owner that brings its own profile
// (a test fake) keeps it whole, never half real.
void LinkProfile(UIGameLinks &links, UIControlHooks &hooks);
