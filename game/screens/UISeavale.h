#pragma once

#include "game/screens/UIBackScreen.h"

// The aquarium screen; for now only its title and a back button.
class UISeavale : public UIBackScreen {};
