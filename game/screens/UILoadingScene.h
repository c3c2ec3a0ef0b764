#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

// The loading view: covers the main layer while the start-up sequence creates the data
// holders, one step per frame, and builds the screens behind it; shows the percentage and
// finally shows the game screen and hides itself.
class UILoadingScene : public engine::Component {
 public:
  static constexpr const char* TemplatePath = "Prefabs/UILoadingScene";

  engine::Ref<engine::Node> canvasAd;  // handed to the ad and platform layer
  engine::Ref<engine::Text> textLoading;
  int progress = 0;  // the counter of the last phase (80 to 99)

  // Observer of the steps: called with the step number (0 to 13) as each one starts.
  std::function<void(int)> onStep;

  // Registers "Prefabs/UILoadingScene": backdrop, logo and "TextLoading".
  static void RegisterTemplate();

 protected:
  // Finds the percentage text.
  void Awake() override;
  // The sequence starts with the scene, in the same frame as the root controller's start.
  void Start() override;

 private:
  engine::Routine LoadingSteps();
  void ShowText(const std::string& text);
  void Step(int step, const char* text);
};
