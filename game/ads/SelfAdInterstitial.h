#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "game/ads/AdBase.h"
#include "game/foundation/Callback.h"
#include "game/framework/QBFloatDialog.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

class UIButton;
struct SelfAdCampaign;

// A house campaign as a full-screen ad on the ad layer: its picture (shown once it is loaded),
// a clear "Ad" mark and a close button. The picture opens the campaign's store page. The box
// keeps the banner's strip free, so the banner never covers the close button.
class SelfAdInterstitial : public QBFloatDialog {
 public:
  static constexpr const char* TemplateName = "QBAdsWindow";
  static constexpr const char* TemplatePath = "Prefabs/QBAdsWindow";
  // The strip left free at the banner's edge, in design units.
  static constexpr float BANNER_HEIGHT = 100;

  engine::Ref<engine::RectTransform> boxRectTrans;
  engine::Ref<engine::Image> uiAdImage;
  engine::Ref<UIButton> uiCloseBtn;
  engine::Ref<UIButton> uiAdImageBtn;
  bool isPortrait = true;
  std::shared_ptr<SelfAdCampaign> adUnit;
  std::string tracking;

  // Registers "Prefabs/QBAdsWindow".
  static void RegisterTemplate();
  // The box's offsets for a banner at this edge: 100 units free at the top or the bottom.
  static void KeepBannerEdge(engine::RectTransform& box, AdBannerPosition banner);

  // Stores cb as the after-close step (when given), hides the picture and loads the campaign's.
  void ShowAdInterstitial(Callback<> cb);
  // The picture: the recommendation event, the store page, the close.
  void OnAdClick();

 protected:
  void Awake() override;
  void BeforeShow() override;
};
