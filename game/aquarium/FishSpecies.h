#pragma once

#include <array>
#include <string>

#include "engine/core/Math.h"
#include "game/aquarium/FishBase.h"

// The 13 species. Each is its own class only so that its template carries it; everything a
// species differs in is in its template values (FishSpeciesTable).
class ClownFish : public FishBase {};
class Tunas : public FishBase {};
class SmallYellowCroaker : public FishBase {};
class Catfish : public FishBase {};
class LanternFish : public FishBase {};
class SwordFish : public FishBase {};
class AngelFish : public FishBase {};
class Puffer : public FishBase {};
class SquareFish : public FishBase {};
class ElectricSquid : public FishBase {};
class LionFish : public FishBase {};
class Turtle : public FishBase {};
class Shark : public FishBase {};

// What a species template is made of: its name, its swimming values and where its moving
// parts join the body. Pictures are "Fish/<name>/Body", "Tail", "Fin" (facing left), drawn at
// their own size; a joint is in body picture units from the top-left corner, y down, as the
// art generator lays the parts out.
struct FishSpecies {
  int level = 1;
  const char* name = "";
  float fishSpeed = 100, curveSpeed = 1, updownValue = 30, selfSpeed = 1;
  engine::Vec2 tailAt, finAt;
  // The swimming clip: degrees each part swings and seconds of one beat at speed 1.
  float tailSwing = 16, finSwing = 24, bodyRock = 2.5f, beat = 0.8f;
};

inline constexpr int kFishSpeciesCount = 13;

// Species 1 to 13 in level order.
const std::array<FishSpecies, kFishSpeciesCount>& FishSpeciesTable();
// The species of a level, or null outside 1 to 13.
const FishSpecies* FishSpeciesOfLevel(int level);
// The species of a class name, or null.
const FishSpecies* FishSpeciesNamed(const std::string& name);
