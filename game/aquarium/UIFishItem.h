#pragma once

#include <functional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiBuilder.h"
#include "game/framework/UIItem.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

// One species in the aquarium's shop: its picture, and either its price (buyable) or the
// locked look. A tap reports the entry to the screen.
class UIFishItem : public UIItem {
 public:
  static constexpr const char* TemplatePath = "Prefabs/UIFishItem";
  static constexpr float Width = 96, Height = 124;

  engine::Ref<engine::Node> mOpen, mLock;  // buyable and locked looks
  engine::Ref<engine::Image> mFish;        // the species picture
  engine::Ref<engine::Text> textCost;
  int fishLevel = 1;
  bool isLock = true;
  int costNum = 0;
  std::function<void(UIFishItem&)> callback;

  static void RegisterTemplate();
  static constexpr engine::Color kLockedTint = engine::Color::FromRgba(0x1B2A3AFF);

  // The species picture of a level ("UI/Win/Fish01").
  static std::string Picture(int level);
  // Shows a level's picture on an image, as a shadow while it is locked.
  static void ShowPicture(engine::Image& image, int level, bool locked);
  // The entry's look, also for the copy lifted above the first visit's mask.
  static engine::ui::NodeSpec Describe();

  // Shows the level's picture with its price, or its locked look, for the tank as it is.
  void RefreshItem();

 protected:
  void Awake() override;
};
