#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Node.h"

// The highlight frame a hint shows around the card or run it suggests.
class UIHintBox : public engine::Component {
 public:
  static constexpr const char* TemplatePath = "Prefabs/UIHintBox";

  // The highlight rectangle; its width comes from the template, its height per hint.
  engine::Node* mLight = nullptr;

  // Registers "Prefabs/UIHintBox".
  static void RegisterTemplate();
  // A frame under parent at (0, 130, 0), scale one, with this height.
  static UIHintBox* Create(engine::Node* parent, float height);
  // Keeps the width, sets the height.
  void SetHeight(float height);
  // After deley seconds runs cb (when given), then destroys the frame.
  void Delete(float deley, std::function<void()> cb);

 private:
  engine::Routine DeleteLater(float deley, std::function<void()> cb);
};
