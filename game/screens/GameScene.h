#pragma once

namespace engine {
class Engine;
class Node;
class UiSystem;
}  // namespace engine

class UIControl;
class UIGame;
class UILoadingScene;

// The whole game scene, as the app and the flow tests start it.
struct GameScene {
  UIControl* control = nullptr;
  UIGame* game = nullptr;
  UILoadingScene* loading = nullptr;
  engine::Node* canvas = nullptr;
  engine::Node* canvasFloat = nullptr;
  engine::Node* canvasAd = nullptr;
};

// Registers every template the game shows (theme skins, cards, the screens and the loading
// view), then builds the root controller, the three layers, the background holder, the four
// permanent screens (inactive until the loading sequence builds them) and the loading view.
// The sequence starts with the next frame. The sound player and the services come first.
GameScene BuildGameScene(engine::Engine& engine, engine::UiSystem& ui);
