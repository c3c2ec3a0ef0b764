/*
 * Keeps one fixed table of species values, from which the fish templates and the decorative fish
 * are made, and looks rows up by level or by name. The lookups return pointers into that table,
 * which is built on first use and then stays for the whole run, so callers may hold on to them;
 * null means there is no such species.
 */
#include "game/aquarium/FishSpecies.h"

// Rows must stay in level order, because FishSpeciesOfLevel finds a row by its position and does
// not check the level field.
const std::array<FishSpecies, kFishSpeciesCount>& FishSpeciesTable() {
  // Small fish dart, turn and beat fast; the long ones glide with slow, shallow strokes. A turn
  // takes about 1 / (speed x rate x curveSpeed) seconds.
  static const std::array<FishSpecies, kFishSpeciesCount> table = {{
      {1, "ClownFish", 110, 0.060f, 30, 1.2f, {183, 76}, {72, 96}, 18, 26, 3, 0.7f},
      {2, "Tunas", 140, 0.050f, 25, 1.1f, {259, 74}, {66, 84}, 14, 20, 2, 0.6f},
      {3, "SmallYellowCroaker", 120, 0.055f, 28, 1.1f, {221, 70}, {62, 84}, 16, 24, 2.5f, 0.7f},
      {4, "Catfish", 90, 0.040f, 20, 0.8f, {259, 72}, {70, 90}, 14, 18, 2, 1.0f},
      {5, "LanternFish", 90, 0.045f, 25, 0.9f, {197, 100}, {84, 112}, 18, 26, 3, 0.9f},
      {6, "SwordFish", 150, 0.045f, 20, 1.0f, {337, 104}, {132, 116}, 12, 18, 1.5f, 0.7f},
      {7, "AngelFish", 80, 0.050f, 20, 0.8f, {148, 125}, {50, 138}, 14, 28, 2, 1.0f},
      {8, "Puffer", 70, 0.070f, 30, 1.4f, {168, 86}, {80, 98}, 24, 34, 3, 0.5f},
      {9, "SquareFish", 100, 0.050f, 25, 0.9f, {219, 70}, {70, 82}, 14, 20, 2, 0.9f},
      {10, "ElectricSquid", 110, 0.050f, 20, 0.8f, {194, 60}, {46, 64}, 10, 22, 1.5f, 1.1f},
      {11, "LionFish", 80, 0.045f, 20, 0.8f, {197, 112}, {66, 124}, 12, 14, 1.5f, 1.2f},
      {12, "Turtle", 70, 0.035f, 15, 0.6f, {268, 112}, {120, 110}, 14, 24, 1, 1.6f},
      {13, "Shark", 130, 0.035f, 15, 0.9f, {366, 100}, {136, 126}, 10, 12, 1.5f, 1.0f},
  }};
  return table;
}

const FishSpecies* FishSpeciesOfLevel(int level) {
  if (level < 1 || level > kFishSpeciesCount) return nullptr;
  // Levels start at 1 and rows at 0, so level 13 is row 12.
  return &FishSpeciesTable()[static_cast<size_t>(level - 1)];
}

const FishSpecies* FishSpeciesNamed(const std::string& name) {
  for (const FishSpecies& species : FishSpeciesTable())
    if (name == species.name) return &species;
  return nullptr;
}
