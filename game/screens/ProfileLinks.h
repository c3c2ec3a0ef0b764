#pragma once

#include "game/screens/UIControlHooks.h"
#include "game/screens/UIGameLinks.h"

// Connects the player profile (DataGameUser) and the play statistics (DataStatistics) to the
// table's steps (wands, coins, aquarium unlock, the new day's earnings report, the statistics
// dialog, the results of each game) and to the root controller's new-day check and loading
// step. Each group of entries is linked only when none of it is filled yet: a scene owner
// that brings its own profile or statistics (a test fake) keeps it whole, never half real.
void LinkProfile(UIGameLinks& links, UIControlHooks& hooks);

// The table's options button opens the options dialog through the root controller (unless the
// scene owner filled it already).
void LinkOptions(UIGameLinks& links);

// Registers the templates of the statistics dialog, its reset confirmation, the score board
// with its rows, and the options and language dialogs.
void RegisterStatisticsTemplates();
