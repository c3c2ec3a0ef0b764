#pragma once

namespace engine {
class Engine;
class UiSystem;
class SoundPlayer;
}  // namespace engine

// The engine's own demo, shown with --demo instead of the game: a background, cards, a button,
// a toggle, the twelve language names, a tween and a card to drag, built from the engine alone.
// What the player does is written to the log ("Demo: ..."), so scripted runs can check it.
class DemoScene {
 public:
  // Builds the scene on a new canvas; sound may be null.
  static void Build(engine::Engine& engine, engine::UiSystem& ui, engine::SoundPlayer* sound);
};
