#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"
#include "game/framework/UIFloatDialog.h"

namespace engine {
class Node;
}  // namespace engine

// How the aquarium works, on four pages turned by the arrows, by the page marks or by a swipe
// of at least 100 design units across the dialog.
class UITipSeavaleGuide : public UIFloatDialog, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  static constexpr const char* TemplatePath = "Prefabs/UITipSeavaleGuide";
  static constexpr int PageCount = 4;
  // The shortest swipe that turns a page, in design units.
  static constexpr float SwipeDistance = 100;

  engine::Ref<engine::Node> mBtnPrevious, mBtnNext;
  std::vector<engine::Ref<engine::Node>> mToggle;  // the lit mark of each page
  std::vector<engine::Ref<engine::Node>> mPage;
  int pageNum = 1;
  engine::Vec2 beginPosition;
  float rate = 1;  // window pixels per design unit across

  static void RegisterTemplate();

  void BtnNext();
  void BtnPrevious();
  // Shows exactly that page and its mark.
  void BtnToggle(int page);
  void OnPointerDown(const engine::PointerEvent& event) override;
  void OnPointerUp(const engine::PointerEvent& event) override;

 protected:
  void Awake() override;
  void BeforeShow() override;

 private:
  void ShowPage(int page);
};
