#pragma once

#include <string>

namespace engine {
class Node;
}  // namespace engine

// The templates of the aquarium's fish: the 13 species under "Prefabs/Fish/", the rare-bonus
// bubble and the floating reward label; and the decorative fish of the table backgrounds that
// carry them. Call once before the scene is built.
void RegisterFishTemplates();

// Draw order of the fish layer among the scene's layers: above the table background, below
// the cards and every dialog. The backgrounds the fish swim over need a lower order.
inline constexpr int kFishLayerOrder = -1;
// How deep the fish layer's perspective is: a fish at depth z is drawn at
// kFishFocal / (kFishFocal + z) of its size, towards the screen's centre.
inline constexpr float kFishFocal = 1000;

// A full-screen layer of its own for swimming fish under parent: a world canvas drawn far to
// near, fish deeper in the tank smaller. The fish are made under the returned node.
engine::Node* CreateFishLayer(engine::Node* parent, const std::string& name = "FishLayer");

// Background numbers (01 to 12) with decorative fish.
bool BackgroundHasFish(int number);
