#pragma once

#include "game/screens/UIControlHooks.h"
#include "game/screens/UIGameLinks.h"

// Connects the player profile (DataGameUser) and the play statistics (DataStatistics) to the
// table's steps (wands, coins, aquarium unlock, the new day's earnings report, the statistics
// dialog, the results of each game) and to the root controller's new-day check and loading
// step. Each group of entries is linked only when none of it is filled yet: a scene owner
// that brings its own profile or statistics (a test fake) keeps it whole, never half real.
void LinkProfile(UIGameLinks& links, UIControlHooks& hooks);

// Registers the templates of the statistics dialog, its reset confirmation and the score
// board with its rows.
void RegisterStatisticsTemplates();
