/*
 * Plays a player against a UI scene by turning node paths into pixels and pixels into input
 * events. Down, Move, Up and Press each queue one event and then run one frame, so the event has
 * been handled by the time they return. Tap and Drag are built from those steps, aimed through
 * CenterOf. The drawing methods go the other way and read back what the scene would show.
 */
#include "tests/support/ui/UiDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace engine::testing {

UiDriver::UiDriver(Harness& harness, int pixelWidth, int pixelHeight) : harness_(harness) {
  ui_ = UiSystem::For(harness.engine());
  // The window size counts only here: a UI system the engine already has keeps its own.
  if (!ui_) {
    owned_ = std::make_unique<UiSystem>(harness.engine());
    ui_ = owned_.get();
    ui_->Configure(pixelWidth, pixelHeight);
  }
}

Node* UiDriver::Require(std::string_view path) const {
  Node* node = harness_.Find(path);
  if (!node) ADD_FAILURE() << "no node at \"" << path << "\"";
  return node;
}

Vec2 UiDriver::CenterOf(std::string_view path) const {
  Node* node = Require(path);
  if (!node) return {-1, -1};
  // Laid out again before the bounds are read, so that changes made since the last frame count.
  ui_->UpdateLayout();
  const auto bounds = ui_->PixelBoundsOf(node);
  if (!bounds) {
    ADD_FAILURE() << "node \"" << path << "\" has no rect";
    return {-1, -1};
  }
  return {bounds->x + bounds->w * 0.5f, bounds->y + bounds->h * 0.5f};
}

void UiDriver::Down(Vec2 pixel, int pointerId) {
  ui_->input().Push(InputEvent::Down(pixel, pointerId));
  harness_.RunFrame();
}

void UiDriver::Move(Vec2 pixel, int pointerId) {
  ui_->input().Push(InputEvent::Move(pixel, pointerId));
  harness_.RunFrame();
}

void UiDriver::Up(Vec2 pixel, int pointerId) {
  ui_->input().Push(InputEvent::Up(pixel, pointerId));
  harness_.RunFrame();
}

bool UiDriver::Tap(std::string_view path) {
  if (!harness_.Find(path)) return Require(path) != nullptr;
  const Vec2 at = CenterOf(path);
  Down(at);
  Up(at);
  return true;
}

bool UiDriver::Drag(std::string_view path, float dx, float dy, float seconds) {
  if (!harness_.Find(path)) return Require(path) != nullptr;
  const Vec2 from = CenterOf(path);
  // At least one step, which also keeps the division below off zero: with seconds 0 there is a
  // single Move, with t = 1, over the whole distance.
  const int steps = std::max(1, static_cast<int>(std::lround(seconds / Harness::kFrameTime)));
  Down(from);
  // Starts at 1 because Down has already put the pointer at the start; the last step reaches t =
  // 1, the point where Up lets go.
  for (int i = 1; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    Move(from + Vec2{dx * t, dy * t});
  }
  Up(from + Vec2{dx, dy});
  return true;
}

void UiDriver::Back() { Press({Key::Escape, ModNone}); }

void UiDriver::Press(KeyChord chord) {
  ui_->input().Push(InputEvent::KeyPress(chord.key, chord.modifiers));
  harness_.RunFrame();
}

const DrawList& UiDriver::Draw() {
  // Callers get a reference to the driver's one list, which DrawnTexts and DrawnSprites rebuild as
  // well.
  ui_->BuildDrawList(list_);
  return list_;
}

std::vector<std::string> UiDriver::DrawnTexts() {
  std::vector<std::string> texts;
  for (const DrawCommand& command : Draw().commands) {
    if (command.kind != DrawCommand::Kind::Text) continue;
    std::string joined;
    for (const TextRun& run : command.text.runs) joined += run.utf8;
    texts.push_back(std::move(joined));
  }
  return texts;
}

std::vector<std::string> UiDriver::DrawnSprites() {
  std::vector<std::string> sprites;
  for (const DrawCommand& command : Draw().commands)
    if (command.kind == DrawCommand::Kind::Sprite) sprites.push_back(command.sprite.sprite);
  return sprites;
}

}  // namespace engine::testing
