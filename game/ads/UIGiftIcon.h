#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiBuilder.h"

namespace engine {
class Image;
class Node;
}  // namespace engine

class UIButton;
struct SelfAdCampaign;

// The rotating house-campaign icon of the win dialog: hidden until a recommended campaign can
// show; a tap shows that campaign's interstitial and moves on to the next recommendation.
class UIGiftIcon : public engine::Component {
 public:
  engine::Ref<engine::Node> uiGiftGo;  // the icon with its frame
  engine::Ref<engine::Image> uiGift;   // the campaign's icon
  engine::Ref<UIButton> uiGiftBtn;
  bool oneTime = false;  // hide after one tap instead of showing the next campaign
  float refreshSeconds = 60;
  std::shared_ptr<SelfAdCampaign> currentCampaign;

  // The icon's node, to place in a dialog's template (its parent gets the component).
  static engine::ui::NodeSpec Describe(const std::string& name, float x, float y);

  // Hides; then shows the next recommended campaign's icon, if self-promotion may show one.
  void ShowAdIcon();
  // The tap: the campaign's interstitial, the recommendation event, the next icon.
  void OnAdIconClick();

 protected:
  void Awake() override;
};
