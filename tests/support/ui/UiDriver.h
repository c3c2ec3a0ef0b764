#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/ui/InputEvent.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/Harness.h"

namespace engine::testing {

// Drives the UI of a harness scene by node path, the way a player would: taps, drags and
// keys go through the input router in the next frame, so hit testing decides who gets them.
// Positions and distances are window pixels.
class UiDriver {
 public:
  // Uses the engine's UI system, making one (with this window size) when there is none.
  explicit UiDriver(Harness& harness, int pixelWidth = 720, int pixelHeight = 1280);

  UiSystem& ui() { return *ui_; }

  // The node at path, or null with a test failure naming the path.
  Node* Require(std::string_view path) const;
  // Window pixel centre of the node's rect (a failure and (-1, -1) when it has none).
  Vec2 CenterOf(std::string_view path) const;

  // Press and release at the node's centre, one frame for each; false when the node is missing.
  bool Tap(std::string_view path);
  // Press at the node's centre, move by (dx, dy) over the given seconds (one step per frame),
  // release; false when the node is missing.
  bool Drag(std::string_view path, float dx, float dy, float seconds = 0.25f);
  // The back key (Escape), then one frame.
  void Back();
  // A key press, then one frame.
  void Press(KeyChord chord);

  // Raw pointer steps; each runs one frame.
  void Down(Vec2 pixel, int pointerId = 0);
  void Move(Vec2 pixel, int pointerId = 0);
  void Up(Vec2 pixel, int pointerId = 0);

  // The draw list the scene would show now.
  const DrawList& Draw();
  // The texts on screen now, back to front, each with its colour spans joined.
  std::vector<std::string> DrawnTexts();
  // The sprite paths on screen now, back to front.
  std::vector<std::string> DrawnSprites();

 private:
  Harness& harness_;
  std::unique_ptr<UiSystem> owned_;
  UiSystem* ui_ = nullptr;
  DrawList list_;
};

}  // namespace engine::testing
