#pragma once

#include "engine/core/Ref.h"
#include "game/framework/QBFloatDialog.h"

namespace engine {
class ScrollRect;
}  // namespace engine

class UIButton;

// The privacy consent dialog (never opened by this game): the text scrolls once the dialog is
// up; either answer is stored and closes it.
class UIGDPRConfirmDialog : public QBFloatDialog {
 public:
  static constexpr const char* TemplatePath = "Prefabs/UIGDPRConfirmDialog";

  engine::Ref<engine::ScrollRect> mScrollRect;
  engine::Ref<UIButton> mDisagreeBtn;
  engine::Ref<UIButton> mAgreeBtn;

  static void RegisterTemplate();
  void Agree();
  void Disagree();

 protected:
  void Awake() override;
  // The dialog has been seen: it is not shown again, and its text scrolls.
  void AfterShow() override;
};
