#pragma once

#include "game/screens/UIBackScreen.h"

// The theme screen; for now only its title and a back button.
class UITheme : public UIBackScreen {};
