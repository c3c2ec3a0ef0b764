#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Color.h"
#include "engine/ui/UiBuilder.h"

// The "Prefabs/Theme/" templates: card fronts, card backs and table backgrounds. The app and
// the test harness call RegisterThemeTemplates once before building the table.

// What sets one card front design apart from the others.
struct CardFrontSkin {
  int number;               // template number 1..6
  int rankStyle;            // 1: heavy rank pictures ("a"), 2: serif ones ("b")
  bool pictureCourts;       // separate jack, queen and king pictures (children <Suit>_11..13)
  engine::Color redTint;    // rank picture tint on hearts and diamonds
  engine::Color blackTint;  // rank picture tint on spades and clubs
};

// With four suit colours, diamonds and clubs take these tints (spades and hearts keep the skin's).
inline constexpr engine::Color FourColourDiamondTint = engine::Color::FromRgba(0x1b5cc8FF);
inline constexpr engine::Color FourColourClubTint = engine::Color::FromRgba(0x16803cFF);
// The name suffix of a front design's four-colour template and sprite folder.
inline constexpr const char* FourColourSuffix = "_4C";

// The six front designs, by template number - 1.
const std::array<CardFrontSkin, 6>& CardFrontSkins();
// The skin children's base names for suits 1..4: "Spades", "Heart", "Clubs", "Diamonds".
const std::array<std::string, 4>& SuitObjectBases();

// "Prefabs/Theme/CardFront_01".."CardFront_06", and each with four suit colours ("CardFront_01_4C"...).
void RegisterCardFrontTemplates();
// "Prefabs/Theme/CardBack01".."CardBack11".
void RegisterCardBackTemplates();
// "Prefabs/Theme/Bg01".."Bg12"; the aquarium backgrounds 1..3 carry a hidden "SeavaleObject".
void RegisterBackgroundTemplates();
// Living decoration laid over a background's picture (decorative fish), by background number;
// none for a background without. Set by the subsystem that owns it before backgrounds are
// made; the background templates describe themselves afresh each time, so it takes effect
// from the next background made.
using BackgroundDecoration = std::function<std::optional<engine::ui::NodeSpec>(int number)>;
void SetBackgroundDecoration(BackgroundDecoration decoration);
// All three families.
void RegisterThemeTemplates();
