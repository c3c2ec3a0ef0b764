#pragma once

#include "engine/ui/UiBuilder.h"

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

  // The whole screen's node description.
  static engine::ui::NodeSpec Describe();
};
