#pragma once

#include "game/framework/UIFloatDialog.h"

// The invitation after the first won game: the aquarium is marked as visited when it shows,
// and its go button takes the player there from the table.
class UITipSeavaleConfirm : public UIFloatDialog {
 public:
  static constexpr const char* TemplatePath = "Prefabs/UITipSeavaleConfirm";

  static void RegisterTemplate();
  void BtnGo();

 protected:
  void Awake() override;
  void BeforeShow() override;
};
