#pragma once

#include <functional>
#include <memory>

#include "engine/core/Ref.h"
#include "game/framework/QBFloatDialog.h"

namespace engine {
class Image;
class Node;
class RectTransform;
}  // namespace engine

class UIButton;
struct SelfAdCampaign;

// The quit prompt with a house campaign: the campaign's picture (shown once loaded) above the
// question; "Cancel" goes back to the table, "Exit" leaves, the picture and "More Games" open
// the campaign's store page.
class SelfAdQuitDialog : public QBFloatDialog {
 public:
  static constexpr const char* TemplateName = "QBAdQuit";
  static constexpr const char* TemplatePath = "Prefabs/QBAdQuit";

  // How the app leaves the screen (the platform glue fills it); empty: "Exit" only closes.
  static inline std::function<void()> sendToBack;

  engine::Ref<engine::RectTransform> boxRectTrans;
  engine::Ref<engine::Image> uiAdImage;
  engine::Ref<UIButton> uiCloseBtn;
  engine::Ref<UIButton> uiMoreBtn;
  engine::Ref<UIButton> uiExitBtn;
  engine::Ref<UIButton> uiAdImg;  // the picture's button
  bool isPortrait = true;
  std::shared_ptr<SelfAdCampaign> adUnit;
  engine::Ref<engine::Node> uiChild;  // the picture's holder, shown once it is loaded

  // Registers "Prefabs/QBAdQuit".
  static void RegisterTemplate();

  // Shows the dialog with the campaign's picture to come.
  void ShowQuitDialog();
  void Cancel() { Close(true); }
  void Exit();
  // The picture or "More Games": the recommendation event, the store page, the close.
  void OnAdClick();

 protected:
  void Awake() override;
  void BeforeShow() override;
};
