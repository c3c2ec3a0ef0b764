#pragma once

#include "game/screens/UIBackScreen.h"

// The daily challenge screen; for now only its title and a back button.
class UIDaily : public UIBackScreen {};
