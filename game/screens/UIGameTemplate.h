#pragma once

#include <array>

#include "engine/core/TweenAnimation.h"
#include "engine/ui/UiBuilder.h"

class UIGame;

// The card table's view template ("Prefabs/UIGame"), laid out in 720 x 1280 design units
// inside the safe area: the top bar with score, time and moves, the table with both hands'
// pile anchors, the bottom bar of buttons, and the wand, notice, celebration and mask layers.
struct UIGameTemplate {
  // Design positions of the pile anchors, relative to the table's centre.
  static constexpr float TopRowY = 420;
  static constexpr float TableauY = 250;
  static constexpr float ColumnX0 = -300;
  static constexpr float ColumnStep = 100;
  // The table's height below the top bar; the bottom bar overlaps its lower edge.
  static constexpr float TopBarHeight = 96;
  static constexpr float TableHeight = 1000;
  static constexpr float BottomBarHeight = 130;
  // How far the bottom bar's content slides down when hidden.
  static constexpr float BottomHideDistance = 170;
  // Where the wand rests (hidden) between uses.
  static constexpr float WandHomeX = 362, WandHomeY = -321;

  static constexpr int FoundationCount = 4, TableauCount = 7;

  // What the screen works with, filled where the template makes it and handed to the screen
  // (UIGame::TakeParts) before the screen wakes.
  struct Parts {
    UIGame* game = nullptr;
    engine::Node* table = nullptr;
    engine::Node *deckSlot = nullptr, *drawSlot = nullptr, *deckSlotLeft = nullptr, *drawSlotLeft = nullptr;
    std::array<engine::Node*, FoundationCount> winSlot{}, winSlotLeft{};
    std::array<engine::Node*, TableauCount> playSlot{};
    engine::Node *textScore = nullptr, *textTime = nullptr, *textMove = nullptr, *textModeName = nullptr;
    engine::Node *btnShowTipGame = nullptr, *btnTheme = nullptr, *btnSeavale = nullptr, *btnMagicWand = nullptr;
    engine::Node *btnHint = nullptr, *btnUndo = nullptr, *undoIcon = nullptr, *undoIconGray = nullptr;
    engine::Node *btnSetBottomUpDown = nullptr, *btnAutoPlay = nullptr, *btnOption = nullptr;
    engine::Node *magicWandTipNormal = nullptr, *magicWandTipAdd = nullptr, *textMagicWand = nullptr;
    engine::Node *magicWand = nullptr, *magicWandFail = nullptr, *magicWandFailText = nullptr;
    engine::Node *victory = nullptr, *victory2 = nullptr, *mask = nullptr;
    engine::TweenAnimation* bottomSlide = nullptr;    // the bottom bar's content sliding as one
    engine::TweenAnimation* playAttention = nullptr;  // the play icon calling for a first deal
  };

  // The whole screen's node description.
  static engine::ui::NodeSpec Describe();
};
