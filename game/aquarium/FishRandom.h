#pragma once

// Draws from the engine's random service for the aquarium (its fixed middle value when no
// service is installed, so a scene without one still runs).
namespace fish_random {

// Whole number in [minInclusive, maxInclusive].
int Inclusive(int minInclusive, int maxInclusive);
// Uniform real number in [minInclusive, maxInclusive].
float Uniform(float minInclusive, float maxInclusive);
// A fair coin.
bool Coin();

}  // namespace fish_random
